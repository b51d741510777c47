#pragma once

#include "core/math/Rect.h"
#include "core/routine/Routine.h"
#include "engine/render/Overlay.h"

#include <string>
#include <vector>

namespace fizzmere::runtime {

/// An alert that the engine draws by itself, for a platform without a native dialog. It needs no assets and no UI.
/// The window stays up after the answer, until the component is disabled or removed.
class PlatformAlertViewEngineGUI : public Overlay
{
public:
    /// Ends once a button is pressed. Without a second caption there is one button.
    Routine Show(std::string title, std::string message, std::string button0Text, std::string button1Text = {});

    /// The index of the pressed button; -1 while the dialog is open.
    int ClosingResult() const { return closingResult; }

private:
    struct Layout;

    void Update() override;

    Layout Arrange() const;
    std::vector<std::string> WrapMessage() const;
    void Paint() override;

    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    int closingResult = 0;
};

} // namespace fizzmere::runtime

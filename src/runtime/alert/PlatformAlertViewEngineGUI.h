#pragma once

#include "core/math/Rect.h"
#include "core/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace fizzmere {
class Camera;
class DrawList;
class Font;
} // namespace fizzmere

namespace fizzmere::runtime {

/// An alert that the engine draws by itself, for a platform without a native dialog. It needs no assets and no UI.
/// The window stays up after the answer, until the component is disabled or removed.
class PlatformAlertViewEngineGUI : public Component
{
public:
    /// Ends once a button is pressed. Without a second caption there is one button.
    Routine Show(std::string title, std::string message, std::string button0Text, std::string button1Text = {});

    /// The index of the pressed button; -1 while the dialog is open.
    int ClosingResult() const { return closingResult; }
    void SetClosingResult(int value) { closingResult = value; }

private:
    struct Layout;

    void OnCreated() override;
    void OnDestroyed() override;
    void Update() override;

    Layout Arrange() const;
    void Draw(DrawList& list) const;

    Ref<Font> font;
    Weak<Camera> camera;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    int closingResult = 0;
};

} // namespace fizzmere::runtime

#pragma once

#include "game/boot/RiroraVava.h"

namespace fizzmere::game {

/// Shows the game's own progress view and message box. A handle is the view manager's state of the shown view;
/// anything else given back is a programming error, and throws.
class DialogViewProvider : public IDialogViewProvider
{
public:
    Ref<Object> ShowProgressView(const std::string& message) override;
    Ref<Object> ShowMessageBox(const std::string& title, const std::string& message, const std::string& buttonName0,
                               const std::optional<std::string>& buttonName1) override;
    Any GetViewResult(const Ref<Object>& viewState) override;
    void CloseView(const Ref<Object>& viewHandle) override;
    Routine WaitForClosingView(Ref<Object> viewHandle) override;
};

} // namespace fizzmere::game

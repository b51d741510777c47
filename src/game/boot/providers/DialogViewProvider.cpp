/*
 * Opens dialogs through the view manager and hands out its view state as an untyped handle, which
 * the other methods cast back to UIViewState. A caller can poll a handle with GetViewResult or
 * wait on it with WaitForClosingView.
 */
#include "game/boot/providers/DialogViewProvider.h"

#include "popups/dialogs/MessageBoxView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

using ui::UIViewManager;
using ui::UIViewState;

Ref<Object> DialogViewProvider::ShowProgressView(const std::string& message)
{
    return UIViewManager::Instance()->ShowView<popups::ProgressView>({message});
}

Ref<Object> DialogViewProvider::ShowMessageBox(const std::string& title, const std::string& message,
                                               const std::string& buttonName0,
                                               const std::optional<std::string>& buttonName1)
{
    return UIViewManager::Instance()->ShowView<popups::MessageBoxView>({title, message, buttonName0, buttonName1});
}

Any DialogViewProvider::GetViewResult(const Ref<Object>& viewState)
{
    const Ref<UIViewState> state = Cast<UIViewState>(viewState);
    // While the view is open the answer is an empty Any, so polling never waits and ClosingResult
    // is read only after the close.
    return state->HasClosed() ? state->ClosingResult() : Any();
}

void DialogViewProvider::CloseView(const Ref<Object>& viewHandle)
{
    Cast<UIViewState>(viewHandle)->View()->Close(0);
}

Routine DialogViewProvider::WaitForClosingView(Ref<Object> viewHandle)
{
    co_yield Cast<UIViewState>(viewHandle)->WaitForClose();
}

} // namespace fizzmere::game

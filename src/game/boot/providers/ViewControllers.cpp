/*
 * Connects the shared dialog and spinner interfaces to the game's message box and progress view.
 * Showing returns a weak handle, which the caller later passes to the waiting or closing method;
 * these accept a handle whose view is already gone.
 */
#include "game/boot/providers/ViewControllers.h"

#include "foundation/boot/SystemBuilder.h"
#include "popups/dialogs/MessageBoxView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

using ui::UIView;

Weak<UIView> BasicDialogViewController::ShowBasicDialogView(const std::string& header, const std::string& message,
                                                            const std::optional<std::string>& button0Title,
                                                            const std::optional<std::string>& button1Title)
{
    return views->ShowView<popups::MessageBoxView>({header, message, button0Title, button1Title})->View();
}

Routine BasicDialogViewController::WaitForClosingResult(Weak<UIView> view, Ref<EnumeratorResult<Any>> result)
{
    // The handle is tested again each frame because the view may be destroyed while the routine is
    // suspended; that ends the wait too.
    while (view && !view->IsClosing())
        co_yield NextFrame;
    // If the view is gone, the result keeps whatever the caller had put in it.
    if (view)
        result->value = view->ClosingResult();
}

void BasicDialogViewController::CloseBasicDialogView(const Weak<UIView>& view)
{
    if (view)
        view->Close(0);
}

Weak<Object> SpinnerViewController::ShowSpinnerView(const std::string& message)
{
    return views->ShowView<popups::ProgressView>({message})->View();
}

void SpinnerViewController::CloseSpinnerView(const Weak<Object>& view)
{
    // The handle comes back as a plain Object; a dead one, or one that is no UIView, is ignored.
    if (const Weak<UIView> spinner = Cast<UIView>(view))
        spinner->Close(0);
}

foundation::SystemBuilder GannetUIViewsInitializationSystemBuilder()
{
    return [](Ref<ui::UIViewManager> views) {
        return foundation::Publish<ui::ISpinnerViewController, ui::IBasicDialogViewController>(
            New<SpinnerViewController>(views), New<BasicDialogViewController>(views));
    };
}

} // namespace fizzmere::game

/*
 * Keeps the result of one view from the moment the manager releases it, which ends the wait in
 * WaitForClose.
 */
#include "ui/views/UIViewState.h"

#include "ui/views/UIViewManager.h"

namespace fizzmere::ui {

UIViewState::UIViewState(UIViewManager& manager, Ref<UIView> shown) : view(std::move(shown))
{
    manager.OnViewWillRelease.Subscribe(this, [this](const UIView& released) {
        // Only the first release counts, as the pooled view may be shown again.
        if (view == &released && !HasClosed())
            result.emplace(released.ClosingResult());
    });
}

Routine UIViewState::WaitForClose()
{
    while (!HasClosed())
        co_yield NextFrame;
}

} // namespace fizzmere::ui

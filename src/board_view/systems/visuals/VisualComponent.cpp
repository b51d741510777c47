/*
 * Ends a visual's hold on its piece, and keeps delayed actions from running once the visual has
 * moved on.
 */
#include "board_view/systems/visuals/VisualComponent.h"

#include "board/rules/components/DelayedAction.h"

#include <algorithm>

namespace fizzmere::board_view {

void VisualComponentBase::Release()
{
    if (bound.empty())
        return;

    // The event pointers are raw and point into the bound components, so unsubscribing must come
    // before bound is cleared. Unbind also runs before that, while ShownEntity still works.
    for (const auto& [event, token] : subscriptions)
        event->Unsubscribe(token);
    subscriptions.clear();
    Unbind();
    bound.clear();
}

void VisualComponentBase::After(float seconds, std::function<void()> action)
{
    board::DelayedAction::Schedule(ShownEntity().GetWorld(), seconds,
                                   [self = Weak(this), shown = bound.front(), action = std::move(action)] {
                                       // A pooled visual may be showing another piece by now, so
                                       // being alive is not enough: it must still show the same
                                       // component.
                                       if (self && self->IsShowing(*shown))
                                           action();
                                   });
}

bool VisualComponentBase::IsShowing(const board::IComponent& component) const
{
    return std::ranges::count(bound, &component, &Ref<board::IComponent>::Get) > 0;
}

} // namespace fizzmere::board_view

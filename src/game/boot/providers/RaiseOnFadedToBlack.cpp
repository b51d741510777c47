/*
 * Passes the view manager's faded-to-black event on to an event of the subscriber.
 */
#include "game/boot/providers/RaiseOnFadedToBlack.h"

#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

void RaiseOnFadedToBlack(ui::UIViewManager& views, const Object& subscriber, Event<>& event)
{
    // The event is captured by reference, so it must live as long as the subscription.
    views.OnFadedToBlack.Subscribe(&subscriber, [&event] { event.Raise(); });
}

} // namespace fizzmere::game

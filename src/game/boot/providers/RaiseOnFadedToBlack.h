#pragma once

#include "core/object/Event.h"

namespace fizzmere::ui {
class UIViewManager;
}

namespace fizzmere::game {

/// Raises the event each time the view manager has faded the screen to black to switch views, before it closes the
/// views that it leaves: nothing of a view shows then, so the game may synchronise what the views show. The first view,
/// faded in from nothing, raises nothing. The event is the subscriber's own: the subscription lasts as long as it.
void RaiseOnFadedToBlack(ui::UIViewManager& views, const Object& subscriber, Event<>& event);

} // namespace fizzmere::game

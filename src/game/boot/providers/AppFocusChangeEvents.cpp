/*
 * Splits the activity manager's single focus event into two: true raises applicationGainedFocus,
 * false raises applicationLostFocus. The subscription is made in the constructor.
 */
#include "game/boot/providers/AppFocusChangeEvents.h"

#include "device/activity/ActivityManager.h"

namespace fizzmere::game {

AppFocusChangeEvents::AppFocusChangeEvents()
{
    device::ActivityManager::onWindowFocusChangedEvent.Subscribe(this, &AppFocusChangeEvents::OnWindowFocusChanged);
}

void AppFocusChangeEvents::OnWindowFocusChanged(bool hasFocus)
{
    (hasFocus ? applicationGainedFocus : applicationLostFocus).Raise();
}

} // namespace fizzmere::game

#pragma once

namespace fizzmere::app {

/// Hands what the phone's notification stand-ins show to the desktop's notification service, for as long as the
/// window is open. Where no service answers, the notification is logged instead.
void StartDesktopNotifications();
void StopDesktopNotifications();

} // namespace fizzmere::app

/*
 * Offers each notification to the presenter, logs it when nothing takes it, and keeps the latest
 * ones in one list for the whole process.
 */
#include "platform/notifications/NotificationDisplay.h"

#include "engine/EngineLog.h"

#include <fmt/format.h>

namespace fizzmere::platform {
namespace {

NotificationDisplay::Presenter currentPresenter;
std::vector<ShownNotification> shown;

} // namespace

void NotificationDisplay::Show(ShownNotification notification)
{
    if (!currentPresenter || !currentPresenter(notification))
        EngineLog::Info(fmt::format("Notification: {}: {}", notification.title, notification.text));
    // At 32 entries the oldest leaves before the new one enters, so the limit holds.
    if (shown.size() == MostShown)
        shown.erase(shown.begin());
    shown.push_back(std::move(notification));
}

void NotificationDisplay::SetPresenter(Presenter presenter)
{
    currentPresenter = std::move(presenter);
}

const std::vector<ShownNotification>& NotificationDisplay::Shown()
{
    return shown;
}

} // namespace fizzmere::platform

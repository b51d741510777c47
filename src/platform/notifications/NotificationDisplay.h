#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fizzmere::platform {

struct ShownNotification
{
    std::string title;
    std::string text;
};

/// Where the stand-ins of the phone's notification services put what the phone would show. Main thread only.
class NotificationDisplay
{
public:
    /// Hands the notification to the desktop, and tells whether a notification service took it.
    using Presenter = std::function<bool(const ShownNotification&)>;

    /// Without a presenter, or when it takes nothing, the notification is logged.
    static void Show(ShownNotification notification);
    static void SetPresenter(Presenter presenter);

    /// Every notification shown in this run, oldest first.
    static const std::vector<ShownNotification>& Shown();
};

} // namespace fizzmere::platform

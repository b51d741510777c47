#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Where the stand-ins of the phone's notification services show what the phone would.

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

    /// As many as a phone's tray holds: an older one leaves it when a newer one comes.
    static constexpr std::size_t MostShown = 32;

    /// The latest notifications shown in this run, at most MostShown, oldest first.
    static const std::vector<ShownNotification>& Shown();
};

} // namespace fizzmere::platform

#pragma once

#include "core/time/DateTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The phone's service that shows the game's reminders while it is closed.

namespace fizzmere::platform {

/// A channel as the phone shows it in the app's notification settings.
struct NotificationChannel
{
    std::string id;
    std::string name;
    std::string description;
    std::optional<std::string> group;
    int importance = 0;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> vibrationPattern;
    int lockScreenVisibility = 0;
};

/// What the phone shows and hands back when the notification is tapped. Every field that is not here is none.
struct LocalNotificationRecord
{
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    /// In UTC.
    DateTime fireTime;
    std::string intentData;
    int number = 0;
    bool shouldAutoCancel = false;
    bool showTimestamp = false;
};

struct NotificationIntent
{
    int id = 0;
    LocalNotificationRecord notification;
};

/// The phone's local-notification service, played by this process. Like a phone's alarms, what is scheduled stays in
/// the key-value store across restarts. A notification that falls due while the game runs is shown and reported to
/// the received callback; one that fell due while the game was closed is shown when the service starts. Main thread
/// only.
class LocalNotificationService
{
public:
    struct Entry
    {
        int id = 0;
        std::string channelId;
        LocalNotificationRecord notification;
        /// In the tray, no longer scheduled.
        bool shown = false;
    };

    static LocalNotificationService& Instance();

    /// The game starts as if the player had tapped the notification whose intent data has this "id"; the tap counts
    /// when the game first asks for the intent.
    static void OpenWith(std::string notificationId);

    /// A channel that exists already takes the new settings.
    void RegisterNotificationChannel(NotificationChannel channel);
    const NotificationChannel* Channel(std::string_view id) const;

    /// Gives the id of the new notification, which no other notification of this data folder has had.
    int SendNotification(LocalNotificationRecord notification, const std::string& channelId);

    /// Does nothing for an id that is neither scheduled nor shown.
    void UpdateScheduledNotification(int id, LocalNotificationRecord notification, const std::string& channelId);
    void CancelNotification(int id);
    void CancelAllNotifications();

    /// The intent of the notification that last opened the app in this run.
    std::optional<NotificationIntent> GetLastNotificationIntent();

    /// For notifications that arrive while the app runs. A later callback replaces the earlier one.
    void OnNotificationReceived(std::function<void(const NotificationIntent&)> callback);

    /// The player taps the notification whose intent data has this "id": a shown one, else the next one scheduled,
    /// which shows at once. It is removed and becomes the last intent. False when there is none.
    bool Tap(const std::string& notificationId);

    /// Scheduled and shown notifications, in the order they were sent.
    const std::vector<Entry>& Entries() const { return entries; }

    /// The scheduled or shown notification whose intent data has this "id".
    const Entry* Find(const std::string& notificationId) const;

    /// The notifications of the phone's kept list, as its text holds them; one that does not decode is left out.
    static std::vector<Entry> ReadEntries(const std::string& text);

    /// The "id" of its intent data, by which the game and a tap name it; empty when it has none.
    static std::string IdOf(const LocalNotificationRecord& notification);

private:
    LocalNotificationService();

    void ShowDue(bool reportToTheApp);
    void Store() const;

    std::vector<NotificationChannel> channels;
    std::vector<Entry> entries;
    std::optional<NotificationIntent> lastIntent;
    std::function<void(const NotificationIntent&)> received;
};

} // namespace fizzmere::platform

#pragma once

#include "core/object/Ref.h"
#include "core/time/DateTime.h"

#include <map>
#include <optional>
#include <string>

// A reminder that the device shows while the game is closed.

namespace fizzmere {
template <class T>
class TypeBuilder;
}

namespace fizzmere::device::local_notifications {

/// Keys of a notification's custom data that the game itself reads.
struct LocalNotificationCustomDataKeys
{
    /// The notification's own id.
    static constexpr std::string_view ID = "id";

    /// Where the notification came from.
    static constexpr std::string_view ORIGIN = "originId";
};

/// A reminder that the device shows at its time while the game is closed. Its identity matters: the repository
/// removes the very object it holds, and the phone's adapter writes into the caller's custom data.
class Notification : public Object
{
public:
    Notification() = default;
    explicit Notification(std::optional<std::string> id) : id(std::move(id)) {}

    static void Describe(TypeBuilder<Notification>& type);

    /// Adds the entry, or overwrites the one with that key.
    void AddCustomData(const std::string& key, const std::string& value) { customData[key] = value; }

    /// In UTC.
    DateTime utcWhen;
    std::optional<std::string> title;
    std::string subtitle;
    std::optional<std::string> body;
    /// Chooses the device's channel.
    bool isImportant = false;
    int badgeCount = 1;
    /// At most one stored notification has an id.
    std::optional<std::string> id;
    /// Travels with the notification and comes back when it is opened.
    std::map<std::string, std::string> customData;
    /// For cancelling several notifications at once.
    std::optional<std::string> groupId;
};

} // namespace fizzmere::device::local_notifications

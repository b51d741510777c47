/*
 * Keeps the reminders in one in-memory list that is read from storage at construction and written
 * back whole after every change. The three lookups go through Purge first, so a read can shrink
 * the list and always writes it. Add, Remove and RemoveAllWithGroupId work on the list without
 * purging, so an overdue reminder can stay in it until the next lookup.
 */
#include "device/local_notifications/NotificationRepository.h"

#include "core/Error.h"
#include "runtime/logging/Log.h"
#include "runtime/prefs/LocalStorage.h"
#include "runtime/tools/DateHelper.h"
#include "runtime/tools/VelmoraDateTime.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::device::local_notifications {

namespace {

// Null entries are dropped here because the lookups and Purge dereference every element without a
// check. A decode failure costs the stored reminders but not the start of the game.
NotificationList Load(runtime::ILocalStorageObject<NotificationList>& storage)
{
    try
    {
        NotificationList loaded = storage.Load();
        std::erase_if(loaded, [](const Ref<Notification>& notification) { return !notification; });
        return loaded;
    }
    catch (const Error& error)
    {
        runtime::Log::Warning(
            "LocalNotifications",
            fmt::format("The stored notifications do not decode, and start empty: {}", error.Message()));
        return {};
    }
}

} // namespace

// The list is read through this->storage because the parameter of the same name has already been
// moved from. That relies on storage being declared before notifications in the class.
NotificationRepository::NotificationRepository(Ref<runtime::ILocalStorageObject<NotificationList>> storage,
                                               Ref<runtime::IVelmoraDateTime> clock)
    : storage(std::move(storage)), clock(std::move(clock)), notifications(Load(*this->storage))
{}

Ref<Notification> NotificationRepository::GetById(const std::string& id)
{
    Purge();
    const auto found = std::ranges::find_if(
        notifications, [&](const Ref<Notification>& notification) { return notification->id == id; });
    return found == notifications.end() ? Ref<Notification>() : *found;
}

const NotificationList& NotificationRepository::GetAll()
{
    Purge();
    // The caller gets a reference to the member itself, so a later Add, Remove or purge changes
    // what it sees and invalidates its iterators.
    return notifications;
}

NotificationList NotificationRepository::GetAllWithGroupId(const std::optional<std::string>& groupId)
{
    Purge();
    NotificationList inGroup;
    std::ranges::copy_if(notifications, std::back_inserter(inGroup),
                         [&](const Ref<Notification>& notification) { return notification->groupId == groupId; });
    return inGroup;
}

void NotificationRepository::Add(Ref<Notification> notification)
{
    notifications.push_back(std::move(notification));
    Store();
}

void NotificationRepository::Remove(const Ref<Notification>& notification)
{
    const auto found = std::ranges::find(notifications, notification);
    if (found != notifications.end())
        notifications.erase(found);
    Store();
}

void NotificationRepository::RemoveAllWithGroupId(const std::optional<std::string>& groupId)
{
    std::erase_if(notifications,
                  [&](const Ref<Notification>& notification) { return notification->groupId == groupId; });
    Store();
}

/// A reminder due at this very moment is still to come.
void NotificationRepository::Purge()
{
    // The clock is read once, so all reminders are measured against the same moment. With now at
    // 100.5, a reminder for 100 goes; with now at exactly 100 it stays.
    const double now = runtime::DateTimeExtensions::ToUtcEpoch(clock->UtcNow());
    std::erase_if(notifications, [&](const Ref<Notification>& notification) {
        return now > runtime::DateTimeExtensions::ToUtcEpoch(notification->utcWhen);
    });
    Store();
}

void NotificationRepository::Store()
{
    storage->Save(notifications);
}

} // namespace fizzmere::device::local_notifications

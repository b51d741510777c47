#pragma once

#include "device/local_notifications/Notification.h"

#include <vector>

// The stored reminders, kept across restarts until their time has passed.

namespace fizzmere::runtime {
template <class T>
class ILocalStorageObject;
class IVelmoraDateTime;
} // namespace fizzmere::runtime

namespace fizzmere::device::local_notifications {

using NotificationList = std::vector<Ref<Notification>>;

/// The stored reminders. Every read first drops those whose time has passed, and stores the list.
class INotificationRepository : public virtual Object
{
public:
    /// Empty when no reminder has the id.
    virtual Ref<Notification> GetById(const std::string& id) = 0;

    /// The live list, in stored order.
    virtual const NotificationList& GetAll() = 0;

    /// A group of none matches the reminders without a group.
    virtual NotificationList GetAllWithGroupId(const std::optional<std::string>& groupId) = 0;

    /// Appends, whatever the id.
    virtual void Add(Ref<Notification> notification) = 0;

    /// Removes that very object.
    virtual void Remove(const Ref<Notification>& notification) = 0;
    virtual void RemoveAllWithGroupId(const std::optional<std::string>& groupId) = 0;
};

/// Keeps the list in memory, as it was read at construction, and stores it after every change and every purge.
class NotificationRepository : public INotificationRepository
{
public:
    NotificationRepository(Ref<runtime::ILocalStorageObject<NotificationList>> storage,
                           Ref<runtime::IVelmoraDateTime> clock);

    Ref<Notification> GetById(const std::string& id) override;
    const NotificationList& GetAll() override;
    NotificationList GetAllWithGroupId(const std::optional<std::string>& groupId) override;
    void Add(Ref<Notification> notification) override;
    void Remove(const Ref<Notification>& notification) override;
    void RemoveAllWithGroupId(const std::optional<std::string>& groupId) override;

private:
    void Purge();
    void Store();

    Ref<runtime::ILocalStorageObject<NotificationList>> storage;
    Ref<runtime::IVelmoraDateTime> clock;
    NotificationList notifications;
};

} // namespace fizzmere::device::local_notifications

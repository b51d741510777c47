#pragma once

#include "core/object/Event.h"

#include <optional>
#include <string>

// Whether the player allows push notifications, and the token by which the backend reaches this device.

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
}

namespace fizzmere::runtime {
template <class T>
class ILocalStorageObject;
}

namespace fizzmere::device::push {

class IAuthorizationService : public virtual Object
{
public:
    /// (currentlyAuthorized, previouslyAuthorized)
    Event<bool, bool> NotificationPermissionChanged;

    /// The push token of the device's subscription; none while there is no subscription.
    virtual std::optional<std::string> GetPushToken() = 0;

    /// Compares the permission with the one seen last, in this run or an earlier one.
    virtual void Refresh() = 0;
};

/// Tracks whether notifications are allowed, and reports a change also when it happened while the game was closed.
/// Only the authorized state counts as allowed.
class OneSignalAuthorizationService : public IAuthorizationService
{
public:
    struct Data
    {
        bool PreviouslyAuthorized = false;
    };

    OneSignalAuthorizationService(Ref<runtime::ILocalStorageObject<Data>> storage,
                                  Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    std::optional<std::string> GetPushToken() override;
    void Refresh() override;

private:
    /// The service's own previous state counts here, not the stored one, so that a change that Refresh has stored
    /// already is reported a second time.
    void OnPermissionChanged(bool currentlyAuthorized, bool previouslyAuthorized);
    void TryInvokeChangedEvent(bool current, bool previous);

    Ref<runtime::ILocalStorageObject<Data>> storage;
    Data data;
};

} // namespace fizzmere::device::push

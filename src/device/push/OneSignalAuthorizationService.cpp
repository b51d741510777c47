/*
 * Turns readings of the push permission into a change event, raised only when the current and the
 * previous answer differ. Refresh compares the service's permission with the stored flag, while
 * the service's own callback compares the two states it is handed. Both paths end in
 * TryInvokeChangedEvent, which stores the new flag before it raises the event.
 */
#include "device/push/OneSignalAuthorizationService.h"

#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "platform/push/PushService.h"
#include "runtime/prefs/LocalStorage.h"

namespace fizzmere::device::push {

using platform::PushPermission;
using platform::PushServiceStandIn;

namespace {

bool IsAuthorized(PushPermission permission)
{
    // All other states collapse to false, so a move between two of them counts as no change.
    return permission == PushPermission::Authorized;
}

} // namespace

OneSignalAuthorizationService::OneSignalAuthorizationService(
    Ref<runtime::ILocalStorageObject<Data>> storage,
    Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : storage(std::move(storage)), data(this->storage->Load())
{
    applicationLifeCycleEvents->ApplicationWillEnterForeground.Subscribe(this, &OneSignalAuthorizationService::Refresh);
    applicationLifeCycleEvents->BootCompleted.Subscribe(this, &OneSignalAuthorizationService::Refresh);
    // The callback holds only a weak reference and does nothing once this object is gone.
    PushServiceStandIn::Instance().OnPermissionChanged(
        [self = Weak(this)](PushPermission current, PushPermission previous) {
            if (self)
                self->OnPermissionChanged(IsAuthorized(current), IsAuthorized(previous));
        });
}

std::optional<std::string> OneSignalAuthorizationService::GetPushToken()
{
    const std::optional<platform::PushSubscriptionState> subscription =
        PushServiceStandIn::Instance().PushSubscription();
    // The token of an existing subscription is passed on as it is, even when blank, so callers
    // must check it.
    return subscription ? std::optional(subscription->token) : std::nullopt;
}

void OneSignalAuthorizationService::Refresh()
{
    TryInvokeChangedEvent(IsAuthorized(PushServiceStandIn::Instance().Permission()), data.PreviouslyAuthorized);
}

void OneSignalAuthorizationService::OnPermissionChanged(bool currentlyAuthorized, bool previouslyAuthorized)
{
    TryInvokeChangedEvent(currentlyAuthorized, previouslyAuthorized);
}

void OneSignalAuthorizationService::TryInvokeChangedEvent(bool current, bool previous)
{
    // With false stored and the permission now authorized, Refresh saves true and raises (true,
    // false); the next Refresh compares true with true and stops here.
    if (current == previous)
        return;
    // Updated before the event, so a handler that calls Refresh in turn finds the flags equal and
    // does not raise the event again.
    data.PreviouslyAuthorized = current;
    storage->Save(data);
    NotificationPermissionChanged.Raise(current, previous);
}

} // namespace fizzmere::device::push

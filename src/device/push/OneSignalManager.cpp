/*
 * Connects the push service to the game. The constructor subscribes to the life cycle events,
 * hooks the service's callbacks, starts the service and reads the subscription it finds. Later the
 * player's answer and a granted permission both pass through HandlePushRegistration, while
 * notifications are converted, raised as game events and then reported to analytics. The asked
 * flag and the player id live in the player prefs and outlast a run; the token, the registered
 * flag and the boot flag are members, worked out anew in each run.
 */
#include "device/push/OneSignalManager.h"

#include "core/types/TypeRegistry.h"
#include "device/push/OneSignalAuthorizationService.h"
#include "device/push/PushAnalytics.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "platform/push/PushService.h"
#include "runtime/logging/Log.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"

#include <fmt/format.h>

namespace fizzmere::device::push {

using platform::PushPermission;
using platform::PushServiceStandIn;
using runtime::VelmoraPlayerPrefs;

namespace {

inline constexpr runtime::Category OneSignalLogCategory{"OneSignal"};

// Both keys name values already stored on devices. Under a new name the old values would not be
// found, and a player who has answered the question could be asked again.
constexpr std::string_view HasAskedKey = "OneSignalManagerHasAskedForNotificationsPermission";
constexpr std::string_view PlayerIdKey = "OneSignalManagerPlayerId";

PushNotificationData GetPushNotificationDataFrom(const platform::PushNotification& notification)
{
    // Filled by position: the inner braces must follow the member order of
    // PushNotificationPayload, which is title, body, launch URL, additional data.
    return {{notification.title, notification.body, notification.launchUrl, notification.additionalData}};
}

// An unknown value becomes empty text, which keeps it apart from "False" in the log.
std::string OptionalText(const std::optional<bool>& value)
{
    return value ? (*value ? "True" : "False") : "";
}

} // namespace

// A null value prints as nothing after its equals sign: a=null and b="1" give "[a=, b=1]". An
// empty map gives "[]", a missing one "null".
std::string DictToString(const std::optional<std::map<std::string, std::optional<std::string>>>& map)
{
    if (!map)
        return "null";
    std::string text = "[";
    // A length above 1 means that an entry already follows the opening bracket, so a separator is
    // due.
    for (const auto& [key, value] : *map)
        text += (text.size() > 1 ? ", " : "") + key + "=" + value.value_or("");
    return text + "]";
}

OneSignalManager::OneSignalManager(const std::string& appId,
                                   Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                                   Ref<IAuthorizationService> authorizationService,
                                   Ref<IAnalyticsReporter> analyticsReporter)
    : authorizationService(std::move(authorizationService)), analyticsReporter(std::move(analyticsReporter))
{
    applicationLifeCycleEvents->BootCompleted.Subscribe(this, &OneSignalManager::BootCompletedHandler);
    applicationLifeCycleEvents->ApplicationWillEnterForeground.Subscribe(
        this, &OneSignalManager::HandleApplicationWillEnterForeground);
    // Consent and callbacks must be in place before Initialize starts the service, so that
    // whatever it reports while starting finds its handler.
    SetUpOneSignal();
    Initialize(appId);
    HandleTagsReceived();
    PushServiceStandIn::Instance().ClearNotifications();
    LogNotificationsState("Constructor");
}

void OneSignalManager::RegisterForPush()
{
    // The flag is set when the answer arrives, not when the question is put, so a question cut off
    // by the game closing can be asked again in a later run.
    if (HasAskedForNotificationsPermission())
        return;
    LogNotificationsState("RegisterForPush");
    PushServiceStandIn::Instance().RequestPermission([self = Weak(this)](PushPermission permission) {
        if (self)
            self->HandlePushRegistration(permission);
    });
}

void OneSignalManager::EnableSubscription()
{
    PushServiceStandIn::Instance().SetPushEnabled(true);
}

void OneSignalManager::DisableSubscription()
{
    PushServiceStandIn::Instance().SetPushEnabled(false);
}

std::string OneSignalManager::GetToken() const
{
    // The token member can outlive the permission: after a withdrawal it still holds the old text,
    // and this check is what hides it from callers.
    return isRegisteredForNotifications ? pushNotificationsToken : "";
}

bool OneSignalManager::HasAskedForNotificationsPermission()
{
    return VelmoraPlayerPrefs::GetBool(HasAskedKey);
}

void OneSignalManager::SetHasAskedForNotificationsPermission(bool value)
{
    VelmoraPlayerPrefs::SetBool(HasAskedKey, value);
    VelmoraPlayerPrefs::Save();
}

std::string OneSignalManager::OneSignalPlayerId()
{
    return VelmoraPlayerPrefs::GetString(PlayerIdKey);
}

// Replaces the id from earlier runs. Until that happens, GetPlayerId answers with the stored one,
// even when the service knows no subscription yet.
void OneSignalManager::SetOneSignalPlayerId(const std::string& value)
{
    VelmoraPlayerPrefs::SetString(PlayerIdKey, value);
    VelmoraPlayerPrefs::Save();
}

void OneSignalManager::SetUpOneSignal()
{
    PushServiceStandIn& service = PushServiceStandIn::Instance();
    // Consent is made a requirement and given at once, in every run, so the service does not stay
    // waiting for it.
    service.SetConsentRequired(true);
    service.SetConsentGiven(true);
    const Weak<OneSignalManager> self(this);
    service.OnNotificationOpened(
        [self](const platform::PushNotification& notification, const platform::PushAction& action) {
            if (self)
                self->HandleNotificationOpened(notification, action);
        });
    service.OnNotificationWillShowInForeground([self](const platform::PushNotification& notification) {
        // The service needs a notification back in any case, so with the manager gone the one that
        // came in is passed through.
        return self ? self->HandleNotificationReceived(notification) : notification;
    });
    service.OnPermissionChanged([self](PushPermission current, PushPermission previous) {
        if (self)
            self->HandleNotificationPermissionChanged(current, previous);
    });
}

void OneSignalManager::Initialize(const std::string& appId)
{
    PushServiceStandIn& service = PushServiceStandIn::Instance();
    service.Initialize(appId);
    LogNotificationsState("Initialize");
    const PushPermission permission = service.Permission();
    const std::optional<platform::PushSubscriptionState> subscription = service.PushSubscription();
    // The id is stored only for an authorized device with a subscription; otherwise the one from
    // an earlier run stays.
    if (permission == PushPermission::Authorized && subscription)
    {
        pushNotificationsToken = subscription->token;
        SetOneSignalPlayerId(subscription->id);
    }
    // Needs both halves: an authorized device whose token is still empty does not count as
    // registered.
    isRegisteredForNotifications = !pushNotificationsToken.empty() && permission == PushPermission::Authorized;
    // A registered device needs no question, and with the flag set
    // HandleNotificationPermissionChanged no longer ignores later changes.
    if (isRegisteredForNotifications)
        SetHasAskedForNotificationsPermission(true);
}

void OneSignalManager::HandleTagsReceived()
{
    // The tags are fetched only to be logged. The callback captures nothing of the manager, so it
    // may arrive after the manager is gone.
    PushServiceStandIn::Instance().GetTags([](const std::map<std::string, std::string>& tags) {
        runtime::Log::Debug(OneSignalLogCategory, [&] {
            // Copied because DictToString takes a map whose values may be null.
            std::map<std::string, std::optional<std::string>> shown(tags.begin(), tags.end());
            return "HandleTagsReceived tags=" + DictToString(shown);
        });
    });
}

void OneSignalManager::BootCompletedHandler()
{
    // Must be set before SendTags, which sends nothing until boot has completed. A provider
    // registered after this point has its tags sent on the next return to the foreground.
    bootHasCompleted = true;
    SendTags();
}

void OneSignalManager::HandleApplicationWillEnterForeground()
{
    LogNotificationsState("ApplicationWillEnterForeground");
    PushServiceStandIn::Instance().ClearNotifications();
    SendTags();
}

void OneSignalManager::SendTags()
{
    if (!CanSendTags())
        return;
    // The provider is asked anew for each sending, so the tags carry its current values.
    PushServiceStandIn::Instance().SendTags(tagProvider->GetTags());
}

// Reached with the answer to RegisterForPush and when the permission is granted later. Without a
// subscription the token and the id known so far are kept, so an earlier token together with an
// authorized permission still counts as registered.
void OneSignalManager::HandlePushRegistration(PushPermission permission)
{
    // Lets the authorization service notice and report the change now instead of at the next
    // return to the foreground.
    authorizationService->Refresh();
    SetHasAskedForNotificationsPermission(true);
    const std::optional<platform::PushSubscriptionState> subscription =
        PushServiceStandIn::Instance().PushSubscription();
    if (subscription)
        pushNotificationsToken = subscription->token;
    // Logged before the registered flag is updated, so this entry still shows its former value.
    LogNotificationsState("HandlePushRegistration");
    if (subscription)
        SetOneSignalPlayerId(subscription->id);
    isRegisteredForNotifications = !pushNotificationsToken.empty() && permission == PushPermission::Authorized;
}

void OneSignalManager::HandleNotificationPermissionChanged(PushPermission current, PushPermission)
{
    LogNotificationsState("HandleNotificationPermissionChanged");
    // Until the question is answered, changes are left alone: the callback of RequestPermission
    // deals with the answer itself.
    if (!HasAskedForNotificationsPermission())
        return;
    // A withdrawal clears only the flag and keeps the token, but GetToken answers with empty text
    // from then on.
    if (current == PushPermission::Authorized)
        HandlePushRegistration(PushPermission::Authorized);
    else
        isRegisteredForNotifications = false;
}

platform::PushNotification OneSignalManager::HandleNotificationReceived(const platform::PushNotification& notification)
{
    runtime::Log::Debug(OneSignalLogCategory, [&] {
        return fmt::format("HandleNotificationReceived - androidNotificationId={}, additionalData={}",
                           notification.androidNotificationId, DictToString(notification.additionalData));
    });
    InvokePushNotificationEvent(GetPushNotificationDataFrom(notification));
    // Handed back unchanged: the game listens in but does not alter the notification.
    return notification;
}

void OneSignalManager::InvokePushNotificationEvent(const PushNotificationData& data)
{
    // Listeners run before analytics, here as well as for an opened push.
    PushNotificationReceived.Raise(data);
    analyticsReporter->SendPushNotificationsReceivedWhileGameRunning(data);
}

void OneSignalManager::HandleNotificationOpened(const platform::PushNotification& notification,
                                                const platform::PushAction& action)
{
    runtime::Log::Debug(OneSignalLogCategory, [&] {
        return fmt::format(
            "HandleNotificationOpened - androidNotificationId={}, additionalData={}, actionID={}, actionType={}",
            notification.androidNotificationId, DictToString(notification.additionalData), action.actionId,
            platform::NameOf(action.type));
    });
    // The converted data does not carry the action, so listeners and analytics learn that the push
    // was opened but not by which action.
    const PushNotificationData data = GetPushNotificationDataFrom(notification);
    PushNotificationOpened.Raise(data);
    analyticsReporter->SendPushNotificationClicked(data);
}

/// The token itself stays out of the log: only whether there is one.
void OneSignalManager::LogNotificationsState(std::string_view context) const
{
    runtime::Log::Debug(OneSignalLogCategory, [&] {
        // Permission and subscription are read from the service at this moment, while the
        // registered flag is the manager's own, so the two can disagree in the middle of an
        // update. The token shows as empty text without a subscription, as "none" when it is blank
        // and otherwise as "present".
        const PushServiceStandIn& service = PushServiceStandIn::Instance();
        const std::optional<platform::PushSubscriptionState> subscription = service.PushSubscription();
        return fmt::format("{}: \n*** hasAskedForNotificationsPermission={}\n*** NotificationPermission={}\n*** "
                           "IsRegisteredForPushNotifications={}\n*** Push Token: {}\n*** OneSignal PlayerId: {}\n*** "
                           "IsSubscribed: {}\n*** PushDisabled: {}",
                           context, HasAskedForNotificationsPermission() ? "True" : "False",
                           platform::NameOf(service.Permission()), isRegisteredForNotifications ? "True" : "False",
                           !subscription                 ? ""
                           : subscription->token.empty() ? "none"
                                                         : "present",
                           subscription ? subscription->id : "",
                           OptionalText(subscription ? subscription->optedIn : std::nullopt),
                           OptionalText(subscription ? subscription->pushDisabled : std::nullopt));
    });
}

} // namespace fizzmere::device::push

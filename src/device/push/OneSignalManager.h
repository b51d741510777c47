#pragma once

#include "device/push/IPushNotification.h"
#include "runtime/tools/SingleInstance.h"

// Registers the device for push notifications, and turns what the push service reports into the game's events.

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
}

namespace fizzmere::platform {
struct PushNotification;
struct PushAction;
enum class PushPermission;
} // namespace fizzmere::platform

namespace fizzmere::device::push {

class IAuthorizationService;
class IAnalyticsReporter;

/// "[key=value, key=value]", or "null".
std::string DictToString(const std::optional<std::map<std::string, std::optional<std::string>>>& map);

/// Registers the device for pushes through the phone's push service, and turns what the service reports into the
/// game's push events and analytics. The system's question is asked at most once per install.
class OneSignalManager : public runtime::SingleInstance<OneSignalManager>, public IPushNotification
{
public:
    OneSignalManager(const std::string& appId, Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                     Ref<IAuthorizationService> authorizationService, Ref<IAnalyticsReporter> analyticsReporter);

    bool ShouldAskForPermission() const override { return !HasAskedForNotificationsPermission(); }
    bool IsRegisteredForNotifications() const override { return isRegisteredForNotifications; }
    std::string GetPlayerId() const override { return OneSignalPlayerId(); }
    void RegisterForPush() override;
    void RegisterTagsProvider(Ref<IPushTagProvider> provider) override { tagProvider = std::move(provider); }
    void EnableSubscription() override;
    void DisableSubscription() override;
    std::string GetToken() const override;

private:
    static bool HasAskedForNotificationsPermission();
    static void SetHasAskedForNotificationsPermission(bool value);
    static std::string OneSignalPlayerId();
    static void SetOneSignalPlayerId(const std::string& value);

    void SetUpOneSignal();
    void Initialize(const std::string& appId);
    void HandleTagsReceived();
    void BootCompletedHandler();
    void HandleApplicationWillEnterForeground();
    bool CanSendTags() const { return bootHasCompleted && tagProvider; }
    void SendTags();
    void HandlePushRegistration(platform::PushPermission permission);
    void HandleNotificationPermissionChanged(platform::PushPermission current, platform::PushPermission previous);
    platform::PushNotification HandleNotificationReceived(const platform::PushNotification& notification);
    void HandleNotificationOpened(const platform::PushNotification& notification, const platform::PushAction& action);
    void InvokePushNotificationEvent(const PushNotificationData& data);
    void LogNotificationsState(std::string_view context) const;

    Ref<IAuthorizationService> authorizationService;
    Ref<IAnalyticsReporter> analyticsReporter;
    Ref<IPushTagProvider> tagProvider;
    bool isRegisteredForNotifications = false;
    std::string pushNotificationsToken;
    bool bootHasCompleted = false;
};

} // namespace fizzmere::device::push

/*
 * Builds the push notifications at boot and registers their types. The builder makes the
 * authorization service over its stored record, attaches the analytics listener to it, and hands
 * it to the manager, which is published as the IPushNotification. The registration gives the types
 * their names and the stored or configured fields their JSON names.
 */
#include "device/push/OneSignalSystem.h"

#include "analytics/client/IAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "device/push/OneSignalAuthorizationService.h"
#include "device/push/OneSignalManager.h"
#include "device/push/PushAnalytics.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/ConstantsProvider.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::device::push {

foundation::SystemBuilder OneSignalSystemBuilder()
{
    return [](Ref<foundation::IConstantsProvider> constants,
              Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
              Ref<analytics::IAnalytics> analytics) {
        const std::string appId = constants->GetConstantValue("ONESIGNAL_APP_ID");
        // Unsigned, and named by the domain and the key run together.
        const auto storage = New<runtime::LocalStorageJSONObject<OneSignalAuthorizationService::Data>>(
            New<runtime::PlayerPrefsUnsignedString>("OneSignal", "OneSignalPushNotificationServiceData"));
        const auto authorizationService = New<OneSignalAuthorizationService>(storage, applicationLifeCycleEvents);
        const auto analyticsService = New<AnalyticsService>(authorizationService, analytics);
        // Subscribes before the manager exists, because the manager's constructor starts the push
        // service; a permission change reported during that start then still reaches analytics.
        analyticsService->Initialize();
        const auto reporter = New<AnalyticsReporter>(analytics);
        const auto manager = New<OneSignalManager>(appId, applicationLifeCycleEvents, authorizationService, reporter);
        // The manager takes no reference to the analytics service, which works only through its
        // event subscription, so it is handed over here to be kept as well.
        return foundation::Publish<IPushNotification>(manager).Keep(analyticsService);
    };
}

void RegisterPushNotificationTypes(TypeRegistry& registry)
{
    TypeModule& module = registry.Package("push-notifications");
    module.Add<PushNotificationConfig>("PushNotificationConfig")
        .Json("LevelRequiredForRegistration", &PushNotificationConfig::LevelRequiredForRegistration);
    // The JSON name is the field's key in the stored record. Under another name the saved flag
    // would not be found, and an authorized device could be reported as newly authorized.
    module.Add<OneSignalAuthorizationService::Data>("VelmoraModules.OneSignal.OneSignalAuthorizationService.Data")
        .Json("PreviouslyAuthorized", &OneSignalAuthorizationService::Data::PreviouslyAuthorized);
    module.Add<OneSignalManager>("VelmoraModules.OneSignal.OneSignalManager");
    AnalyticsService::RegisterEvents(module);
}

} // namespace fizzmere::device::push

/*
 * Builds the feature manager with its helpers at boot and connects it to the events that drive it.
 * One analytics object serves the availability model, the merge helper, the manager and the saved
 * state. The construction order matters: the metadata updater is created straight after the
 * manager so that it subscribes ahead of the handlers, and the saved state is wired once the
 * manager exists. After that the manager listens for the return to the foreground, new server
 * times and the fade to black, and is published under two interfaces.
 */
#include "liveops/features/FeatureManagerSystem.h"

#include "accounts/sync/CloudSynchronizer.h"
#include "analytics/client/IAnalytics.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/request/CloudRequestResultHandler.h"
#include "cloud/request/TargetingParameters.h"
#include "device/local_notifications/IScheduler.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "liveops/features/FeatureAvailabilityModel.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/features/FeatureManagerAnalytics.h"
#include "liveops/features/FeatureMergeUtil.h"
#include "liveops/features/FeatureSynchronization.h"
#include "liveops/features/FeaturesCloud.h"
#include "liveops/features/PersistedFeaturesMetaDataCache.h"
#include "player_state/settings/IUserSettings.h"
#include "player_state/timers/Timer.h"

namespace fizzmere::liveops {

foundation::SystemBuilder FeatureManagerSystemBuilder()
{
    // Calling the outer function builds nothing yet; the work happens when the returned lambda is
    // run with the services it names as parameters.
    return [](Ref<player_state::ITimeTracker> timeTracker, Ref<player_state::IUserSettingsGetterFactory> getters,
              Ref<cloud::ITargetingParametersHandler> targeting, Ref<analytics::IAnalytics> analytics,
              Ref<player_state::IUserSettings> userSettings, Ref<IFeatureSyncPoints> syncPoints,
              Ref<foundation::IApplicationLifeCycleEvents> lifeCycle, Ref<cloud::IRequestFactory> requestFactory,
              Ref<cloud::ICloudResponseEvents> responses, Ref<accounts::ICloudSynchronizer> synchronizer,
              Ref<device::local_notifications::IScheduler> scheduler) {
        const auto receivedEvents =
            New<FeatureReceivedEventLoggingStateHandler>(FeatureReceivedEventLoggingStateHandler::GameStorage());
        const auto featureAnalytics = New<FeatureManagerAnalytics>(analytics, receivedEvents);
        const auto availability = New<FeatureAvailabilityModel>(featureAnalytics);
        const auto featuresCloud = New<FeaturesCloud>(requestFactory, targeting);
        const auto settings = getters->GetUserSettings<FeatureManagerPersistableState>();
        // Gets no manager here, as its methods ask for FeatureManager::Instance() when a merge
        // runs. That lets it be built before the manager.
        const auto mergeUtil = New<FeatureMergeUtil>(featureAnalytics);
        const auto metaDataCache = New<PersistedFeaturesMetaDataCache>(PersistedFeaturesMetaDataCache::Storage());

        const auto manager = New<FeatureManager>(timeTracker, settings, userSettings, availability, featuresCloud,
                                                 featureAnalytics, scheduler, metaDataCache);
        // Subscribes first, so that every list update refreshes the cache before any handler sees it.
        const auto metaDataUpdating =
            New<FeatureMetaDataUpdating>(manager, manager, metaDataCache, New<FeatureMetaDataPruning>(metaDataCache));
        const auto localMetaDataUpdating =
            New<LocalFeatureMetaDataUpdating>(manager, metaDataCache, lifeCycle, userSettings);

        // The saved state is fetched above, before this call, so its repair may have found no
        // handlers by then. RegisterFeatureHandlers repairs it again later.
        FeatureManagerPersistableState::SetUp(mergeUtil, featureAnalytics, manager);
        analytics->RegisterDecorator(New<FeatureManagerBasicEventDecorator>(manager));

        lifeCycle->ApplicationWillEnterForeground.Subscribe(manager.Get(),
                                                            &FeatureManager::ApplicationWillEnterForeground);
        responses->ServerTimeUpdated.Subscribe(manager.Get(), &FeatureManager::ServerTimeUpdated);
        syncPoints->SafeForFeaturesToSync.Subscribe(manager.Get(), &FeatureManager::FadedToBlack);

        New<FeatureSynchronization>(featuresCloud, manager, manager, synchronizer)->Register();

        // Both interfaces lead to the same manager object. The two metadata updaters are otherwise
        // held only by locals of this lambda, so they are handed over here to live on after it
        // returns.
        return foundation::Publish<IFeatureManager, IUnfilteredFeatures>(manager, manager)
            .Keep(metaDataUpdating, localMetaDataUpdating);
    };
}

} // namespace fizzmere::liveops

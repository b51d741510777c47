/*
 * Builds the ad rules out of their parts and publishes them under the interfaces that the rest of
 * the game asks for. Each composer returns a lambda whose parameters name the services it needs
 * and whose result lists what it offers. The progression provider from the second composer is a
 * parameter of the first; the first's interstitial presenter goes on to the controller, and its
 * rewarded video presenter to the purchase handler. Inside the first composer, objects are made in
 * order of dependence, and are initialised and given their requirements before they are published.
 */
#include "ads/rules/AdsSystem.h"

#include "ads/rules/AdAnalytics.h"
#include "ads/rules/AdConfiguration.h"
#include "ads/rules/GameProgressionProvider.h"
#include "ads/rules/InterstitialController.h"
#include "ads/rules/InterstitialPresenter.h"
#include "ads/rules/RewardedVideoPresenter.h"
#include "ads/rules/RewardedVideoPurchasing.h"
#include "ads/rules/SessionHandlers.h"
#include "analytics/client/IAnalytics.h"
#include "foundation/boot/SystemBuilder.h"
#include "game/boot/providers/MainLevelsAdaptor.h"
#include "player_state/settings/IUserSettings.h"
#include "runtime/configuration/ConfigGetter.h"
#include "runtime/install/InstallTime.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/tools/VelmoraDateTime.h"

namespace fizzmere::ads {

foundation::SystemBuilder AdsSystemComposer()
{
    return [](Ref<IMusicControlProvider> music, Ref<analytics::IAnalytics> analytics,
              Ref<runtime::IConfigurationGetterFactory> configurations, Ref<runtime::IInstallTime> installTime,
              Ref<IPayingUserProvider> payingUser, Ref<player_state::IUserSettingsGetterFactory> settings,
              Ref<player_state::IUserSettings> userSettings, Ref<IGameProgressionProvider> progression) {
        const auto installTimeForAds =
            New<InstallTimeForAds>(installTime, settings->GetUserSettings<AdsPersistableState>(), userSettings,
                                   New<runtime::VelmoraDateTime>());
        // Runs before the resolver receives the object, so that nothing can read the install time
        // ahead of its initialisation.
        installTimeForAds->Initialize();
        const auto resolver = New<RequirementsConfigurationResolver>(installTimeForAds, progression);
        const auto adConfiguration =
            New<AdConfigurationProvider>(configurations->GetConfiguration<AdConfiguration>(), resolver);

        const Ref<ISessionHandler> sessionHandler = SessionHandlerFactory::Create();
        // One provider of transaction ids serves both the rewarded video and the interstitial
        // analytics.
        const auto transactionIds = New<TransactionIdProvider>();
        const auto stores = New<RewardedVideoStoreFactory>();

        // The cool-downs and the count of videos watched today share this clock and the store
        // factory, so both work from one source of time.
        const auto videoClock = New<runtime::VelmoraDateTime>();
        const auto coolDowns = New<RewardedVideoCoolDowns>(adConfiguration, stores, videoClock);
        const auto videoAnalytics = New<RewardedVideoAnalytics>(analytics, transactionIds);
        const auto watchedToday = New<RewardedVideoAmountWatchedTodayRetriever>(stores, videoClock);
        const auto videoPresenter =
            New<RewardedVideoPresenter>(music, coolDowns, videoAnalytics, sessionHandler, watchedToday, videoClock);
        videoPresenter->RegisterRequirement(New<RewardedVideoEnabledRequirement>(adConfiguration));

        const auto clock = New<runtime::VelmoraDateTime>();
        const auto storage = New<InterstitialStorage>(
            runtime::SignedRecord<InterstitialProviderManagerData>("Interstitial", "ProviderManagerData"), clock);
        // Loads the stored record before the presenter can read it. Without this the counts would
        // stand at zero and the last showing at the minimum date, so the limits would let an ad
        // through, and the next one shown would save a total of 1 over the stored total.
        storage->Initialize();
        const auto interstitialAnalytics = New<InterstitialAnalytics>(analytics, transactionIds);
        const auto interstitialPresenter =
            New<InterstitialPresenter>(storage, clock, interstitialAnalytics, sessionHandler);
        // The three requirements are registered before the presenter is published, so no caller
        // can show an interstitial ahead of the limits. All of them must hold.
        interstitialPresenter->RegisterRequirement(New<InterstitialCooldownRequirement>(adConfiguration, clock));
        interstitialPresenter->RegisterRequirement(
            New<IsUnderDailyInterstitialLimitRequirement>(adConfiguration, clock));
        interstitialPresenter->RegisterRequirement(New<InterstitialNotPayingUserRequirement>(payingUser));

        // Interfaces and objects are paired by position, so both lists must change together. The
        // interstitial presenter appears three times, as presenter, event source and data
        // provider; the video presenter appears twice.
        return foundation::Publish<IRewardedVideoPresenter, IInterstitialPresenter, IAdConfigurationProvider,
                                   IRewardedVideoAnalytics, IRewardedVideoEvents, IInterstitialEvents,
                                   IInterstitialPresenterDataProvider>(videoPresenter, interstitialPresenter,
                                                                       adConfiguration, videoAnalytics, videoPresenter,
                                                                       interstitialPresenter, interstitialPresenter);
    };
}

foundation::SystemBuilder AdsProviderSystemComposer()
{
    return [](Ref<game::IMainLevels> mainLevels) {
        // Held in a variable because it is published itself and also answers for interstitials
        // inside the external provider, which keeps the two answers the same.
        const auto interstitialAvailability = New<InterstitialAvailabilityProvider>();
        return foundation::Publish<IGameProgressionProvider, IInterstitialAvailabilityProvider,
                                   mediation::IAdAvailabilityProvider>(
            New<GameProgressionProvider>(mainLevels), interstitialAvailability,
            New<ExternalAdsAvailabilityProvider>(interstitialAvailability));
    };
}

foundation::SystemBuilder InterstitialControllerSystemComposer()
{
    return [](Ref<IInterstitialPresenter> presenter, Ref<IInterstitialAvailabilityProvider> availability) {
        return foundation::Publish<IInterstitialController>(New<InterstitialController>(presenter, availability));
    };
}

foundation::SystemBuilder RewardedVideoPurchasingSystemComposer()
{
    return [](Ref<purchases::IPurchaseHandlersRegistry> handlers, Ref<IRewardedVideoPresenter> presenter) {
        handlers->RegisterPurchaseHandler(New<RewardedVideoPurchaseHandler>(presenter));
        // Nothing is published: the work of this system is the registration above.
        return foundation::Publish<>();
    };
}

} // namespace fizzmere::ads

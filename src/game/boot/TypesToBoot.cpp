/*
 * Puts together the list of systems that make up the game, as one flat sequence of builders for
 * the boot to run. Each entry calls a factory function and appends the builder it returns; as the
 * factories in the providers folder show, such a builder can be a function whose parameters are
 * the services it needs and whose result is a published interface. So a system depends on others
 * through its builder's parameters, and nothing in this list names those dependencies. There are
 * no conditions here: every call gives the same entries in the same order, whatever the platform
 * or configuration.
 */
#include "accounts/account/Account.h"
#include "accounts/account/LogoutNotification.h"
#include "accounts/apple/AppleAccount.h"
#include "accounts/apple/BrantocAppleSignin.h"
#include "accounts/authentication_views/AuthenticationControllers.h"
#include "accounts/device/DeviceRegistrator.h"
#include "accounts/external/DetachedFacebookAccount.h"
#include "accounts/external/ExternalAccountRepository.h"
#include "accounts/friends/FriendsData.h"
#include "accounts/google/GooglePortraits.h"
#include "accounts/profile/ProfileAccess.h"
#include "accounts/sync/CloudSynchronizer.h"
#include "accounts/user/UserRegistrator.h"
#include "accounts/views/FacebookExpiringWarning.h"
#include "accounts/views/LogoutNotificationViews.h"
#include "accounts/views/SettingsSummary.h"
#include "ads/placements/PlacementRunner.h"
#include "ads/rules/AdsSystem.h"
#include "ads/rules/MediationClient.h"
#include "analytics/attribution/MobileMeasurementPartners.h"
#include "analytics/attribution/Singular.h"
#include "analytics/client/VelmoraAnalytics.h"
#include "analytics/consent/AgeInfoManager.h"
#include "analytics/consent/AppTracking.h"
#include "analytics/consent/PersonalData.h"
#include "analytics/consent/PlayerConsents.h"
#include "analytics/consent/UserMessagingPlatform.h"
#include "analytics/diagnostics/RequestDiagnostics.h"
#include "analytics/diagnostics/TieredPerformance.h"
#include "analytics/external/ExternalAnalytics.h"
#include "board/session/GameEventManager.h"
#include "board_view/effects/EffectPool.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/http/VelmoraRequest.h"
#include "cloud/request/GwsCoreSystem.h"
#include "content/bundles/AutomaticAssetBundles.h"
#include "content/bundles/AvailableAssetBundleHandler.h"
#include "content/bundles/ManagedAssetBundleManager.h"
#include "content/localization/LocalizationRuntime.h"
#include "content/prerequisites/Prerequisites.h"
#include "content/url_caching/UrlCaching.h"
#include "crash/recovery/CrashRecoveryForVelmoraAnalytics.h"
#include "crash/recovery/CrashRecoverySystemComposer.h"
#include "crash/reporting/EmbraceSystemBuilder.h"
#include "device/device_utils/DeviceUtilsAndroid.h"
#include "device/local_notifications/LocalNotificationsSystem.h"
#include "device/push/OneSignalSystem.h"
#include "foundation/lifecycle/GameSessionSystemBuilder.h"
#include "game/boot/Boot.h"
#include "game/boot/providers/AdProviders.h"
#include "game/boot/providers/AgeInfoManagerProvider.h"
#include "game/boot/providers/EmbraceCrashService.h"
#include "game/boot/providers/FeatureSyncPoints.h"
#include "game/boot/providers/GameSessionManagerProvider.h"
#include "game/boot/providers/LevelReleaseSyncEvents.h"
#include "game/boot/providers/MainLevelsAdaptor.h"
#include "game/boot/providers/ProgressionProviders.h"
#include "game/boot/providers/SpecialOffersClient.h"
#include "game/boot/providers/StatefulParameters.h"
#include "game/boot/providers/UserNotification.h"
#include "game/boot/providers/UserSettingsBackupClientSystemBuilder.h"
#include "game/boot/providers/UserSettingsInitializer.h"
#include "game/boot/providers/ViewControllers.h"
#include "game/engagement_rewards/EngagementRewardViews.h"
#include "level/data/LevelDatabaseCollection.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/ab_tests/AbTestSystem.h"
#include "liveops/ask_for_notification/AskForNotifications.h"
#include "liveops/config_download/ConfigurationSynchronizer.h"
#include "liveops/debug_tools/DebuggingTools.h"
#include "liveops/debug_tools/TouchConsoleProInput.h"
#include "liveops/deep_links/DeepLinksController.h"
#include "liveops/engagement_rewards/ClaimFlowFactory.h"
#include "liveops/engagement_rewards/EngagementRewards.h"
#include "liveops/features/FeatureManagerSystem.h"
#include "liveops/hard_levels/HardLevels.h"
#include "liveops/level_release/LevelRelease.h"
#include "liveops/prerequisites/FeatureMetaDataPrerequisites.h"
#include "liveops/prerequisites/PrerequisiteResolvement.h"
#include "map/avatars/UserImages.h"
#include "map/popups/MapPopupManager.h"
#include "map/side_buttons/SideMapButtonControllers.h"
#include "map/streaming/MapStreamerCollection.h"
#include "meta/achievements/AchievementsManager.h"
#include "meta/lives/LivesManager.h"
#include "player_state/backup/UserSettingsBackupManager.h"
#include "player_state/inventory/InventorySystem.h"
#include "player_state/settings/UserSettingsSystem.h"
#include "player_state/shop/ShopManager.h"
#include "player_state/sync/UserSettingsProvider.h"
#include "player_state/timers/TimeTracker.h"
#include "purchases/core/CoinPurchasing.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/core/GameItemsDistributor.h"
#include "purchases/core/IAPPurchasing.h"
#include "purchases/core/Shop.h"
#include "purchases/offers/SpecialOfferMapPopups.h"
#include "purchases/offers/SpecialOfferSideButtons.h"
#include "purchases/offers/SpecialOffersSystemComposer.h"
#include "purchases/store/InAppPurchaseSystem.h"
#include "purchases/store/ProgressView.h"
#include "runtime/configuration/ConfigurationSystemBuilder.h"
#include "runtime/console/RuntimeConsole.h"
#include "runtime/install/InstallId.h"
#include "runtime/install/InstallTime.h"
#include "runtime/store_launcher/BuildProperties.h"
#include "runtime/store_launcher/StoreLauncher.h"
#include "runtime/system_info/SystemInfo.h"
#include "ui/views/ViewFramework.h"
#include "user_support/core/UserSupportNewMessagesPopup.h"
#include "user_support/core/UserSupportSystemBuilder.h"
#include "user_support/game/UserSupportInitializationSystem.h"

namespace fizzmere::game {

// The order is behaviour: it decides the order of building, and so that of every event's subscribers.
// The blank lines let changes to neighbouring entries merge.
std::vector<foundation::SystemBuilder> Boot::GetTypesToBoot() const
{
    // A local list, filled anew at each call, so a caller may change or consume the result without
    // affecting a later call.
    std::vector<foundation::SystemBuilder> types;

    // The first place in the list. An entry put above this one would come ahead of all the others
    // in the order of building.
    types.push_back(runtime::SystemInfoHelperSystemBuilder());

    types.push_back(runtime::AppStoreLauncherSystemBuilder());

    types.push_back(device::push::OneSignalSystemBuilder());

    types.push_back(foundation::GameSessionSystemBuilder());

    types.push_back(liveops::hard_levels::HardLevelsSystemBuilder());

    // The two entries from the game namespace come directly before the liveops system whose name
    // they share. The pattern returns below: the game's side supplies what a module asks for, and
    // the module follows. Keep such neighbours together when moving one of them.
    types.push_back(game::LevelReleaseSyncEventsRegistrationSystemBuilder());

    types.push_back(game::LevelReleaseClientSystemBuilder());

    types.push_back(liveops::LevelReleaseSystemBuilder());

    types.push_back(content::LocalizationSystemBuilder());

    types.push_back(device::local_notifications::LocalNotificationsSystemBuilder());

    types.push_back(cloud::http::VelmoraRequestSystemBuilder());

    types.push_back(accounts::CloudSynchronizableSystemBuilder());

    // Builders further down ask for the configuration: the one for the age info provider takes a
    // runtime::IConfigurationManager as its parameter and reads a config from it while it is being
    // built. The configuration therefore belongs well ahead of its readers.
    types.push_back(runtime::ConfigurationSystemBuilder());

    types.push_back(accounts::DetachedFacebookAccountSystemComposer());

    types.push_back(analytics::VelmoraAnalyticsSystemBuilder());

    // The initialization of the views is listed before the UI system itself, while the composer
    // that ties the view framework to this UI comes much later, near the end of the list. A change
    // to the UI's start has to consider all three places.
    types.push_back(game::GannetUIViewsInitializationSystemBuilder());

    types.push_back(ui::GannetUISystemBuilder());

    types.push_back(content::AssetBundleSystemBuilder());

    types.push_back(content::ManagedAssetBundleSystemBuilder());

    types.push_back(analytics::MobileMeasurementPartnerSystemBuilder());

    types.push_back(accounts::ExternalAccountsSynchronizationSystemBuilder());

    types.push_back(accounts::FacebookExpiringWarningSystemComposer());

    types.push_back(accounts::DeviceSynchronizationSystemBuilder());

    types.push_back(accounts::UserSynchronizationSystemBuilder());

    types.push_back(accounts::FriendsSynchronizationSystemBuilder());

    types.push_back(accounts::AccountSystemBuilder());

    // The game's initialization of the settings goes ahead of the settings system. Swapping the
    // two would change which of them is built, and subscribes, first.
    types.push_back(game::UserSettingsInitializationSystemBuilder());

    // Much of the list rests on the user settings. For example, the paying user provider below
    // takes a player_state::IUserSettings as its builder's parameter and keeps that reference for
    // its whole life.
    types.push_back(player_state::UserSettingsSystemBuilder());

    types.push_back(game::FeatureManagerProviderSystemBuilder());

    types.push_back(liveops::FeatureManagerSystemBuilder());

    // Here the system comes first and its client second, the reverse of the level release entries
    // above. The platform authentication and touch console pairs below do the same, so the order
    // within a pair can't be worked out from the names; leave each pair as it stands.
    types.push_back(purchases::iap::InAppPurchaseSystemBuilder());

    types.push_back(purchases::iap::InAppPurcahaseClientSystemComposer());

    types.push_back(player_state::InventorySystemBuilder());

    types.push_back(accounts::apple::AppleSigninSystemBuilder());

    types.push_back(accounts::apple::AppleSynchronizationSystemBuilder());

    types.push_back(accounts::PlatformAuthenticationSystemBuilder());

    types.push_back(accounts::PlatformAuthenticationViewsClientSystemComposer());

    types.push_back(runtime::TouchConsoleProSystemBuilder());

    types.push_back(liveops::TouchConsoleProClientComposer());

    types.push_back(runtime::RuntimeConsoleSystemBuilder());

    types.push_back(map::MapStreamingSystemBuilder());

    // A link in a chain: this builder takes the IUserSettings and publishes an
    // ads::IPayingUserProvider, an interface that the ads module declares. Its place after the
    // user settings and directly before the ads composer follows that chain. The provider reads
    // the settings at each question, so only the settings object has to exist at this point, not a
    // final answer on whether the player pays.
    types.push_back(game::PayingUserProviderSystemBuilder());

    types.push_back(ads::AdsSystemComposer());

    // Five entries for the level data, from two namespaces: the database and the gates, then the
    // game's progression provider, then the main levels, then the game's adaptor. The game's
    // entries stand on both sides of the main levels, so moving them as one block would change the
    // order.
    types.push_back(level::LevelDatabaseSystemBuilder());

    types.push_back(level::GateSystemBuilder());

    types.push_back(game::MainProgressionProviderSystemBuilder());

    types.push_back(level::MainLevelsSystemBuilder());

    types.push_back(game::MainLevelsAdaptorSystemBuilder());

    types.push_back(board::GameEventsSystemBuilder());

    types.push_back(board_view::EffectPoolSystemBuilder());

    types.push_back(content::UrlCachingSystemBuilder());

    types.push_back(analytics::request_diagnostics::VelmoraRequestDiagnosticsSystemBuilder());

    types.push_back(runtime::BuildSupportSystemBuilder());

    types.push_back(ads::PlacementSystemBuilder());

    types.push_back(map::SideMapButtonsSystemBuilder());

    types.push_back(map::MapPopupsSystemBuilder());

    types.push_back(analytics::UserMessagingPlatformSystemComposer());

    // The initialization comes before the support system, and the part for map popups after it.
    // That last part also comes after the map popups entry above.
    types.push_back(user_support::UserSupportInitializationSystemBuilder());

    types.push_back(user_support::UserSupportSystemBuilder());

    types.push_back(user_support::UserSupportForMapPopupsSystemBuilder());

    types.push_back(game::UserSettingsBackupClientSystemBuilder());

    types.push_back(player_state::UserSettingsBackupSystemBuilder());

    types.push_back(accounts::ProfileSynchronizationSystemBuilder());

    types.push_back(meta::AchievementsSystemBuilder());

    types.push_back(liveops::ask_for_notification::AskForNotificationSystemBuilder());

    types.push_back(liveops::DebuggingToolsClientSystemBuilder());

    types.push_back(liveops::DebuggingToolsSystemBuilder());

    types.push_back(cloud::VelmoraGwsApiSystemBuilder());

    types.push_back(cloud::VelmoraGwsCoreSystemBuilder());

    // Four entries that belong together: the game's client, the two liveops systems, and the
    // game's placement part at the end. The general ads placement entry is already above, ahead of
    // them all.
    types.push_back(game::engagement_rewards::EngagementRewardsClientSystemBuilder());

    types.push_back(liveops::engagement_rewards::EngagementRewardsSystemBuilder());

    types.push_back(liveops::engagement_rewards::EngagementRewardsFlowSystemBuilder());

    types.push_back(game::engagement_rewards::EngagementRewardsPlacementSystemBuilder());

    types.push_back(liveops::deep_links::DeepLinkingSystemBuilder());

    types.push_back(runtime::InstallTimeTrackingSystemBuilder());

    types.push_back(player_state::TimeTrackingSystemBuilder());

    types.push_back(analytics::AppTrackingSystemBuilder());

    types.push_back(analytics::PlayerConsentSystemBuilder());

    // Publishes the AgeInfoManager::IDataProvider for the entry that follows. The provider copies
    // its AgeInfoConfig while it is built, so the place in this order also fixes which
    // configuration it sees: a config loaded after this moment does not reach it.
    types.push_back(game::AgeInfoManagerProviderSystemBuilder());

    types.push_back(analytics::AgeInfoManagerSystemBuilder());

    types.push_back(player_state::UserSettingsProviderSystemBuilder());

    types.push_back(analytics::tiers::TieredPerformanceSystemBuilder());

    types.push_back(analytics::ExternalAnalyticsSystemBuilder());

    types.push_back(device::DeviceUtilsSystemBuilder());

    types.push_back(content::AutomaticAssetBundlesSystemBuilder());

    types.push_back(liveops::ab_tests::AbTestSystemBuilder());

    // The purchasing entries run from here to PurchasingSystemBuilder, with the special offers,
    // the game items and the shop manager in between. The client comes first and the general
    // purchasing system last.
    types.push_back(purchases::PurchaseClientSystemBuilder());

    types.push_back(purchases::IAPPurchasingSystemBuilder());

    types.push_back(purchases::CoinPurchasingSystemBuilder());

    types.push_back(purchases::offers::SpecialOffersCommonClientSystemBuilder());

    types.push_back(purchases::offers::SpecialOffersSystemComposer());

    types.push_back(purchases::offers::SpecialOffersForSideMapButtonsSystemBuilder());

    types.push_back(purchases::offers::SpecialOffersForMapPopupsSystemBuilder());

    // A factory like the others, though its name lacks the usual ending: its result goes into the
    // same list of builders.
    types.push_back(purchases::GameItemsSystem());

    // Written without a namespace, so the name is looked up from fizzmere::game outwards. It is a
    // different function from the common client of the special offers above, which is in
    // purchases::offers.
    types.push_back(SpecialOffersClientSystemBuilder());

    types.push_back(player_state::ShopManagerSystemBuilder());

    types.push_back(purchases::PurchasingSystemBuilder());

    types.push_back(analytics::PersonalPropertiesProviderSystemBuilder());

    types.push_back(analytics::PersonalDataSystemBuilder());

    types.push_back(content::PrerequisitesSystemBuilder());

    types.push_back(liveops::FeatureAssetsPrerequisitesComposer());

    types.push_back(liveops::PrerequisiteClientSystemBuilder());

    types.push_back(purchases::offers::SpecialOffersPrerequisitesSystemComposer());

    types.push_back(runtime::InstallIdSystemBuilder());

    types.push_back(game::GameSessionManagerProviderSystemBuilder());

    types.push_back(liveops::CloudConfigurationSystemBuilder());

    types.push_back(analytics::singular::SingularSystemBuilder());

    types.push_back(game::ClientSystemBuilder());

    types.push_back(accounts::GoogleSigninSystemBuilder());

    types.push_back(accounts::GoogleSynchronizationSystemBuilder());

    types.push_back(accounts::LogoutNotificationSystemBuilder());

    // The counterpart of player_state::UserSettingsProviderSystemBuilder far above. This pair is
    // split, with the provider first, so a search by name is the way to find both halves.
    types.push_back(accounts::UserSettingsProviderClientSystemBuilder());

    types.push_back(ui::ViewFrameworkForGannetUISystemComposer());

    types.push_back(map::UserImagesSystemBuilder());

    types.push_back(accounts::GooglePortraitsSystemBuilder());

    types.push_back(ads::InterstitialControllerSystemComposer());

    types.push_back(ads::IronsourceMediationClientSystemBuilder());

    types.push_back(meta::LivesSystemBuilder());

    // Here the factory is called Builder and sits inside the scope named before it, so the call to
    // Builder() gives the entry. The two crash recovery entries below have the same form.
    types.push_back(crash::reporting::EmbraceSystemBuilder::Builder());

    types.push_back(analytics::VelmoraAnalyticsConfigurationSystemComposer());

    types.push_back(game::ClientVelmoraAnalyticsSystemComposer());

    types.push_back(game::StatefulParametersSystemComposer());

    // Separate from the ads composer far above, and listed after it along with the mediation and
    // interstitial entries.
    types.push_back(ads::AdsProviderSystemComposer());

    types.push_back(crash::recovery::CrashRecoverySystemComposer::Builder());

    types.push_back(crash::recovery::CrashRecoveryForVelmoraAnalyticsSystemComposer::Builder());

    // The last place in the list. An entry appended below this one is built after all the others,
    // and on an event they share its subscription comes after those made while the others were
    // built.
    types.push_back(ads::RewardedVideoPurchasingSystemComposer());

    // Returning the local by name lets the vector be moved or built in place, so the builders are
    // not copied on the way out.
    return types;
}

} // namespace fizzmere::game

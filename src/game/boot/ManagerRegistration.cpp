/*
 * Brings the game up after the modules are built: a coroutine runs fifteen states in a fixed order
 * and yields after each one. The states take build results from the boot, create the managers that
 * need several of them, and store these either in the shared repository or in a private list.
 * Later states look up what earlier ones stored, and some go through the RiroraVava facade or a
 * static Instance, so a state can only move if everything it asks for still exists by then. The
 * last states hand the collected feature handlers over and open the game for use.
 */
#include "accounts/account/IAccount.h"
#include "accounts/authentication_views/AccountViewController.h"
#include "accounts/authentication_views/AuthenticationControllers.h"
#include "accounts/device/DeviceRegistrator.h"
#include "accounts/friends/SocialConfig.h"
#include "accounts/sync/CloudSynchronizationHandler.h"
#include "accounts/sync/CloudSynchronizer.h"
#include "ads/mediation/PersonalizedAdsForm.h"
#include "ads/placements/Placement.h"
#include "ads/rules/AdAnalytics.h"
#include "ads/rules/AdFreePeriodEndManager.h"
#include "ads/rules/InterstitialContracts.h"
#include "ads/rules/InterstitialController.h"
#include "ads/rules/RewardedVideoContracts.h"
#include "analytics/client/IAnalytics.h"
#include "analytics/external/ExternalAnalytics.h"
#include "board/session/GameEventManager.h"
#include "board_view/audio/AudioManager.h"
#include "cloud/api/RequestFactory.h"
#include "content/bundles/AutomaticAssetBundles.h"
#include "content/bundles/ManagedAssetBundleManager.h"
#include "content/localization/AssetBundleHandler.h"
#include "content/localization/LocalizationRuntime.h"
#include "crash/reporting/EmbraceCrashReporter.h"
#include "device/local_notifications/IScheduler.h"
#include "device/partner/XperiaGamesClubManager.h"
#include "device/push/IPushNotification.h"
#include "device/session/GameSessionManager.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "events/leaderboards/LeaderboardManager.h"
#include "events/level_dash/LevelDashPopups.h"
#include "events/level_dash/LevelDashViewController.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "events/star_tournament/StarTournamentManager.h"
#include "events/tournament/TournamentCloudManager.h"
#include "events/tournament/TournamentManager.h"
#include "events/treasure_hunt/TreasureHuntManager.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/fibers/Fiber.h"
#include "game/boot/Boot.h"
#include "game/boot/RequestControl.h"
#include "game/boot/providers/AgeInfoManagerProvider.h"
#include "game/boot/providers/BoosterManager.h"
#include "game/boot/providers/DailyQuestManagerProvider.h"
#include "game/boot/providers/HotStreakProvider.h"
#include "game/boot/providers/LevelDashProviders.h"
#include "game/boot/providers/LevelRushManagerProvider.h"
#include "game/boot/providers/OneLifeChallengeProvider.h"
#include "game/boot/providers/RiroraVavaImplementation.h"
#include "game/boot/providers/StarTournamentProvider.h"
#include "game/boot/providers/SurveyManagerProvider.h"
#include "game/boot/providers/TournamentUI.h"
#include "game/boot/providers/TreasureHuntProvider.h"
#include "game/boot/providers/XperiaClubProvider.h"
#include "level/analytics/Analytics.h"
#include "level/data/GateManager.h"
#include "level/data/LevelDatabaseCollection.h"
#include "level/data/LevelEventLogger.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/ab_tests/AbTestModel.h"
#include "liveops/ab_tests/ShopCoinPacksTest.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/features/IFeatureManager.h"
#include "liveops/hot_streak/HotStreakManager.h"
#include "liveops/level_release/LevelReleaseFeatureActivation.h"
#include "liveops/surveys/SurveyManager.h"
#include "map/avatars/UserImages.h"
#include "map/popups/MapPopupManager.h"
#include "map/popups/XperiaGiftPopupManager.h"
#include "map/streaming/MapAssetBundles.h"
#include "map/streaming/MapStreamerCollection.h"
#include "meta/achievements/AchievementsHelper.h"
#include "meta/achievements/IAchievementsManager.h"
#include "meta/bonus_drops/BonusDropManager.h"
#include "meta/daily_quests/DailyQuestManager.h"
#include "meta/like_us/LikeUsManager.h"
#include "meta/lives/ILivesManager.h"
#include "meta/lives/SendLivesAtStartManager.h"
#include "meta/notifications/NotificationManager.h"
#include "meta/review/ReviewManager.h"
#include "meta/stats/GameStatsManager.h"
#include "meta/stats/UserCareManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/inventory/RegenerationItemService.h"
#include "player_state/inventory/UnlimitedItemsService.h"
#include "player_state/settings/UserSettingsManager.h"
#include "player_state/shop/ShopManager.h"
#include "player_state/sync/CompatibilityHandler.h"
#include "player_state/timers/Timer.h"
#include "purchases/core/GameEconomyConsoleCommands.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/core/Shop.h"
#include "purchases/piggy_bank/PiggyBankData.h"
#include "purchases/piggy_bank/PiggyBankManager.h"
#include "purchases/piggy_bank/PiggyBankPopups.h"
#include "purchases/piggy_bank/PiggyBankProvider.h"
#include "purchases/store/ActivePurchaseContracts.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/store/PurchaseFlow.h"
#include "purchases/vip/VipManager.h"
#include "purchases/vip/VipProgramConfig.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "runtime/random/RandomHelper.h"
#include "runtime/system_info/SystemInfo.h"
#include "ui/views/UIViewManager.h"
#include "user_support/core/CloudRequests.h"
#include "user_support/core/Conversations.h"
#include "user_support/core/UnreadMessages.h"
#include "user_support/core/User.h"
#include "user_support/game/AttachmentClaimers.h"
#include "user_support/game/AttachmentData.h"
#include "user_support/ui/UserSupportDisplayers.h"

#include <fmt/format.h>

#include <array>

namespace fizzmere::game {

using foundation::IApplicationLifeCycleEvents;
using foundation::ManagerRepository;

/// Makes the game reachable, one state a frame so that the loading view is drawn in between. The order, of the states
/// and within them, is behaviour. The blank lines let changes to neighbouring entries merge.
class Boot::ManagerRegistration : public Object
{
public:
    // Stores the boot by reference, so this object must not outlive it. The boot keeps it in its
    // own registration member, which ties the two lifetimes together.
    ManagerRegistration(Boot& boot, Ref<ManagerRepository> repository) : boot(boot), repository(repository) {}

    void ApplyGlobalSettings();
    void RegisterServices();
    void InstallFacade();
    void CreateCoreManagers();
    void CreateMetaManagers();
    void CreateTrackingAndCoinPacks();
    void CreatePiggyBank();
    void InitializeLevelDash();
    void CreateLevelRush();
    void CreateTreasureHunt();
    void CreateStarTournament();
    void CreateOneLifeChallenge();
    void RegisterFeatureHandlers();
    void CreateRemainingManagers();
    void Finish();

    // The loop in RegisterManagersInternal walks this table from first to last. Its size is
    // LoadingStepCount, so a new state needs that count raised as well. Too many entries fail to
    // compile, but too few would leave null member pointers at the end, and the loop would call
    // them.
    static constexpr std::array<void (ManagerRegistration::*)(), LoadingStepCount> states{
        &ManagerRegistration::ApplyGlobalSettings,        // 1
        &ManagerRegistration::RegisterServices,           // 2
        &ManagerRegistration::InstallFacade,              // 3
        &ManagerRegistration::CreateCoreManagers,         // 4
        &ManagerRegistration::CreateMetaManagers,         // 5
        &ManagerRegistration::CreateTrackingAndCoinPacks, // 6
        &ManagerRegistration::CreatePiggyBank,            // 7
        &ManagerRegistration::InitializeLevelDash,        // 8
        &ManagerRegistration::CreateLevelRush,            // 9
        &ManagerRegistration::CreateTreasureHunt,         // 10
        &ManagerRegistration::CreateStarTournament,       // 11
        &ManagerRegistration::CreateOneLifeChallenge,     // 12
        &ManagerRegistration::RegisterFeatureHandlers,    // 13
        &ManagerRegistration::CreateRemainingManagers,    // 14
        &ManagerRegistration::Finish,                     // 15
    };

private:
    /// The build result of T.
    template <class T>
    Ref<T> Built() const
    {
        return boot.GetBuildResult<T>();
    }

    /// Puts the build result of an interface into the repository, under the interface and under its class.
    template <class T>
    void Expose()
    {
        boot.RegisterInRepository<T>();
    }

    /// Puts a manager into the repository under its class, where later states find it too.
    template <class T>
    Ref<T> Register(Ref<T> manager)
    {
        // Passing the result on lets one expression register a manager and use it, as
        // CreateMetaManagers does when it hands the daily quests and the VIP manager to the
        // notifications.
        return repository->Register(std::move(manager));
    }

    /// Keeps a manager for the whole run without registering it. Later states find it with Kept.
    template <class T>
    Ref<T> Keep(Ref<T> manager)
    {
        // Adds the reference as a copy and returns the argument afterwards, so the list and the
        // caller share one object.
        kept.Add(manager);
        return manager;
    }

    // Finds a manager that an earlier call gave to Keep. The state that keeps it has to run first:
    // RegisterFeatureHandlers, state 13, asks for the level rush manager that state 9 kept.
    template <class T>
    Ref<T> Kept() const
    {
        return kept.Get<T>();
    }

    // Static, since it needs neither the boot nor the repository.
    static void InitializeRandomPortraitsList();

    Boot& boot;
    Ref<ManagerRepository> repository;
    // Holds the managers given to Keep. For those that nothing else refers to, this list is what
    // keeps them alive, so it must last beyond the state that filled it.
    foundation::ComposerEntitiesRepository kept;
};

// Runs as a coroutine that is resumed between the states. Both references are taken by value, so
// the coroutine frame holds its own copies across the yields and the caller need not keep them.
Routine Boot::RegisterManagersInternal(Ref<ManagerRepository> repository, Ref<IApplicationLifeCycleEvents> events)
{
    // Entered before the first state, so that any manager created below can already find the life
    // cycle events in the repository.
    repository->RegisterAs<IApplicationLifeCycleEvents>(events);
    // Handed to the fiber before any state runs, so the completion callback is in place for the
    // whole sequence. The loop below therefore never calls LoadingCompleted itself. The callback
    // captures the boot, which has to be alive when the fiber ends.
    co_yield Fiber::OnExit{[this] { LoadingCompleted(); }};

    // Stored in the boot and not in a local, because a local would go away with the coroutine
    // frame and take the kept managers with it.
    registration = New<ManagerRegistration>(*this, repository);
    // Each state runs to its end without a break, and only then is the progress yielded. This
    // happens after the last state too, so fifteen states give fifteen progress steps. A slow
    // state holds up the frame it runs in, which is a reason to split work between states.
    for (const auto state : ManagerRegistration::states)
    {
        std::invoke(state, *registration);
        co_yield ShowProgress();
    }
}

void Boot::ManagerRegistration::ApplyGlobalSettings()
{
    // Comes before any manager is created, so that their constructors already run under the final
    // application properties.
    boot.SetApplicationProperties();

    // Set before the audio manager exists, which state 4 creates.
    board_view::SoundDefinition::SetMode(board_view::SoundDefinition::PitchMode::Tonal);
}

// Makes build results available through the repository. No manager is created here except the last
// one, so most entries only publish objects that the modules have built already. Code that looks
// up a service by the repository depends on its line here, even if no later state mentions it.
void Boot::ManagerRegistration::RegisterServices()
{
    Expose<runtime::IConfigurationManager>();

    Expose<runtime::IConfigurationGetterFactory>();

    // The view manager is asked for by its class and not by an interface, so it goes through
    // Register, where Expose would be for an interface.
    Register(boot.GetBuildResult<ui::UIViewManager>());

    Expose<accounts::ICloudSynchronizableDataDistributor>();

    Expose<accounts::IAccount>();

    Expose<accounts::IAuthenticationControllerFactory>();

    Expose<player_state::IUserSettings>();

    Expose<ads::IRewardedVideoPresenter>();

    Expose<ads::IInterstitialPresenter>();

    Expose<ads::IRewardedVideoAnalytics>();

    Expose<purchases::iap::IPurchaseFlowFactory>();

    Expose<purchases::iap::IProducts>();

    Expose<user_support::IUserSupportDisplayers>();

    Expose<user_support::IConversations>();

    Expose<user_support::IUnreadMessages>();

    // Finish looks this manager up in the repository to subscribe to it, so the entry has to stay.
    Expose<meta::IAchievementsManager>();

    Expose<runtime::ISystemInfo>();

    Expose<device::local_notifications::IScheduler>();

    Expose<level::IGateManager>();

    Expose<player_state::IUserSettingsCloudSynchronizer>();

    Expose<player_state::IUserSettingsStatus>();

    Expose<level::IMainProgression>();

    Expose<map::IUserImagesUpdater>();

    Expose<ads::IPlacementRunner>();

    Expose<liveops::ILevelReleaseFeatureActivation>();

    Expose<ads::IInterstitialController>();

    Expose<meta::ILivesManager>();

    Expose<purchases::IFizzmereGameItemConsumer>();

    Expose<purchases::IShop>();

    Expose<player_state::IShopManager>();

    Expose<player_state::IInventoryService>();

    Expose<board::IGameEventManager>();

    Expose<ads::mediation::IPersonalizedAdsFormController>();

    Expose<level::ILevelDatabaseCollection>();

    // Cast to the class first, because the repository is to hold the concrete manager. The later
    // states do not depend on this entry: they reach the popup manager through its interface with
    // Built.
    Register(Cast<map::MapPopupManager>(Built<map::IMapPopupManager>()));

    Expose<map::IMapStreamerCollection>();

    // This and the next two are fetched by interface but given to Register, so they do not get the
    // additional interface entry that Expose makes.
    Register(Built<player_state::IInventoryManager>());

    Register(Built<player_state::IUnlimitedItemsService>());

    Register(Built<player_state::IRegenerationItemService>());

    Expose<device::push::IPushNotification>();

    Expose<liveops::IFeatureManager>();

    // The only object of this state that is created here and not taken from the build, since it
    // joins results of the content and analytics modules for the map.
    Register(New<map::MapAutomaticAssetBundleManager>(Built<content::IExistenceQuerier>(),
                                                      Built<content::IDownloadRequestFactory>(),
                                                      Built<analytics::IAnalytics>()));
}

void Boot::ManagerRegistration::InstallFacade()
{
    // Has to run before the first use of the facade. CreateLevelRush reads
    // RiroraVava::PlayerState, and the treasure hunt and the one life challenge read
    // RiroraVava::UserSettings while they are being created.
    RiroraVava::Initialize<RiroraVavaImplementation>();
}

void Boot::ManagerRegistration::CreateCoreManagers()
{
    // Kept because CreateTrackingAndCoinPacks comes back to this object to give it its event
    // logger.
    Keep(New<level::Analytics>(Built<analytics::IAnalytics>(), Built<level::IGateManager>(),
                               Built<analytics::IExternalAnalytics>()));

    // Registered and not just kept: RegisterFeatureHandlers fetches it from the repository for the
    // attachment claimer.
    Register(New<accounts::CloudSynchronizationHandler>(
        Built<accounts::ICloudSynchronizableDataDistributor>(), Built<accounts::ICloudSynchronizer>(),
        Built<IApplicationLifeCycleEvents>(), Built<accounts::IDeviceRegistrator>()));

    // The provider is made from the dereferenced configuration manager, so that build result must
    // exist; a null one could not be handled here.
    Register(New<analytics::AgeInfoManager>(Built<ui::UIViewManager>(), Built<analytics::IAnalytics>(),
                                            New<AgeInfoManagerProvider>(*Built<runtime::IConfigurationManager>())));

    Register(board_view::AudioManager::CreateInstance());

    // No later state asks for this handler. It is kept so that a reference to it remains after
    // this state returns.
    Keep(content::BuildAssetBundleHandler(Built<content::ILocalizationRuntime>(),
                                          *Built<content::IManagedAssetBundleManager>()));
}

// Creates the daily quests and the VIP manager first, because the notification manager takes both.
// Their references are held in locals, which spares a second lookup.
void Boot::ManagerRegistration::CreateMetaManagers()
{
    Register(events::LeaderboardManager::CreateInstance(Built<accounts::IAccount>(), Built<cloud::IRequestFactory>()));

    const auto dailyQuests = Register(meta::DailyQuestManager::CreateInstance(
        New<DailyQuestManagerProvider>(DailyQuestManagerProvider::Dependencies{
            Built<accounts::IAccount>(), Built<player_state::IUserSettings>(),
            Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<meta::DailyQuestConfig>(),
            Built<map::IMapPopupManager>(), Built<purchases::IShop>()}),
        Built<level::ILevelDatabaseCollection>()));

    const auto vip = Register(purchases::VipManager::CreateInstance(purchases::VipManager::Dependencies{
        Built<purchases::IFizzmereGameItemConsumer>(),
        Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<purchases::VipProgramConfig>(),
        Built<player_state::IUserSettings>(), Built<level::IMainProgression>(), Built<map::IMapPopupManager>()}));

    // Must have run before states 9, 10 and 12, which pass NotificationManager::Instance() to
    // their providers. Moving this below them would let them ask for an instance that has not been
    // created.
    Register(meta::NotificationManager::CreateInstance(Built<accounts::IAccount>(), dailyQuests, vip,
                                                       Built<device::local_notifications::IScheduler>()));

    Register(New<meta::BonusDropManager>(meta::BonusDropManager::Dependencies{
        Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<meta::BonusDropConfig>(),
        Built<player_state::IUserSettings>(), Built<player_state::IInventoryManager>(),
        Built<level::IMainProgression>()}));
}

void Boot::ManagerRegistration::CreateTrackingAndCoinPacks()
{
    Register(New<ads::AdFreePeriodEndManager>());

    Register(liveops::ab_tests::ShopCoinPacksSystemBuilder::Build(Built<liveops::ab_tests::IAbTestModel>()));

    // The logger is built two states after the analytics object that uses it, so it cannot be a
    // constructor argument there.
    Keep(level::BuildLevelTracking(Built<analytics::IAnalytics>(), Built<level::IGateManager>(),
                                   Built<level::IMainProgression>(), Built<liveops::IFeatureManager>()));
    // Joins the two through a setter. It needs both kept entries: the analytics from
    // CreateCoreManagers and the logger from the line above.
    Kept<level::Analytics>()->SetLevelEventLogger(Kept<level::LevelEventLogger>());
}

// Builds a chain in which each link takes the one before: the session controller and the
// configuration go into the provider, the provider into the manager, and the manager into the
// popups and the purchase listener.
void Boot::ManagerRegistration::CreatePiggyBank()
{
    namespace piggy = purchases::piggy_bank;
    // Registered on its own as well as passed to the provider, so that other code finds the same
    // controller the provider works with.
    const auto sessionController = Register(New<piggy::PiggyBankSessionController>());
    const auto config =
        Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<purchases::piggy_bank::PiggyBankConfig>();
    const auto provider = New<piggy::PiggyBankProvider>(piggy::PiggyBankProvider::Dependencies{
        Built<player_state::IShopManager>(), Built<purchases::iap::IProducts>(), Built<player_state::IUserSettings>(),
        config, Built<player_state::IInventoryManager>(), sessionController, Built<level::IMainProgression>()});
    const auto manager = Register(
        New<piggy::PiggyBankManager>(Built<level::IMainProgression>(), provider, Built<ui::UIViewManager>(),
                                     Built<purchases::iap::IPurchaseFlowFactory>(), Built<analytics::IAnalytics>()));
    const auto popups = Built<map::IMapPopupManager>();
    // Both popups get the same manager and therefore act on the same piggy bank.
    popups->RegisterPopupObject(New<piggy::PiggyBankTutorialPopup>(manager));
    popups->RegisterPopupObject(New<piggy::PiggyBankFreeOpenPopup>(manager));
    // This Register belongs to the purchase notifier, not to the repository helper above. The
    // listener wraps the manager, so it can only be added once the manager exists.
    Built<purchases::iap::IDeferredPurchaseNotifier>()->Register(New<piggy::PiggyBankDeferredPurchases>(manager));
}

// Sets up the manager, its views and its popups in one state. Unlike the events in the states that
// follow, the manager goes into the repository, and RegisterFeatureHandlers takes it from there.
void Boot::ManagerRegistration::InitializeLevelDash()
{
    const Ref<device::IGameSessionManager> sessions = Built<device::IGameSessionManager>();
    // One data provider serves both the manager and the view controller, so the two work from the
    // same configuration and progress.
    const auto data = New<LevelDashDataProvider>(
        Built<board::IGameEventManager>(), Built<level::IMainProgression>(),
        Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<events::LevelDashConfig>(),
        Built<player_state::IInventoryManager>());
    const Ref<events::LevelDashManager> manager =
        Register(New<events::LevelDashManager>(events::LevelDashManager::Dependencies{
            Built<liveops::IFeatureManager>(), data, Built<cloud::IRequestFactory>(), Built<accounts::IAccount>(),
            Built<analytics::IAnalytics>(), Built<player_state::IUserSettings>()}));
    const auto views = New<events::LevelDashViewController>(
        manager, data, New<LevelDashViewProvider>(Built<accounts::IAccount>(), Built<map::IUserImagesUpdater>()));
    const Ref<map::IMapPopupManager> popups = Built<map::IMapPopupManager>();
    // The popups are added once the manager and the views exist, since they take both. Only the
    // end popup needs the game sessions too.
    popups->RegisterPopupObject(New<events::LevelDashStartPopup>(manager, views));
    popups->RegisterPopupObject(New<events::LevelDashStartSessionPopup>(manager, views));
    popups->RegisterPopupObject(New<events::LevelDashEndPopup>(manager, views, sessions));
    popups->RegisterPopupObject(New<events::LevelDashPreviousEndPopup>(manager, views));
    Register(views);
}

// Needs the facade from state 3 and the notification manager from state 5. The result is only
// kept, and state 13 picks it up as a feature handler.
void Boot::ManagerRegistration::CreateLevelRush()
{
    // Fetched once and given to both the provider and the manager, so they share one
    // configuration.
    const auto config = Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<events::LevelRushConfig>();
    // The feature manager is cast from its interface because this constructor is given the
    // concrete class. The build result must therefore really be a FeatureManager, and the same
    // holds for the treasure hunt and the one life challenge.
    Keep(New<events::LevelRushManager>(Cast<liveops::FeatureManager>(Built<liveops::IFeatureManager>()),
                                       New<LevelRushManagerProvider>(Built<level::ILevelDatabaseCollection>(),
                                                                     Built<ui::UIViewManager>(),
                                                                     Built<player_state::IInventoryManager>(), config,
                                                                     meta::NotificationManager::Instance()),
                                       config, Built<player_state::IUserSettings>(), RiroraVava::PlayerState()));
}

// Follows the pattern of the level rush: a provider wraps the game's services, and the manager is
// kept until its handler is registered. The map streamers are passed in as well.
void Boot::ManagerRegistration::CreateTreasureHunt()
{
    Keep(New<events::TreasureHuntManager>(
        Cast<liveops::FeatureManager>(Built<liveops::IFeatureManager>()),
        New<TreasureHuntProvider>(
            Built<player_state::IInventoryManager>(), meta::NotificationManager::Instance(), Built<ui::UIViewManager>(),
            RiroraVava::UserSettings(),
            Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<events::TreasureHuntConfig>()),
        Built<level::ILevelDatabaseCollection>(), Built<map::IMapStreamerCollection>()));
}

// Takes the feature manager by interface, so no cast is needed here.
void Boot::ManagerRegistration::CreateStarTournament()
{
    // The two callbacks defer their work. The first holds a reference to the progression and reads
    // the farthest level when it is called: a player who moves from level 20 to 21 after loading
    // is seen at 21. The second captures nothing and asks the facade for the settings each time it
    // saves.
    Keep(New<events::StarTournamentManager>(events::StarTournamentManager::Dependencies{
        Built<liveops::IFeatureManager>(),
        New<StarTournamentProvider>(Built<board::IGameEventManager>(), Built<device::IGameSessionManager>(),
                                    Built<ui::UIViewManager>()),
        Built<cloud::IRequestFactory>(), Built<accounts::IAccount>(),
        Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<events::StarTournamentConfig>(),
        [progression = Built<level::IMainProgression>()] { return progression->GetFarthestUnlockedLevelHumanNumber(); },
        [] { RiroraVava::UserSettings()->SaveLocal(); }, Built<map::IMapPopupManager>()}));
}

// Reads the notification manager and the user settings while it is being created, so it depends on
// states 3 and 5 in the same way as the treasure hunt.
void Boot::ManagerRegistration::CreateOneLifeChallenge()
{
    Keep(New<events::OneLifeChallengeManager>(
        Cast<liveops::FeatureManager>(Built<liveops::IFeatureManager>()),
        New<OneLifeChallengeProvider>(
            Built<player_state::IInventoryManager>(), Built<ui::UIViewManager>(), meta::NotificationManager::Instance(),
            RiroraVava::UserSettings(),
            Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<events::OneLifeChallengeConfig>())));
}

// Gathers the handlers of the events created in states 8 to 12, adds hot streak and the surveys,
// and registers them together. An event whose manager is created but not added to this list does
// not get its handler registered here.
void Boot::ManagerRegistration::RegisterFeatureHandlers()
{
    // Created in this state, so the local is used for the list below. Its level callback reads the
    // progression at the time of the call, as the star tournament's does.
    const auto hotStreak =
        Keep(New<liveops::hot_streak::HotStreakManager>(liveops::hot_streak::HotStreakManager::Dependencies{
            Built<liveops::IFeatureManager>(),
            New<HotStreakProvider>(Built<ui::UIViewManager>(),
                                   Built<runtime::IConfigurationGetterFactory>()
                                       ->GetConfiguration<liveops::hot_streak::HotStreakConfig>()),
            Built<analytics::IAnalytics>(), Built<player_state::IUserSettings>(),
            [progression = Built<level::IMainProgression>()] {
                return progression->GetFarthestUnlockedLevelHumanNumber();
            },
            Built<map::IMapPopupManager>()}));

    // In this order, after the dummy handler and those that the modules registered as they were built.
    std::vector<Ref<liveops::IFeatureTypeHandler>> handlers;

    // Kept finds the managers by class, so the states that keep them must all have run. The order
    // of these calls fixes the order of the list, whatever the order in which the managers were
    // created.
    handlers.push_back(Kept<events::LevelRushManager>());

    handlers.push_back(Kept<events::TreasureHuntManager>());

    handlers.push_back(Kept<events::StarTournamentManager>());

    handlers.push_back(Kept<events::OneLifeChallengeManager>());

    handlers.push_back(hotStreak);

    // Comes from the repository because InitializeLevelDash registered it and did not keep it. It
    // was created first of these but stands sixth in the list.
    handlers.push_back(repository->Get<events::LevelDashManager>());

    // The claimer changes level progress and is given the synchronization handler that state 4
    // registered. The second argument tells the registry which kind of attachment it belongs to.
    Built<user_support::IAttachmentClaimerRegistry>()->RegisterClaimer(
        New<user_support::LevelProgressAttachmentClaimer>(Built<level::IMainProgression>(),
                                                          repository->Get<accounts::CloudSynchronizationHandler>()),
        New<user_support::LevelProgressAttachment>());

    // Created before the list is handed over, because the survey manager supplies handlers of its
    // own.
    const auto surveys =
        Register(New<liveops::surveys::SurveyManager>(Built<liveops::IFeatureManager>(), Built<map::IMapPopupManager>(),
                                                      New<SurveyManagerProvider>(), Built<analytics::IAnalytics>()));
    // Survey handlers go behind the six above: with two of them the list has eight entries, and
    // with none it stays at six.
    for (const Ref<liveops::IFeatureTypeHandler>& handler : surveys->GetSurveyHandlers())
        handlers.push_back(handler);

    // One call passes the whole list, so a new handler has to be added above this line.
    Built<liveops::IFeatureManager>()->RegisterFeatureHandlers(handlers);
}

// Creates the managers that the earlier states do not ask for. Within it, the order still counts
// where one manager is passed to the next, as with the tournaments and the Xperia club.
void Boot::ManagerRegistration::CreateRemainingManagers()
{
    Register(New<accounts::AccountViewControllerFactory>(
        New<accounts::UIManagerAccountViewFactory>(boot.GetBuildResult<ui::UIViewManager>()),
        Built<accounts::IAccount>(), Built<accounts::IAuthenticationControllerFactory>()));

    Register(New<meta::GameStatsManager>(Built<player_state::IUserSettings>()));

    Register(New<meta::SendLivesAtStartManager>(
        Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<meta::LivesConfig>()));

    Register(meta::LikeUsManager::CreateInstance(
        Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<accounts::SocialConfig>(),
        Built<purchases::IShop>(), Built<player_state::IUserSettings>()));

    Register(New<meta::ReviewManager>(Built<runtime::IConfigurationManager>(), Built<user_support::IUser>(),
                                      Built<user_support::ICloudRequestFactory>()));

    Register(New<meta::LiveVersionUpdateManager>());

    // Created ahead of the tournament manager, which takes it as an argument.
    const Ref<events::TournamentCloudManager> tournamentCloud =
        Register(New<events::TournamentCloudManager>(Built<accounts::IAccount>(), Built<cloud::IRequestFactory>()));
    const Ref<events::TournamentManager> tournaments = Register(events::TournamentManager::CreateInstance(
        New<TournamentUI>(), tournamentCloud, Built<level::ILevelDatabaseCollection>(),
        Built<map::IMapStreamerCollection>(), Built<player_state::ITimeTracker>(), Built<meta::ILivesManager>(),
        Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<events::TournamentConfig>(),
        Built<player_state::IRegenerationItemService>()));
    // The tournament manager is itself the popup object, so no separate popup class stands between
    // it and the map.
    Built<map::IMapPopupManager>()->RegisterPopupObject(tournaments);

    // The inner Register runs before the outer constructor, so the club manager is in the
    // repository by the time the popup manager is created. Lock turns the weak inventory instance
    // into a strong reference and gives null if that manager no longer exists.
    Register(New<map::XperiaGiftPopupManager>(
        Register(New<device::partner::XperiaGamesClubManager>()),
        New<XperiaClubProvider>(Built<ui::UIViewManager>(), player_state::InventoryManager::Instance().Lock())));

    // Register returns the manager, so the same object ends up both in the repository and among
    // the map popups.
    Built<map::IMapPopupManager>()->RegisterPopupObject(Register(New<BoosterManager>()));

    // The crash question is put to the reporter here, once, and the manager receives the answer
    // instead of the reporter.
    Register(meta::UserCareManager::CreateInstance(Built<player_state::IInventoryManager>(),
                                                   Built<crash::reporting::ICrashReporter>()->DidCrashInLastSession()));

    purchases::GameEconomySystemComposer(Built<purchases::IShop>());
}

// Does what should wait until the managers exist: it connects the achievements, updates the
// request switch, loads the portraits and signals the sync point.
void Boot::ManagerRegistration::Finish()
{
    // Depends on RegisterServices having exposed the achievements manager. From here on, a
    // completed achievement also reaches the helper.
    ManagerRepository::Get<meta::IAchievementsManager>()->OnAchievementCompleted.Subscribe(
        &meta::AchievementsHelper::HandleMissionComplete);

    // The pause callbacks in the initialization objects read this switch, so this line bears on
    // both web requests and bundle loading.
    RequestControl::IsRequestsBlocked += false;

    InitializeRandomPortraitsList();

    // Last on purpose: by now the other fourteen states and the lines above have run, so whatever
    // reacts to the sync point can use their managers. Work added to this state belongs before it.
    RiroraVavaImplementation::InvokeSyncPoint();
}

void Boot::ManagerRegistration::InitializeRandomPortraitsList()
{
    // Gives the names portrait-0, portrait-1 and portrait-2. The numbering starts at 0, so a
    // fourth portrait would have to be named portrait-3, with the count raised to 4.
    constexpr int portraitCount = 3;
    std::vector<Ref<Texture>> portraits;
    for (int i = 0; i < portraitCount; ++i)
        portraits.push_back(Resources::Load<Texture>(fmt::format("portrait-{}", i)));
    // The list is moved into the helper and must not be used here afterwards.
    runtime::RandomHelper::SetPortraitList(std::move(portraits));
}

} // namespace fizzmere::game

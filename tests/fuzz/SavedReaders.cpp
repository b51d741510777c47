// The readers of what the game keeps on the device between runs: the store's book and the purchases that wait for it,
// the events' states, the A/B tests, the support's backup status, the notifications, and the crash reporter's folder.
#include "cloud/request/RequestDecorators.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "device/local_notifications/NotificationRepository.h"
#include "device/local_notifications/PlatformAdapterAndroid.h"
#include "device/local_notifications/Scheduler.h"
#include "device/local_notifications/SchedulerAnalyticsDecorator.h"
#include "device/local_notifications/Settings.h"
#include "engine/Engine.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/time/Clock.h"
#include "events/leaderboards/LocalScore.h"
#include "events/level_dash/LevelDashManager.h"
#include "events/star_tournament/StarTournamentData.h"
#include "events/tournament/TournamentCloudManager.h"
#include "events/tournament/TournamentManager.h"
#include "foundation/fibers/FiberCtrl.h"
#include "level/data/LevelDatabaseCollection.h"
#include "liveops/ab_tests/AbTestListenerRegistry.h"
#include "liveops/ab_tests/AbTestModel.h"
#include "liveops/ab_tests/AbTestRequestMetaDataProviders.h"
#include "liveops/ab_tests/AnalyticsReporter.h"
#include "liveops/ab_tests/ChangeUtility.h"
#include "liveops/ab_tests/LevelRushRewardsTest.h"
#include "liveops/ab_tests/PersistableStateHandler.h"
#include "platform/crash_sdk/CrashSdk.h"
#include "platform/notifications/LocalNotificationService.h"
#include "platform/store/StoreStandIn.h"
#include "player_state/inventory/RegenerationItemService.h"
#include "player_state/settings/IUserSettings.h"
#include "player_state/settings/UserSettingsManager.h"
#include "purchases/core/AnalyticsReporter.h"
#include "purchases/core/GameItemsDistributor.h"
#include "purchases/core/IAPPurchasing.h"
#include "purchases/store/DeferredPurchases.h"
#include "purchases/store/PurchaseResults.h"
#include "runtime/configuration/ConfigurationFactory.h"
#include "runtime/configuration/ConfigurationLocator.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/tools/VelmoraDateTime.h"
#include "tests/fuzz/Readers.h"
#include "tests/support/FixedConfigGetter.h"
#include "tests/support/PlayerAccount.h"
#include "tests/support/RecordingAnalytics.h"
#include "user_support/game/BackupStatus.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>

namespace fizzmere::fuzz {

namespace {

/// The stand-in store's book, as the store reads it from its folder at the start.
void ReadStoreBook(std::span<const std::uint8_t> input)
{
    for (const platform::StoreStandIn::Transaction& transaction :
         platform::StoreStandIn::ReadBook(std::string(AsText(input)))
             .value_or(std::vector<platform::StoreStandIn::Transaction>()))
        (void)(transaction.token.size() + transaction.orderId.size() + transaction.productId.size());
}

/// The purchases that wait for the store: those asked for and not yet delivered, those delivered later, and the
/// products whose purchase is under way. Each purchase of the record is then delivered as a late success of the store.
void ReadPendingPurchases(std::span<const std::uint8_t> input)
{
    using namespace purchases;
    constexpr std::string_view domain = "VelmoraModules.Purchasing";
    StoreSigned(domain, "PendingIAPPurchasesV2", input);
    StoreSigned(domain, "CompletedIAPPurchasesV2", input);
    StoreSigned("VelmoraModules.InAppPurchase.Data", "CurrentActivePurchases", input);
    static const auto analytics = New<RecordingAnalytics>();
    Refusing([&] {
        const auto pending = New<PersistedPendingDeferredIapPurchases>(
            runtime::SignedRecord<SerializablePurchases>(domain, "PendingIAPPurchasesV2"));
        const auto completed = New<PersistedCompletedDeferredPurchases>(
            runtime::SignedRecord<SerializablePurchases>(domain, "CompletedIAPPurchasesV2"));
        const auto active = New<iap::ActivePurchases>(New<runtime::LocalStorageJSONObject<iap::CurrentActivePurchases>>(
            New<runtime::PlayerPrefsSignedString>("VelmoraModules.InAppPurchase.Data", "CurrentActivePurchases")));
        const auto deferred = New<DeferredIapPurchases>(
            pending, completed, New<GameItemsDistributor>(New<IGameItemConsumerRegistry>(), analytics),
            New<AnalyticsReporter>(analytics));
        for (const SerializablePurchase& purchase : completed->GetCompletedDeferredIapPurchases())
        {
            const iap::PurchaseEventData delivered{.productIdentifier = purchase.iapIdentifier,
                                                   .status = iap::PurchaseStatus::Succeeded};
            (void)active->HasActivePurchase(purchase.iapIdentifier);
            if (deferred->CanHandlePurchase(delivered))
                deferred->GivePurchaseRewards(delivered);
        }
        completed->RemoveAll();
    });
    analytics->events.clear();
}

/// The shipped configuration's section of that class.
template <class T>
runtime::ConfigSection<T> ShippedSection()
{
    static const runtime::ConfigurationTypeMap sections = runtime::ConfigurationFactory().GenerateInstances(
        *runtime::ForceLocalConfigurationLocator().GetConfigurationData());
    const auto found = sections.find(&TypeOf<T>());
    return found != sections.end() ? runtime::ConfigSection<T>(found->second, found->second->template TryGet<T>())
                                   : nullptr;
}

/// A player on the device "d1", whose rows the kept leaderboards may hold.
struct PlayerOnADevice : PlayerAccount
{
    std::optional<accounts::CloudDevice> GetCloudDevice() const override
    {
        return accounts::CloudDevice{.cloudId = "d1"};
    }
};

/// What the level dash sees of a player who has completed 20 of 100 levels, with the shipped prizes.
struct DashPlayer : events::ILevelDashDataProvider
{
    int FarthestCompletedLevelHumanNumber() const override { return 20; }
    int FarthestUnlockedLevelHumanNumber() const override { return 21; }
    int MaxAvailableLevelHumanNumber() const override { return 100; }
    runtime::ConfigSection<events::LevelDashConfig> Config() const override
    {
        return ShippedSection<events::LevelDashConfig>();
    }
    void ClaimReward(const std::optional<events::LevelDashConfig::Reward>&) override {}
    std::string GetTextForNotification(TimeSpan, const Ref<liveops::ActivatedFeatureInstanceData>&) override
    {
        return {};
    }
};

/// The tournament's screens and levels, which the stored state alone does not reach: no level, no notification.
struct NoTournamentScreens : events::TournamentManager::ITournamentUIProvider
{
    Routine ShowUnlockedMessage() override { co_return; }
    level::LevelProxy GetTournamentLevel(int, int) override { return {}; }
    void ScheduleNotificationWhenTournamentIsJoinable(DateTime) override {}
};

/// A map without downloaded level databases.
struct NoLevelDatabases : level::ILevelDatabaseCollection
{
    void RegisterLevelDatabaseListener(const map::MapIdentifier&) override {}
    void UpdateLevelDatabasesIfAvailable() override {}

private:
    Ref<level::LevelDatabase> GetCurrentDatabase(const map::MapIdentifier&) override { return nullptr; }
};

/// Takes the tournament's lives and lets none grow back.
struct NoRegeneration : player_state::IRegenerationItemService
{
    void Register(const std::string&, int, TimeSpan) override {}
    TimeSpan GetTimeLeft(const std::string&) const override { return {}; }
    void SetMaxItems(const std::string&, int) override {}
    int GetMaxItems(const std::string&) const override { return 0; }
    void OverrideDuration(const std::string&, int) override {}
};

/// The level dash's kept group, as its manager reads it at the start: ranked and paid as the map and its views ask,
/// then installed again as a status answer installs it.
void ReadLevelDashState(std::span<const std::uint8_t> input, const Ref<accounts::IAccount>& account)
{
    using namespace events;
    static const auto analytics = New<RecordingAnalytics>();
    static const auto settings = New<player_state::UserSettingsManager>();
    StoreSigned("", LevelDashManager::LevelDashLocalStatePersistableKey, input);
    Refusing([&] {
        const auto dash = New<LevelDashManager>(LevelDashManager::Dependencies{
            .dataProvider = New<DashPlayer>(), .account = account, .analytics = analytics, .settings = settings});
        for (const LevelDashEntry& entry : dash->GetAllOtherEntries())
        {
            (void)dash->GetRank(entry.deviceId, entry.userId);
            (void)dash->GetCloudUser(entry.userId);
        }
        (void)dash->GetMyReward();
        const LevelDashLocalPersistableState kept = dash->LocalState();
        dash->UpdateLocalPersistableState(kept.entries, kept.users, std::nullopt);
    });
    analytics->events.clear();
}

/// The classic tournament's state and its score that waits to be sent, as its two managers read them at the start:
/// the phase, the standings and the six dots that the map shows.
void ReadTournamentState(std::span<const std::uint8_t> input, const Ref<accounts::IAccount>& account)
{
    using namespace events;
    static const auto screens = New<NoTournamentScreens>();
    static const auto databases = New<NoLevelDatabases>();
    static const auto regeneration = New<NoRegeneration>();
    static const auto config = New<FixedConfigGetter<TournamentConfig>>(
        ShippedSection<TournamentConfig>() ? *ShippedSection<TournamentConfig>() : TournamentConfig());
    // A second of frames, in which the last input's end check runs once more and, its manager gone, ends.
    Engine::RunFrame(1);
    StoreSigned("", TournamentCloudManager::PrefsState, input);
    StoreSigned("", TournamentManager::PersistedUnsubmittedScoreKey, input);
    Refusing([&] {
        const Ref<TournamentManager> tournament =
            TournamentManager::CreateInstance(screens, New<TournamentCloudManager>(account, nullptr), databases,
                                              nullptr, nullptr, nullptr, config, regeneration);
        const TournamentCloudManager& cloud = tournament->Cloud();
        (void)(cloud.TournamentOpen() && cloud.TournamentActive() && cloud.IsTournamentResultReady() &&
               cloud.TournamentResultPreviouslyPresented());
        (void)cloud.TournamentType();
        (void)tournament->GetCurrentRank();
        for (int dot = 0; dot <= TournamentManager::LastDot; ++dot)
        {
            (void)tournament->GetStarsForDot(dot);
            for (const TournamentCloudManager::Score& row : cloud.GetSortedLeaderboardScores(dot))
                (void)(row.FirstName() + row.ToString());
        }
        (void)tournament->GetHighestUnlockedLevel();
        (void)tournament->FindNextPlayerToBeatInfo();
        if (const std::optional<TournamentManager::Prize> prize =
                tournament->GetPrizeForRankAndPosition(cloud.GetJoinedRank(), cloud.GetMyOverallScore().position))
            (void)prize->tier;
        (void)tournament->PersistedUnsubmittedScore();
    });
}

/// The tournaments' and races' states as the device keeps them, read as their managers read them at the start.
void ReadEventStates(std::span<const std::uint8_t> input)
{
    using namespace events;
    static const Ref<accounts::IAccount> account = New<PlayerOnADevice>();
    ReadTournamentState(input, account);
    ReadLevelDashState(input, account);

    StoreSigned("", StarTournamentLocalPersistedState::NetworkStateKey, input);
    Refusing([&] {
        const auto stored = New<StarTournamentLocalPersistedState>(New<PlayerAccount>());
        const StarTournamentLocalState& state = stored->LocalState();
        for (const StarTournamentEntry& entry : state.entries)
            (void)state.GetUser(entry.userId);
        stored->UpdateState(state.entries, state.users, std::nullopt);
        stored->SaveLocalState();
    });
}

/// The A/B tests' record on the device, as the tests' handler loads it at the start: the requests that carry the tests
/// read its lists, a listener of the game reads its active test's group, and the model activates what was received
/// and ends what was active, each change stored again. The next start must read back what was stored.
void ReadAbTestState(std::span<const std::uint8_t> input)
{
    using namespace liveops::ab_tests;
    static const auto analytics = New<RecordingAnalytics>();
    static const auto settings =
        New<player_state::UserSettingsGetter<ActiveTestsPersistableState>>(New<player_state::UserSettingsManager>());
    const auto record = [] {
        return runtime::SignedRecord<PersistableState>(Constants::PERSISTED_STATE_DOMAIN,
                                                       Constants::PERSISTED_STATE_KEY);
    };
    StoreSigned(Constants::PERSISTED_STATE_DOMAIN, Constants::PERSISTED_STATE_KEY, input);
    Refusing([&] {
        const auto state = New<PersistableStateHandler>(record(), settings);
        const auto decorators = New<cloud::RequestMetaDataDecoratorRegistry>();
        const auto serverTests = New<ActiveServerAbTestRequestMetaDataProvider>(state, *decorators);
        const auto allTests = New<ActiveAnyAbTestRequestMetaDataProvider>(state, *decorators);
        for (const std::string_view endpoint :
             {"/game/v1/configuration/get", "/game/v1/scheduled-features/get", "/game/v1/asset-bundles/get",
              "/game/v1/user-support-conversations/submit"})
            for (const Ref<cloud::IRequestMetaDataDecorator>& decorator : decorators->GetProviders(endpoint))
                (void)WriteJson(decorator->GetMetaDataValue(std::string(endpoint)));

        const auto model = New<AbTestModel>(state, nullptr, New<ChangeUtility>(),
                                            New<AnalyticsReporter>(analytics, New<AnalyticsEventFactory>()),
                                            New<AbTestListenerRegistry>());
        const Ref<LevelRushRewardsTestSystem> rush = LevelRushRewardsTestSystemBuilder::Build(model);
        (void)rush->listener->GetCustomRewards();
        for (const AbTest& test : state->GetReceivedTests())
            Refusing([&] { model->ActivateTest(test); });
        for (const AbTest& test : state->GetActiveTests())
            Refusing([&] { model->DeactivateTest(test); });
        for (const AbServerTest& test : state->GetReceivedAbServerTests())
            state->RemoveReceivedAbServerTest(test);
        for (const AbServerTest& test : state->GetReceivedAbServerTests())
            state->AddReceivedAbServerTest(test);

        const auto again = New<PersistableStateHandler>(record(), settings);
        if (again->GetActiveTests().size() != state->GetActiveTests().size() ||
            again->GetReceivedTests().size() != state->GetReceivedTests().size() ||
            again->GetReceivedAbServerTests().size() != state->GetReceivedAbServerTests().size())
            throw std::logic_error("the stored tests do not read back");
    });
    analytics->events.clear();
}

/// Tells the backend at once that it took the report.
struct AnsweringBackups : user_support::IBackupRequests
{
    Routine BackupApplied(Ref<user_support::Message>, std::function<void()> onSuccess, std::function<void()>) override
    {
        onSuccess();
        co_return;
    }
    Routine BackupDismissed(Ref<user_support::Message>, std::function<void()> onSuccess, std::function<void()>) override
    {
        onSuccess();
        co_return;
    }
};

/// How the last restore of a backup went, as the game records it before it quits: the next start reads it when the
/// boot completes, reports it and forgets it once the backend has taken the report.
void ReadBackupStatus(std::span<const std::uint8_t> input)
{
    using namespace user_support;
    static const auto analytics = New<RecordingAnalytics>();
    static const auto requests = New<AnsweringBackups>();
    StoreSigned("UserSupport", "BackupRestoreStatus", input);
    Refusing([&] {
        const auto lifeCycle = New<LifeCycle>();
        const auto logger =
            New<BackupStatusLogger>(BackupStatusLogger::CreateStorage(), requests, analytics, lifeCycle);
        if (const Ref<Message> message = logger->GetStoredStatus().Message; message && message->Backup)
            (void)message->Backup->GetPrettyFormattedDate();
        lifeCycle->BootWasCompleted();
        FiberCtrl::ForceUpdate();
    });
    analytics->events.clear();
}

/// The notifications: the game's reminders, its list of the phone's ids and its switch, wired as the game wires them;
/// the phone's own kept list; and each notification of that list, and the input as one's intent data, as the game
/// hears of it when the player taps it. What the phone holds is emptied after each input.
void ReadNotificationRecords(std::span<const std::uint8_t> input)
{
    using namespace device::local_notifications;
    using platform::LocalNotificationService;
    constexpr std::string_view domain = "LocalNotifications";
    StoreSigned(domain, "Notifications", input);
    StoreSigned(domain, "AndroidIds", input);
    StoreSigned(domain, "Enabled", input);
    static const auto analytics = New<RecordingAnalytics>();
    LocalNotificationService& phone = LocalNotificationService::Instance();
    Refusing([&] {
        const auto lifeCycle = New<LifeCycle>();
        const auto clock = New<runtime::VelmoraDateTime>();
        const auto adapter =
            New<PlatformAdapterAndroid>(runtime::SignedRecord<PersistentAndroidNotificationList>(domain, "AndroidIds"),
                                        clock, analytics, lifeCycle);
        const auto repository =
            New<NotificationRepository>(runtime::SignedRecord<NotificationList>(domain, "Notifications"), clock);
        const auto settings = New<Settings>(runtime::SignedRecord<PersistentSettings>(domain, "Enabled"));
        const auto scheduler =
            New<SchedulerAnalyticsDecorator>(New<Scheduler>(adapter, repository, settings), analytics);
        for (const Ref<Notification>& notification : NotificationList(repository->GetAll()))
        {
            (void)repository->GetById(notification->id.value_or(""));
            (void)repository->GetAllWithGroupId(notification->groupId);
        }
        scheduler->EnableNotifications();

        std::vector<platform::LocalNotificationRecord> tapped;
        for (const LocalNotificationService::Entry& entry :
             LocalNotificationService::ReadEntries(std::string(AsText(input))))
            tapped.push_back(entry.notification);
        tapped.push_back({.intentData = std::string(AsText(input))});
        for (platform::LocalNotificationRecord& notification : tapped)
        {
            const std::string id = LocalNotificationService::IdOf(notification);
            notification.fireTime = Clock::UtcNow();
            phone.SendNotification(std::move(notification), std::string(PlatformAdapterAndroid::CHANNEL_ID_DEFAULT));
            if (phone.Tap(id))
                lifeCycle->ApplicationWillEnterForeground.Raise();
        }
    });
    phone.CancelAllNotifications();
    analytics->events.clear();
}

/// The crash reporter's folder as a run leaves it for the next start: the session that it wrote and the properties
/// that outlive it, and, after a crash, its marker. An input of more than one line is the marker and then the rest;
/// one of a single line is the rest alone. The report that the start makes of them is read as it waits to be sent,
/// then dropped.
void ReadCrashReports(std::span<const std::uint8_t> input)
{
    platform::CrashSdk& reporter = platform::CrashSdk::Instance();
    static const std::filesystem::path folder = Folders::Data() / "crash-reports";
    const std::string_view text = AsText(input);
    const std::size_t split = std::min(text.find('\n'), text.size());
    Files::CreateFolder(folder);
    if (split < text.size())
        Files::Write(folder / "session.crashed", text.substr(0, split), Files::Durability::System);
    const std::string_view rest = split < text.size() ? text.substr(split + 1) : text;
    Files::Write(folder / "session.json", rest, Files::Durability::System);
    Files::Write(folder / "permanent.json", rest, Files::Durability::System);
    reporter.ReadLastRun(folder);
    (void)reporter.LastRunEndedInACrash();
    (void)reporter.SessionProperties();
    for (const platform::CrashReport& report : reporter.Reports())
        (void)(report.kind.size() + report.reason.size());
    reporter.ForgetCrash();
}

constexpr std::array readers{
    Reader{"store-book", ReadStoreBook},       Reader{"pending-purchases", ReadPendingPurchases},
    Reader{"event-states", ReadEventStates},   Reader{"notification-records", ReadNotificationRecords},
    Reader{"crash-reports", ReadCrashReports}, Reader{"ab-test-state", ReadAbTestState},
    Reader{"backup-status", ReadBackupStatus},
};

} // namespace

std::span<const Reader> SavedReaders()
{
    return readers;
}

} // namespace fizzmere::fuzz

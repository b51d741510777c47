// The readers of what the game keeps on the device between runs: the store's book and the purchases that wait for it,
// the events' states, the notifications, and the crash reporter's folder.
#include "core/Error.h"
#include "device/local_notifications/NotificationRepository.h"
#include "device/local_notifications/PlatformAdapterAndroid.h"
#include "device/local_notifications/Scheduler.h"
#include "device/local_notifications/SchedulerAnalyticsDecorator.h"
#include "device/local_notifications/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/time/Clock.h"
#include "events/leaderboards/LocalScore.h"
#include "events/level_dash/LevelDashData.h"
#include "events/star_tournament/StarTournamentData.h"
#include "events/tournament/TournamentCloudManager.h"
#include "platform/crash_sdk/CrashSdk.h"
#include "platform/notifications/LocalNotificationService.h"
#include "platform/store/StoreStandIn.h"
#include "purchases/core/AnalyticsReporter.h"
#include "purchases/core/GameItemsDistributor.h"
#include "purchases/core/IAPPurchasing.h"
#include "purchases/store/DeferredPurchases.h"
#include "purchases/store/PurchaseResults.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/tools/VelmoraDateTime.h"
#include "tests/fuzz/Readers.h"
#include "tests/support/PlayerAccount.h"
#include "tests/support/RecordingAnalytics.h"

#include <algorithm>
#include <array>
#include <filesystem>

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

/// The tournaments' and races' states as the device keeps them, read as their managers read them at the start.
void ReadEventStates(std::span<const std::uint8_t> input)
{
    using namespace events;
    const std::string text(AsText(input));
    Refusing([&] {
        if (const auto state = runtime::JsonSerializer::Decode<TournamentCloudManager::State>(text))
        {
            (void)(state->IsValid() && state->IsJoined() && state->IsFinalResult());
            (void)(state->UtcEndTime() < state->UtcCloseTime());
            (void)state->TournamentTypeOf();
            for (const TournamentEntry& entry : state->entries)
            {
                (void)state->GetUser(entry.userId);
                for (const auto& [leaderboard, score] : entry.scores)
                    (void)(score + state->GetScore(static_cast<int>(leaderboard.size()), entry.deviceId, entry.userId));
            }
        }
    });
    Refusing([&] { (void)runtime::JsonSerializer::Decode<LocalScore>(text); });
    Refusing([&] {
        if (const auto state = runtime::JsonSerializer::Decode<LevelDashLocalPersistableState>(text))
            for (const LevelDashEntry& entry : state->entries)
                (void)state->GetUser(entry.userId);
    });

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
    Reader{"crash-reports", ReadCrashReports},
};

} // namespace

std::span<const Reader> SavedReaders()
{
    return readers;
}

} // namespace fizzmere::fuzz

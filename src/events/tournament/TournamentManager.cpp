/*
 * Runs the player's side of the classic tournament: who may enter, tickets and lives, points and
 * stars per dot, and the dialogs from joining to the prize. What the backend knows is read from
 * TournamentCloudManager at each call, so answers follow its current state. StartFlow is the way
 * in: it refreshes the status, lets EndFlow settle a tournament that has ended, then offers a new
 * one. An unsubmitted score waits in the prefs, is sent by UpdateStatusOrShowDialog before the
 * status is loaded, and must be cleared once its tournament is over. CreateInstance has to run
 * before Instance gives a manager.
 */
#include "events/tournament/TournamentManager.h"

#include "board/session/GameEventManager.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "events/leaderboards/LocalScore.h"
#include "events/tournament/TournamentLevelDatabase.h"
#include "foundation/fibers/Fiber.h"
#include "game/boot/RiroraVava.h"
#include "level/data/LevelDatabaseCollection.h"
#include "map/streaming/MapStreamerCollection.h"
#include "meta/lives/ILivesManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/inventory/RegenerationItemService.h"
#include "player_state/settings/UserSettingsManager.h"
#include "runtime/configuration/ConfigGetter.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

#include <limits>

namespace fizzmere::events {

using player_state::InventoryItem;
using player_state::InventoryManager;

namespace {

Ref<TournamentManager>& TheInstance()
{
    // The Ref itself is never destroyed, so the manager it holds is not torn down among the other
    // statics at exit.
    static Ref<TournamentManager>& instance = *new Ref<TournamentManager>();
    return instance;
}

Ref<runtime::ILocalStorageString> StoredUnsubmittedScore()
{
    return New<runtime::PlayerPrefsSignedString>("", TournamentManager::PersistedUnsubmittedScoreKey);
}

int AmountOf(const std::string& item)
{
    // The inventory is held weakly; once it is gone, tickets and lives count as 0.
    const Ref<InventoryManager> inventory = InventoryManager::Instance().Lock();
    return inventory ? inventory->GetAmount(item) : 0;
}

/// The closing result of a dialog; 1, as the second button, while it has none.
int ResultOf(const Ref<Object>& view)
{
    return game::RiroraVava::DialogViews()->GetViewResult(view).GetOr(1);
}

// The texts are taken by value because the routine goes on after the caller's temporaries are
// gone. It ends only when the box has closed.
Routine ShowMessage(std::string title, std::string message, std::string button)
{
    const Ref<game::IDialogViewProvider> dialogs = game::RiroraVava::DialogViews();
    const Ref<Object> box = dialogs->ShowMessageBox(title, message, button, std::nullopt);
    co_yield dialogs->WaitForClosingView(box);
}

} // namespace

void TournamentManager::Describe(TypeBuilder<TournamentManager>& type)
{
    type.Name("TournamentManager");
}

void TournamentManager::RegisterTypes(TypeModule& module)
{
    module.Add<TournamentManager>();
    // Saved settings are read back by the JSON key. With another key an unlocked player would look
    // new, and ShowPopupMessage would give its tickets again.
    module.Add<PersistableState>("TournamentManager.PersistableState")
        .Implements<player_state::IPersistableState>()
        .Attributes(player_state::SettingsProviderAttribute{"tu", false})
        .Json("tu", &PersistableState::tournamentUnlocked);
}

void TournamentManager::PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState*)
{
    // The flag only ever rises: 1 here and 0 in the other copy stays 1, so a merge can't bring the
    // unlock popup back.
    tournamentUnlocked = std::max(tournamentUnlocked, newest.tournamentUnlocked);
}

Ref<TournamentManager> TournamentManager::CreateInstance(Ref<ITournamentUIProvider> uiProvider,
                                                         Ref<TournamentCloudManager> cloud,
                                                         Ref<level::ILevelDatabaseCollection> levelDatabases,
                                                         Ref<map::IMapStreamerCollection> mapStreamers,
                                                         Ref<player_state::ITimeTracker>,
                                                         Ref<meta::ILivesManager> livesManager,
                                                         Ref<runtime::IConfigGetter<TournamentConfig>> configGetter,
                                                         Ref<player_state::IRegenerationItemService> regeneration)
{
    // A second call replaces the shared manager; whoever still holds a Ref to the former one keeps
    // using that.
    TheInstance() = New<TournamentManager>(std::move(uiProvider), std::move(cloud), std::move(levelDatabases),
                                           std::move(mapStreamers), std::move(livesManager), std::move(configGetter),
                                           std::move(regeneration));
    return TheInstance();
}

Ref<TournamentManager> TournamentManager::Instance()
{
    return TheInstance();
}

TournamentManager::TournamentManager(Ref<ITournamentUIProvider> uiProvider, Ref<TournamentCloudManager> cloud,
                                     Ref<level::ILevelDatabaseCollection> levelDatabases,
                                     Ref<map::IMapStreamerCollection> mapStreamers,
                                     Ref<meta::ILivesManager> livesManager,
                                     Ref<runtime::IConfigGetter<TournamentConfig>> configGetter,
                                     Ref<player_state::IRegenerationItemService> regeneration)
    : cloud(std::move(cloud)),
      uiProvider(std::move(uiProvider)),
      regeneration(std::move(regeneration)),
      livesManager(std::move(livesManager)),
      configGetter(std::move(configGetter)),
      levelDatabases(std::move(levelDatabases))
{
    const TournamentConfig config = Config();
    // The parameters of the same names were moved from in the initializer list, so the members
    // must be reached through this.
    this->regeneration->Register(TournamentLifeItem, config.lifeRegenerationMaxCount,
                                 TimeSpan::FromSeconds(config.lifeRegenerationTime));
    this->levelDatabases->RegisterLevelDatabaseListener(map::MapIdentifier::Tournament);
    if (mapStreamers)
        mapStreamers->RegisterLevelDatabaseListener(map::MapIdentifier::Tournament);
}

TournamentConfig TournamentManager::Config() const
{
    // Without a section the defaults apply: every level requirement is 0, so Bronze, Silver and
    // Gold all pass the unlock test at any level number from 0 up.
    const auto section = configGetter->Get();
    return section ? *section : TournamentConfig();
}

Ref<TournamentLevelDatabase> TournamentManager::GetLevelDatabase() const
{
    return levelDatabases->GetLevelDatabase<TournamentLevelDatabase>(map::MapIdentifier::Tournament);
}

TournamentManager::PersistableState& TournamentManager::GetState() const
{
    // A reference into the settings, not a copy: a change counts at once, but reaches the disk
    // only with Save.
    return *player_state::UserSettingsManager::Get<PersistableState>();
}

void TournamentManager::Save() const
{
    game::RiroraVava::UserSettings()->SaveLocal();
}

int TournamentManager::LevelNrRequiredForTournament(TournamentRank rank) const
{
    const TournamentConfig config = Config();
    switch (rank)
    {
    case TournamentRank::Bronze: return config.levelNrRequiredForTournament;
    case TournamentRank::Silver: return config.levelNrRequiredForSilverTournament;
    case TournamentRank::Gold: return config.levelNrRequiredForGoldTournament;
    case TournamentRank::None: break;
    }
    // None gets a level number out of reach, so it doesn't pass as unlocked in ordinary play.
    return std::numeric_limits<int>::max();
}

bool TournamentManager::IsTournamentRankUnlocked(TournamentRank rank) const
{
    return game::RiroraVava::PlayerState()->FarthestUnlockedLevelHumanNumber() >= LevelNrRequiredForTournament(rank);
}

TournamentRank TournamentManager::GetCurrentRank() const
{
    return cloud->TournamentJoined() ? cloud->GetJoinedRank() : TournamentRank::None;
}

std::optional<InventoryItem> TournamentManager::TryGetInventoryItemForRank(TournamentRank rank)
{
    switch (rank)
    {
    case TournamentRank::Bronze: return InventoryItem::TicketBronze;
    case TournamentRank::Silver: return InventoryItem::TicketSilver;
    case TournamentRank::Gold: return InventoryItem::TicketGold;
    case TournamentRank::None: break;
    }
    // None has no ticket. GetTicketsForRank then gives 0, and adding or removing tickets does
    // nothing.
    return std::nullopt;
}

int TournamentManager::GetTicketsForRank(TournamentRank rank) const
{
    const std::optional<InventoryItem> ticket = TryGetInventoryItemForRank(rank);
    return ticket ? AmountOf(*ticket) : 0;
}

bool TournamentManager::HasTicketsForTournament(int neededAmount, TournamentRank rank) const
{
    return GetTicketsForRank(rank) >= neededAmount;
}

void TournamentManager::AddTicketsToUser(TournamentRank rank, int amount, const std::string& analyticsTag) const
{
    if (const std::optional<InventoryItem> ticket = TryGetInventoryItemForRank(rank))
        InventoryManager::Instance().Lock()->Add(*ticket, amount, analyticsTag);
}

void TournamentManager::RemoveTicketFromUser(int amount, TournamentRank rank, const std::string& analyticsTag) const
{
    if (const std::optional<InventoryItem> ticket = TryGetInventoryItemForRank(rank))
        InventoryManager::Instance().Lock()->Consume(*ticket, amount, analyticsTag);
}

TournamentRank TournamentManager::GetHighestAvailableTournament() const
{
    // Both passes go from the highest rank down. With Gold and Silver unlocked but a ticket only
    // for Silver, the first pass gives Silver; with no tickets at all, the second gives Gold.
    // Bronze is the answer even while it is still locked, so callers must check the unlock
    // themselves.
    constexpr std::array ranks{TournamentRank::Gold, TournamentRank::Silver, TournamentRank::Bronze};
    for (const TournamentRank rank : ranks)
        if (HasTicketsForTournament(1, rank) && IsTournamentRankUnlocked(rank))
            return rank;
    for (const TournamentRank rank : ranks)
        if (IsTournamentRankUnlocked(rank))
            return rank;
    return TournamentRank::Bronze;
}

int TournamentManager::Lives() const
{
    return AmountOf(TournamentLifeItem);
}

bool TournamentManager::HasUnlimitedLives() const
{
    // Without a lives manager lives are limited, and UseLife takes one each time.
    return livesManager && livesManager->HasUnlimitedLives();
}

void TournamentManager::UseLife() const
{
    if (!HasUnlimitedLives())
        InventoryManager::Instance().Lock()->Consume(TournamentLifeItem, 1, std::string("tournamentLevel"));
}

int TournamentManager::GetSecondsUntilLifeHasRegenerated() const
{
    // The fraction is cut off, so 0.9 seconds left already reads as 0.
    return static_cast<int>(regeneration->GetTimeLeft(TournamentLifeItem).TotalSeconds());
}

void TournamentManager::StartNewTournament(TournamentRank) const
{
    Save();
}

int TournamentManager::GetScoreForDot(int dot) const
{
    // The cloud gives a row of 0 points when the player has none, so an unplayed dot and a dot
    // scored 0 look the same here.
    return cloud->GetMyLeaderboardScore(dot).score;
}

int TournamentManager::GetStarsForDot(int dot) const
{
    const int score = GetScoreForDot(dot);
    const level::LevelProxy level = GetLevelFromDotId(dot);
    if (!level.IsValid())
        return 0;
    const std::vector<int> thresholds = level.StarThresholds();
    // A star for each threshold reached, in whatever order they are listed: 250 points against
    // 100, 200 and 300 give 2. A score equal to a threshold earns its star.
    return static_cast<int>(std::ranges::count_if(thresholds, [score](int threshold) { return score >= threshold; }));
}

int TournamentManager::GetHighestUnlockedLevel() const
{
    // The dots open one after the other, so the first without points is the furthest one open.
    // Points of 500, 300 and 0 on dots 0 to 2 give dot 2; when every dot has points, the last is
    // returned.
    for (int dot = 0; dot <= LastDot; ++dot)
        if (cloud->GetMyLeaderboardScore(dot).score == 0)
            return dot;
    return LastDot;
}

level::LevelProxy TournamentManager::GetLevelFromDotId(int dot) const
{
    // A dot outside the map is moved to the nearest end, so -3 becomes 0. The period is -1 while
    // the cloud has no valid state.
    return uiProvider->GetTournamentLevel(std::clamp(dot, 0, LastDot), cloud->PeriodId());
}

std::string TournamentManager::GetTotalScoreForTournament() const
{
    return L::FormatNumber(cloud->GetMyOverallScore().score);
}

std::optional<TournamentCloudManager::Score> TournamentManager::FindNextPlayerToBeatInfo() const
{
    const int mine = cloud->GetMyOverallScore().score;
    const std::vector<TournamentCloudManager::Score>& rows = cloud->SortedOverallScores();
    // The rows are sorted best first, so walking from the back finds the smallest total above the
    // player's. With rows of 900, 700 and 500 and 500 of their own, the player is shown the 700;
    // equal totals are passed over, and the leader gets nothing.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (row->score > mine)
            return *row;
    return std::nullopt;
}

std::optional<TournamentRankConfig> TournamentManager::GetRewardsForTournamentRank(TournamentRank rank) const
{
    const auto section = configGetter->Get();
    const TournamentRankConfig* config = section ? section->GetRankConfig(rank) : nullptr;
    // GetRankConfig points into the section, so the caller is given a copy that can outlive it.
    return config ? std::optional(*config) : std::nullopt;
}

std::optional<TournamentManager::Prize> TournamentManager::GetPrizeForRankAndPosition(TournamentRank rank,
                                                                                      int position) const
{
    const std::optional<TournamentRankConfig> config = GetRewardsForTournamentRank(rank);
    if (!config)
        return std::nullopt;
    std::optional<Prize> found;
    // The last tier that starts at or before the position wins, which relies on the prizes being
    // sorted by ascending rankFrom. With tiers starting at 1, 2 and 4, position 3 gets the second
    // tier, returned as index 1. A position before the first start gets no prize.
    for (std::size_t tier = 0; tier < config->prizes.size(); ++tier)
        if (config->prizes[tier].rankFrom <= position)
            found = Prize{config->prizes[tier], static_cast<int>(tier)};
    return found;
}

bool TournamentManager::TryClaimRewardAndAddToInventory(std::optional<Prize>& prize)
{
    // Cleared first, so that a caller's old prize can't be taken for this one when the claim is
    // refused.
    prize.reset();
    if (cloud->TournamentResultPreviouslyPresented())
        return false;

    // The rank has to be read before cloud->Reset below, after which GetCurrentRank gives None.
    const TournamentRank rank = GetCurrentRank();
    const TournamentCloudManager::Score mine = cloud->GetMyOverallScore();
    // Raised while the cloud still holds the tournament, so that listeners can ask this manager
    // about it.
    if (const Ref<board::GameEventManager> events = board::GameEventManager::Instance())
        events->Emit(board::GameEventType::TournamentEnded, Any(Ref<TournamentManager>(this)), static_cast<int>(rank));

    prize = GetPrizeForRankAndPosition(rank, mine.position);
    // A position without a prize is still a successful claim: nothing is added, but the tournament
    // is closed all the same and the result is true.
    if (prize)
        for (const player_state::ItemAmount& item : prize->prize.rewards)
            InventoryManager::Instance().Lock()->Add(item.itemId, item.amount, std::string("tournamentReward"));

    // The pending score belongs to the tournament being closed. Left in place, it would be
    // submitted at the next status refresh.
    SetPersistedUnsubmittedScore(std::nullopt);
    Save();
    cloud->Reset();
    // Last, so that listeners find the tournament already forgotten.
    WasReset.Raise();
    return true;
}

std::string TournamentManager::GetTimeRemainingForTournamentAsString() const
{
    TimeSpan left;
    // Outside an active tournament the span stays zero and the text is 00:00:00. The maximum keeps
    // it from turning negative if the end passes between the check and the clock reading.
    if (cloud->TournamentActive())
        left = std::max(TimeSpan(), cloud->TournamentUtcEndTime() - Clock::UtcNow());
    // From one day up only whole days are shown, so 2 days and 23 hours read as 2 days. Below
    // that, 3 hours, 4 minutes and 5 seconds give 03:04:05.
    if (left.Days() >= 1)
        return left.Days() == 1 ? L::Get("1 day") : Format(L::Get("{0} days"), left.Days());
    return fmt::format("{:02}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds());
}

void TournamentManager::NotifyUserWhenTournamentIsJoinable()
{
    uiProvider->ScheduleNotificationWhenTournamentIsJoinable(cloud->TournamentUtcEndTime().ToLocalTime());
    notifyWhenJoinable = true;
}

std::optional<LocalScore> TournamentManager::PersistedUnsubmittedScore() const
{
    return runtime::LoadStoredRecord<LocalScore>(*StoredUnsubmittedScore());
}

void TournamentManager::SetPersistedUnsubmittedScore(const std::optional<LocalScore>& score) const
{
    StoredUnsubmittedScore()->Save(score ? runtime::JsonSerializer::Encode(*score) : std::string());
}

void TournamentManager::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    if (ShouldShowPopup())
        popupFlow.AddPopup(ShowPopupMessage());
}

bool TournamentManager::ShouldShowPopup() const
{
    // Bronze has the entry requirement of the tournament as a whole. The stored flag limits the
    // popup, and the tickets that come with it, to one time.
    return IsTournamentRankUnlocked(TournamentRank::Bronze) && !GetPersistedTournamentUnlocked();
}

bool TournamentManager::GetPersistedTournamentUnlocked() const
{
    return GetState().tournamentUnlocked > 0;
}

void TournamentManager::SetPersistedTournamentUnlocked() const
{
    GetState().tournamentUnlocked = 1;
    Save();
}

Routine TournamentManager::ShowPopupMessage()
{
    // The 3 tickets and the flag are settled before the message opens, so quitting while it shows
    // neither loses the tickets nor earns them twice.
    AddTicketsToUser(TournamentRank::Bronze, 3, "tournamentsUnlocked");
    SetPersistedTournamentUnlocked();
    co_yield uiProvider->ShowUnlockedMessage();
}

// Repeats until there is a valid state or the player gives up, and calls didSucceed exactly once,
// just before it ends. A joined player with no pending score needs no call to the backend here.
Routine TournamentManager::UpdateStatusOrShowDialog(SucceededCallback didSucceed)
{
    const Ref<game::IDialogViewProvider> dialogs = game::RiroraVava::DialogViews();
    while (true)
    {
        // A new holder for each attempt, so that an earlier failure doesn't spoil a retry. The
        // callback shares it, because the answer arrives while this routine is suspended.
        auto error = New<EnumeratorResult<std::optional<std::string>>>();
        const auto remember = [error](const std::optional<std::string>& failure) { error->value = failure; };

        // The pending score goes first. If sending it fails, the status isn't loaded, and the
        // score stays stored for the next attempt.
        if (const std::optional<LocalScore> pending = PersistedUnsubmittedScore())
        {
            const Ref<Object> progress = dialogs->ShowProgressView(L::Get("Submitting Score.."));
            co_yield cloud->SubmitScore(pending->leaderboard, pending->score, remember);
            dialogs->CloseView(progress);
        }
        if (!cloud->TournamentJoined() && !error->value)
        {
            const Ref<Object> progress = dialogs->ShowProgressView(L::Get("Loading Tournament.."));
            co_yield cloud->UpdateStatus(remember);
            dialogs->CloseView(progress);
        }
        if (!error->value && cloud->TournamentValid())
        {
            // The score was accepted or wasn't better than the one the backend holds, so it
            // needn't be sent again.
            SetPersistedUnsubmittedScore(std::nullopt);
            didSucceed(true);
            co_return;
        }

        const Ref<Object> retry = dialogs->ShowMessageBox(
            "Tournament", "Could not get tournament data. Try again or come back later", "Try again", "Quit");
        co_yield dialogs->WaitForClosingView(retry);
        // Button 0 is the retry. ResultOf gives 1 for a box closed without a result, which
        // therefore counts as quitting.
        if (ResultOf(retry) != 0)
        {
            didSucceed(false);
            co_return;
        }
    }
}

Routine TournamentManager::TryJoin(TournamentRank rank, TicketShop showTicketShopIfNoTicket, SucceededCallback whenDone)
{
    if (!HasTicketsForTournament(1, rank))
    {
        if (showTicketShopIfNoTicket)
            co_yield showTicketShopIfNoTicket(rank);
        // Counted again, because the shop may have closed without a purchase. The routine then
        // ends without calling whenDone.
        if (!HasTicketsForTournament(1, rank))
            co_return;
    }

    const Ref<game::IDialogViewProvider> dialogs = game::RiroraVava::DialogViews();
    auto error = New<EnumeratorResult<std::optional<std::string>>>();
    const Ref<Object> progress = dialogs->ShowProgressView(L::Get("Joining Tournament"));
    // The cast holds only while TournamentType and TournamentRank number Bronze, Silver and Gold
    // alike.
    co_yield cloud->Join(static_cast<TournamentCloudManager::Type>(rank),
                         [error](const std::optional<std::string>& failure) { error->value = failure; });
    dialogs->CloseView(progress);
    // Waits until the progress view is really gone before another dialog may open.
    co_yield dialogs->WaitForClosingView(progress);

    if (error->value)
    {
        co_yield ShowMessage(L::Get("Unable to join"),
                             L::Get("It was not possible to join the tournament right now. Please try again later."),
                             L::Get("Ok"));
        whenDone(false);
        co_return;
    }
    StartNewTournament(rank);
    // The ticket is taken only once the backend has accepted the join, so a failed attempt costs
    // nothing.
    RemoveTicketFromUser(1, rank, "JoinTournament" + std::string(RankName(rank)));
    whenDone(true);
}

// Calls didSucceed once on every path; true means the player is in a tournament at the end.
Routine TournamentManager::StartFlow(Ref<IFlowProvider> flowProvider, SucceededCallback didSucceed)
{
    auto refreshed = New<EnumeratorResult<bool>>();
    const auto remember = [refreshed](bool succeeded) { refreshed->value = succeeded; };
    co_yield UpdateStatusOrShowDialog(remember);
    if (!refreshed->value)
    {
        didSucceed(false);
        co_return;
    }
    if (cloud->TournamentJoined() && cloud->TournamentEnded())
    {
        // An ended tournament has to be settled first, because joining is refused while the cloud
        // still holds one.
        co_yield EndFlow(flowProvider);
        // Claiming the result resets the cloud's state, so the status is loaded again to learn the
        // current period before joining is offered.
        co_yield UpdateStatusOrShowDialog(remember);
        if (!refreshed->value)
        {
            didSucceed(false);
            co_return;
        }
    }
    if (cloud->TournamentJoined())
    {
        didSucceed(true);
        co_return;
    }
    co_yield flowProvider->JoinNewTournament();
    // The cloud's state decides, not the dialog: a player who closed it without joining counts as
    // not succeeded.
    didSucceed(cloud->TournamentJoined());
}

// Settles the tournament in order: get the final result, show the end, then pay out or explain why
// not. The cloud is reset only in the last step, so leaving earlier keeps the tournament for
// another try.
Routine TournamentManager::EndFlow(Ref<IFlowProvider> flowProvider)
{
    const Ref<game::IDialogViewProvider> dialogs = game::RiroraVava::DialogViews();
    if (!cloud->IsTournamentResultReady())
    {
        // Ended by the device's clock but without the final result yet, so the backend is asked
        // for it. A failed request changes nothing, and the checks below see the old state.
        if (cloud->TournamentEnded())
        {
            const Ref<Object> progress = dialogs->ShowProgressView(L::Get("Ending Tournament"));
            co_yield cloud->Update();
            dialogs->CloseView(progress);
        }
        if (!cloud->TournamentValid())
            co_return;
        // A final result proves the end, also in the very moment it came, when its end time is no earlier than now.
        if (!cloud->TournamentEnded() && !cloud->IsTournamentResultReady())
        {
            // Reached when the device's clock still puts the end ahead, for instance after it was
            // set back. Nothing is claimed or reset.
            co_yield ShowMessage(L::Get("Unexpected Time Travelling"),
                                 L::Get("Sorry, it looks like the time has jumped and the tournament had not actually "
                                        "ended!"),
                                 L::Get("Ok"));
            co_return;
        }
    }

    co_yield flowProvider->ShowTournamentEnded();
    // The result could not be fetched. The end has been shown, but the claim has to wait until a
    // later run brings the result.
    if (!cloud->IsTournamentResultReady())
        co_return;

    std::optional<Prize> prize;
    // False comes only from a result presented before; a place without a prize gives true and
    // leaves prize empty, so no reward is shown.
    if (TryClaimRewardAndAddToInventory(prize))
    {
        if (prize)
            co_yield flowProvider->ShowReward(prize->prize, prize->tier);
        co_return;
    }

    // Presented before, here or on another device: the prize went there, and this device starts afresh.
    co_yield ShowMessage(L::Get("Sorry"), L::Get("You have already claimed the reward on another device."),
                         L::Get("OK"));
    // The pending score goes with the old tournament here too, or it would be sent at the next
    // refresh.
    SetPersistedUnsubmittedScore(std::nullopt);
    cloud->Reset();
}

} // namespace fizzmere::events

/*
 * Drives a chain of daily quests on top of the persisted state that the host interface supplies.
 * Submitting or skipping a quest stores a pending reward, which ConsumePendingRewardCr later turns
 * into a completed entry and a grant. Completions grow from the front of the path and misses
 * shorten it from the back; the quests between are still open. Checkin attaches a view's delegate,
 * settles the pending reward and the missed days and then shows friends' progress. Checkout
 * detaches the delegate and makes the sync that SaveState has put off.
 */
#include "meta/daily_quests/DailyQuestManager.h"

#include "accounts/user/CloudUser.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "level/data/LevelDatabaseCollection.h"
#include "meta/daily_quests/DailyQuestConsoleCommands.h"
#include "meta/daily_quests/DailyQuestLevelDatabase.h"
#include "ui/input/UICamera.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace fizzmere::meta {

namespace {

Ref<DailyQuestManager>& TheInstance()
{
    // The holder is allocated once and never deleted, so no static destructor tears the manager
    // down at program exit.
    static auto& instance = *new Ref<DailyQuestManager>;
    return instance;
}

std::string HoursMinutesSeconds(std::int64_t seconds)
{
    // 3725 seconds give "1:02:05". Hours are not padded and do not wrap into days, so 90000
    // seconds give "25:00:00".
    return fmt::format("{0}:{1:02}:{2:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

const char* TrueOrFalse(bool value)
{
    return value ? "True" : "False";
}

} // namespace

void DailyQuestManager::RegisterTypes(TypeModule& module)
{
    DailyQuestConfig::RegisterTypes(module);
    RegisterDailyQuestStateTypes(module);
    module.Add<DailyQuestManager>("DailyQuestManager");
    module.Add<DailyQuestLevelDatabase>();
    module.Add<DailyQuestConsoleCommands>();
}

Ref<DailyQuestManager> DailyQuestManager::CreateInstance(Ref<IDailyQuestManagerInterface> host,
                                                         Ref<level::ILevelDatabaseCollection> levelDatabaseCollection)
{
    // Later calls return the existing manager and ignore their arguments. The instance is stored
    // before Initialize runs, so Instance() already finds it from there.
    if (!TheInstance())
    {
        TheInstance() = New<DailyQuestManager>(std::move(host), std::move(levelDatabaseCollection));
        TheInstance()->Initialize();
    }
    return TheInstance();
}

Ref<DailyQuestManager> DailyQuestManager::Instance()
{
    return TheInstance();
}

DailyQuestManager::DailyQuestManager(Ref<IDailyQuestManagerInterface> host,
                                     Ref<level::ILevelDatabaseCollection> levelDatabaseCollection)
    : managerInterface(std::move(host)), levelDatabaseCollection(std::move(levelDatabaseCollection))
{}

DailyQuestManager::~DailyQuestManager() = default;

// Hands the host a counted reference to this object, so it runs after CreateInstance holds one
// rather than in the constructor.
void DailyQuestManager::Initialize()
{
    managerInterface->RegisterUnlockPopup(Ref<DailyQuestManager>(this));
    if (levelDatabaseCollection)
        levelDatabaseCollection->RegisterLevelDatabaseListener(map::MapIdentifier::Daily);
    if (PersistableState::UpdateStructureToLatestVersionIfNeeded(*State()))
        SaveState();
}

Ref<DailyQuestManager::PersistableState> DailyQuestManager::State() const
{
    return managerInterface->GetPersistableState();
}

runtime::ConfigSection<DailyQuestConfig> DailyQuestManager::Config() const
{
    if (auto config = managerInterface->Config())
        return config;
    // Stands in while the host has no configuration. Its inUse is false, so IsChallengeAvailable
    // says no, and callers can dereference the result without a null test.
    return std::make_shared<const DailyQuestConfig>();
}

int DailyQuestManager::MaxDailyQuests() const
{
    return static_cast<int>(DailyQuestInfos().size());
}

std::vector<DailyQuestInfo> DailyQuestManager::DailyQuestInfos() const
{
    return managerInterface->DayItems();
}

int DailyQuestManager::CurrentQuestIndex() const
{
    // The count of completions doubles as the index of the next quest: after 3 completions it is
    // 3, the fourth quest. It moves only when a pending reward is consumed, not when the quest is
    // won.
    return static_cast<int>(State()->completedQuests.size());
}

int DailyQuestManager::FurthestAvailableQuestIndex() const
{
    // Misses take quests from the end of the path: with 7 quests and 2 missed, the last open index
    // is 4. With all 7 missed it is -1.
    return MaxDailyQuests() - State()->missedQuestCount - 1;
}

bool DailyQuestManager::HasPendingReward() const
{
    return State()->pendingReward.has_value();
}

bool DailyQuestManager::HasQuestCooldown() const
{
    // A stored end that has passed counts as no cooldown, so it need not be cleared first. The
    // seconds are truncated, so less than one second left also counts as over.
    return State()->questCooldownEndDateString && GetSecondsLeftInCooldown() > 0;
}

bool DailyQuestManager::IsChallengeAvailable() const
{
    const auto config = Config();
    return config->inUse && managerInterface->FarthestUnlockedLevelHumanNumber() >= config->levelRequiredForDailyQuests;
}

int DailyQuestManager::DaysLeftInChallenge() const
{
    const auto state = State();
    if (!state->challengeStartDateString)
        return 0;
    // Whole days are counted: with 7 quests, a start 2.5 days ago leaves 5. Through the absolute
    // value, a start date ahead of the clock shortens the challenge in the same way.
    const auto days = static_cast<std::int64_t>((Clock::Now() - state->ChallengeStartDate()).TotalDays());
    return MaxDailyQuests() - static_cast<int>(std::llabs(days));
}

DateTime DailyQuestManager::CurrentQuestExpiryEnd() const
{
    return State()->QuestTimerEnd();
}

int DailyQuestManager::UnrecordedMissedQuests() const
{
    // Nothing is missed until the timer has run out. One hour overdue gives 1, and 25 hours give
    // 25 / 24, rounded up to 2.
    const TimeSpan overdue = Clock::Now() - State()->QuestTimerEnd();
    if (overdue.Ticks() <= 0)
        return 0;
    // Every day begun counts; the single-precision division keeps the rounding of stored states as it always was.
    return static_cast<int>(std::ceil(static_cast<float>(overdue.TotalHours()) / 24.0F));
}

level::LevelProxy DailyQuestManager::CurrentQuestLevel() const
{
    if (!levelDatabaseCollection)
        return level::LevelProxy::Invalid;
    const Ref<DailyQuestLevelDatabase> database =
        levelDatabaseCollection->GetLevelDatabase<DailyQuestLevelDatabase>(map::MapIdentifier::Daily);
    // GetLevel takes the index as it comes, so it is validated here, and callers receive Invalid
    // instead.
    if (!database || !database->ValidateLevelIndex(CurrentQuestIndex()))
        return level::LevelProxy::Invalid;
    return database->GetLevel(CurrentQuestIndex());
}

Routine DailyQuestManager::Checkin(Ref<IUpdateDelegate> delegate)
{
    updateDelegate = std::move(delegate);
    // Does nothing when no challenge is available; the steps below then still run on the state as
    // it is.
    if (!State()->IsChallengeRunning())
        StartChallenge();
    // Gives the view a first snapshot to draw before the steps below start to change it.
    RequestCurrentState();

    if (State()->giveHeadStart)
    {
        co_yield RunHeadStartFlow();
        // Cleared only after the flow has ended. A flow that is cut short leaves the flag set, and
        // the next run goes on from the completed count.
        State()->giveHeadStart = false;
        SaveState();
    }
    // The claim comes before the misses because it moves the current index. With 7 quests, 3
    // completed, one pending and none missed, 4 would still look open, but after the claim only 3
    // do.
    co_yield ClaimPendingRewardAndRenewExpired();
    co_yield RecordMissedQuests();
    if (updateDelegate)
        co_yield updateDelegate->OnFriendProgression(GetFriendProgressionStates());
    // Must follow the comparison above: marking first would make the recorded numbers equal the
    // current ones and leave no progress to show.
    MarkLastKnownFriendsProgress();
}

Routine DailyQuestManager::RecordMissedQuests()
{
    // A stored timer far in the past, or missing, would count more days than the path has: only the quests still
    // open can be missed.
    const int open = std::max(0, FurthestAvailableQuestIndex() + 1 - CurrentQuestIndex());
    // With 7 quests, 5 completed and none missed, 2 are open, so a timer ten days overdue records
    // 2 misses.
    const int missed = std::min(UnrecordedMissedQuests(), open);
    if (missed <= 0)
        co_return;
    // The delegate is told before the count changes, so the index it receives is the last open
    // quest before these misses.
    if (updateDelegate)
        co_yield updateDelegate->OnMissedQuests(missed, FurthestAvailableQuestIndex());

    const auto state = State();
    state->missedQuestCount += missed;
    const std::string now = DailyQuestDates::Format(Clock::Now());
    for (int i = 0; i < missed; ++i)
        state->missedQuests.emplace_back(now, false, false);
    state->ResetDailyQuestCooldowns();
    SaveState();

    if (state->HasChallengeExpired())
    {
        // The view hears of the expiry while the old challenge's state is still in place;
        // ResetChallenge replaces it next.
        if (updateDelegate)
            co_yield updateDelegate->OnChallengeExpired();
        ResetChallenge();
        RequestCurrentState();
    }
}

void DailyQuestManager::Checkout()
{
    updateDelegate = nullptr;
    // The saves of a visit wrote local settings and set this flag, so one sync here covers them
    // all.
    if (needSync)
    {
        needSync = false;
        managerInterface->SyncUserSettings();
    }
}

void DailyQuestManager::RequestCurrentState()
{
    if (updateDelegate)
        updateDelegate->OnStateUpdated(GetCurrentChallengeState());
}

DailyQuestChallengeState DailyQuestManager::GetCurrentChallengeState() const
{
    DailyQuestChallengeState snapshot{.daysLeftInChallenge = DaysLeftInChallenge(),
                                      .hasPendingReward = HasPendingReward(),
                                      .hasQuestCooldown = HasQuestCooldown(),
                                      .currentQuestIndex = CurrentQuestIndex(),
                                      .questStates = {},
                                      .friendProgress = GetLastKnownFriendsProgress()};
    const int count = MaxDailyQuests();
    snapshot.questStates.reserve(count);
    for (int i = 0; i < count; ++i)
        snapshot.questStates.push_back(GetQuestStateForIndex(i));
    return snapshot;
}

DailyQuestManager::QuestState DailyQuestManager::GetQuestStateForIndex(int index) const
{
    // With 7 quests, 2 completed and 1 missed, indices 0 and 1 are completed, 2 to 5 incomplete
    // and 6 missed. Completed is tested first and so wins if the two counts overlap.
    if (index < CurrentQuestIndex())
        return QuestState::Completed;
    if (index < MaxDailyQuests() - State()->missedQuestCount)
        return QuestState::Incomplete;
    return QuestState::Missed;
}

std::optional<DailyQuestInfo> DailyQuestManager::GetQuestInfo(int index) const
{
    const std::vector<DailyQuestInfo> quests = DailyQuestInfos();
    // A stored index can lie outside the path when the configuration has become shorter, so
    // callers must handle an empty result.
    if (index < 0 || index >= std::ssize(quests))
        return std::nullopt;
    return quests[index];
}

Routine DailyQuestManager::ConsumePendingRewardCr()
{
    const auto state = State();
    if (!state->pendingReward)
        co_return;
    // A copy, because the claim clears the stored reward and also compares it with this one.
    const PendingReward pending = *state->pendingReward;
    const int completed = static_cast<int>(state->completedQuests.size());
    // Counts the completion about to be recorded: with 7 quests, 2 missed and 4 completed, 4 + 1
    // reaches 5 and this is the last. The length comes from the state, not from the present
    // configuration.
    const bool isLastReward = completed + 1 >= state->maxDailyQuests - state->missedQuestCount;
    const std::optional<DailyQuestInfo> info = GetQuestInfo(pending.questIndex);

    // Shared by the view's step and the fallback below, so that whichever runs first grants, and the other does
    // nothing. Recording, granting and saving happen in one step: a game that stops before it still has the reward
    // pending, and one that stops after has both the items and the completion.
    const auto done = std::make_shared<bool>(false);
    // Captured by the action, so the manager lives as long as a view holds on to it.
    const Ref<DailyQuestManager> self(this);
    ClaimAction claim = [self, done, pending, info](const std::string& sourceCategory, const std::string& location) {
        if (*done)
            return;
        *done = true;
        const auto current = self->State();
        // The view may call the action much later. If the pending reward has been consumed or
        // replaced meanwhile, nothing is granted.
        if (!current->pendingReward || !(*current->pendingReward == pending))
            return;
        // The new entry is not in the list yet, hence the + 1.
        self->managerInterface->SavePublicCompletedQuestIndex(static_cast<int>(current->completedQuests.size()) + 1);
        current->completedQuests.emplace_back(DailyQuestDates::Format(Clock::Now()), pending.skipped, true);
        current->pendingReward.reset();
        if (info && !info->rewards.empty())
            self->managerInterface->GiveRewards(info->rewards, sourceCategory, location);
        self->SaveState();
        self->OnPendingRewardConsumed.Raise();
    };

    // A pending reward outside the configured quests is cleared without a grant.
    if (info && updateDelegate)
        co_yield updateDelegate->OnConsumeReward(pending.questIndex, *info, isLastReward, claim);
    // Does the whole claim when there is no view or the view did not call the action; otherwise it
    // returns at once.
    claim("DailyReward", info ? info->title : std::string());
}

bool DailyQuestManager::ManualConsumePendingReward(std::function<void()> onEnd)
{
    // On false no fiber starts and onEnd is not called. On true onEnd runs when the fiber exits.
    if (!HasPendingReward())
        return false;
    FiberCtrl::Pool().Run(ManualConsumePendingRewardCr(std::move(onEnd)));
    return true;
}

Routine DailyQuestManager::ManualConsumePendingRewardCr(std::function<void()> onEnd)
{
    ui::UICamera::DisableInput();
    // Input is back on before the callback runs, so the callback may rely on it.
    co_yield Fiber::OnExit{[onEnd] {
        ui::UICamera::EnableInput();
        if (onEnd)
            onEnd();
    }};
    co_yield ClaimPendingRewardAndRenewExpired();
}

Routine DailyQuestManager::ClaimPendingRewardAndRenewExpired()
{
    if (HasPendingReward())
        co_yield ConsumePendingRewardCr();
    // Tested after the claim, so that the completion just recorded is taken into account.
    if (State()->HasChallengeExpired())
    {
        if (updateDelegate)
            co_yield updateDelegate->OnChallengeExpired();
        ResetChallenge();
    }
}

Routine DailyQuestManager::RunHeadStartFlow()
{
    // Never more than the challenge has quests.
    const int amount = std::min(Config()->headStartAmountInDays, MaxDailyQuests());
    // An amount of zero, or one already reached, ends the flow without showing its view.
    if (CurrentQuestIndex() >= amount)
        co_return;
    if (updateDelegate)
        co_yield updateDelegate->OnShowHeadStartView();

    ui::UICamera::DisableInput();
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};
    // Ends because consuming a reward adds one completion. With an amount of 3 and none completed
    // it grants quests 0, 1 and 2, marked as skipped since they were not played.
    while (CurrentQuestIndex() < amount)
    {
        State()->pendingReward = PendingReward{.questIndex = CurrentQuestIndex(), .skipped = true};
        co_yield ConsumePendingRewardCr();
        RequestCurrentState();
    }
}

void DailyQuestManager::StartCooldown()
{
    const auto state = State();
    const DateTime now = Clock::Now();
    // A quest finished on Monday at 15:00 has its cooldown end on Tuesday at 00:00 and its timer
    // on Wednesday at 15:00.
    state->SetQuestTimerEnd(now.AddDays(2));
    state->SetQuestCooldownEnd(now.Date().AddDays(1));
}

void DailyQuestManager::SubmitCurrentDailyQuestCompletion()
{
    State()->pendingReward = PendingReward{.questIndex = CurrentQuestIndex(), .skipped = false};
    StartCooldown();
    // Unlike SaveState, this syncs at once instead of leaving it to Checkout, and sends no
    // snapshot to the delegate.
    managerInterface->SaveLocalSettings();
    managerInterface->SyncUserSettings();
    OnQuestCompleted.Raise();
}

void DailyQuestManager::SkipCurrentQuest()
{
    const auto state = State();
    state->pendingReward = PendingReward{.questIndex = CurrentQuestIndex(), .skipped = true};
    StartCooldown();
    // A skip wins back one missed quest: with 7 quests, going from 2 missed to 1 moves the last
    // open index from 4 to 5. The missedQuests list keeps its entries.
    state->missedQuestCount = std::max(0, state->missedQuestCount - 1);
    SaveState();
    OnQuestCompleted.Raise();
}

void DailyQuestManager::SkipCooldown()
{
    const auto state = State();
    const DateTime now = Clock::Now();
    state->skippedCooldowns.push_back(DailyQuestDates::Format(now));
    // A start date still ahead of the clock is pulled back to today's midnight, so the days left
    // are counted from today.
    if (state->ChallengeStartDate() > now)
        state->SetChallengeStartDate(now.Date());
    state->ResetDailyQuestCooldowns();
    state->missedQuestCount = std::max(0, state->missedQuestCount - 1);
    SaveState();
}

void DailyQuestManager::StartChallenge()
{
    // Has no effect while a challenge runs, so Checkin and the popup flow can both call it without
    // restarting one.
    if (!State()->IsChallengeRunning() && IsChallengeAvailable())
        ResetChallenge();
}

void DailyQuestManager::ResetChallenge()
{
    // Fixes the length of the new challenge from the present configuration. The event comes after
    // the save, so listeners find the new state in place.
    State()->Reset(MaxDailyQuests());
    SaveState();
    OnChallengeReset.Raise();
}

void DailyQuestManager::SaveState()
{
    // Marks the sync as owed instead of making it, so repeated saves during a visit cost one sync
    // at Checkout.
    needSync = true;
    managerInterface->SaveLocalSettings();
    RequestCurrentState();
}

bool DailyQuestManager::ShouldShowPopup(int unlockedLevelIndex) const
{
    // The index counts from 0 and the configured level from 1, so a required level of 15 matches
    // index 14. As this is an equality, later levels do not bring the popup; they fall to the
    // silent action.
    return IsChallengeAvailable() && Config()->levelRequiredForDailyQuests == unlockedLevelIndex + 1;
}

bool DailyQuestManager::ShouldRunSilentAction() const
{
    return IsChallengeAvailable() && !State()->IsChallengeRunning();
}

void DailyQuestManager::TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow)
{
    if (ShouldShowPopup(unlockedLevelIndex))
    {
        // A running challenge is neither restarted nor given a head start, but the popup is still
        // added.
        if (!State()->IsChallengeRunning())
        {
            if (Config()->headStartAmountInDays > 0)
                State()->giveHeadStart = true;
            StartChallenge();
        }
        popupFlow.AddPopup(managerInterface->ShowUnlockPopup());
    }
    else if (ShouldRunSilentAction())
    {
        // The action may run later, so it holds its own reference to the manager.
        const Ref<DailyQuestManager> self(this);
        popupFlow.AddSilentAction([self] { self->StartChallenge(); });
    }
}

int DailyQuestManager::GetSecondsLeftInCooldown() const
{
    const auto state = State();
    if (!state->questCooldownEndDateString)
        return 0;
    // Negative once the end has passed, which is why HasQuestCooldown tests for more than zero.
    return static_cast<int>((state->QuestCooldownEnd() - Clock::Now()).TotalSeconds());
}

int DailyQuestManager::GetSecondsLeftTillQuestExpired() const
{
    const auto state = State();
    if (!state->IsChallengeRunning())
        return 0;
    return static_cast<int>((state->QuestTimerEnd() - Clock::Now()).TotalSeconds());
}

std::string DailyQuestManager::GetSecondsLeftInCooldownStr() const
{
    return HoursMinutesSeconds(GetSecondsLeftInCooldown());
}

std::string DailyQuestManager::GetSecondsLeftTillQuestExpiredStr() const
{
    const int seconds = GetSecondsLeftTillQuestExpired();
    // A timer that has run out gives negative seconds, which are shown as zeros.
    return seconds > 0 ? HoursMinutesSeconds(seconds) : "00:00:00";
}

std::optional<OrderedMap<std::string, int>> DailyQuestManager::GetLastKnownFriendsProgress() const
{
    const std::optional<std::vector<accounts::CloudUser>> friends = managerInterface->CachedFriends();
    // An empty optional means that the friends are not cached, while an empty map means that there
    // are none to show.
    if (!friends)
        return std::nullopt;
    const OrderedMap<std::string, int> recorded = FriendsProgression::Load();
    OrderedMap<std::string, int> progress;
    for (const accounts::CloudUser& user : *friends)
    {
        if (user.externalId.empty())
            continue;
        const auto found = recorded.find(user.externalId);
        // A friend with no record yet starts at 0, so the progress made so far counts as new at
        // the next comparison.
        progress[user.externalId] = found != recorded.end() ? found->second : 0;
    }
    return progress;
}

std::optional<OrderedMap<std::string, int>> DailyQuestManager::GetLatestFriendsProgress() const
{
    const std::optional<std::vector<accounts::CloudUser>> friends = managerInterface->CachedFriends();
    if (!friends)
        return std::nullopt;
    OrderedMap<std::string, int> progress;
    for (const accounts::CloudUser& user : *friends)
    {
        // A repeated id keeps its first value and spares a second lookup.
        if (!user.externalId.empty() && !progress.contains(user.externalId))
            progress[user.externalId] = managerInterface->CompletedQuestIndexForFriend(user);
    }
    return progress;
}

std::vector<DailyQuestManager::FriendProgressionState> DailyQuestManager::GetFriendProgressionStates() const
{
    std::vector<FriendProgressionState> states;
    const std::optional<std::vector<accounts::CloudUser>> friends = managerInterface->CachedFriends();
    if (!friends)
        return states;
    const OrderedMap<std::string, int> recorded = FriendsProgression::Load();
    for (const accounts::CloudUser& user : *friends)
    {
        if (user.externalId.empty())
            continue;
        const auto found = recorded.find(user.externalId);
        const int old = found != recorded.end() ? found->second : 0;
        const int current = managerInterface->CompletedQuestIndexForFriend(user);
        // Reports forward moves only: recorded 2 and current 5 give one entry, while an equal or
        // lower number gives none.
        if (old < current)
            states.push_back({.oldQuestIndex = old, .newQuestIndex = current, .externalId = user.externalId});
    }
    return states;
}

void DailyQuestManager::MarkLastKnownFriendsProgress()
{
    FriendsProgression::Save(GetLatestFriendsProgress());
}

std::string DailyQuestManager::GetCurrentStateString() const
{
    if (!IsChallengeAvailable())
        return "No Challenge Available";
    const auto state = State();
    std::string text;
    const auto line = [&text](const std::string& value) { text += value + "\n"; };
    line("MaxDailyQuests: " + std::to_string(state->maxDailyQuests));
    // Dates that are not set print as blanks.
    line("ChallengeStartDate: " + state->challengeStartDateString.value_or(""));
    line("QuestTimerEnd: " + state->questTimerEndDateString.value_or(""));
    line("QuestCooldownEnd: " + state->questCooldownEndDateString.value_or(""));
    line("Missed Quest Count: " + std::to_string(state->missedQuestCount));
    line("Pending Reward: " + (state->pendingReward ? state->pendingReward->ToString() : std::string("none")));
    line("Completed Quests (" + std::to_string(state->completedQuests.size()) + "):");
    for (const QuestStateInfo& quest : state->completedQuests)
        line("Quest: " + quest.dateString + " skipped: " + TrueOrFalse(quest.skipped));
    if (state->completedQuests.empty())
        line("No completed quests");
    line("Missed Quests (" + std::to_string(state->missedQuests.size()) + "):");
    for (const QuestStateInfo& quest : state->missedQuests)
        line("Quest: " + quest.dateString + " ");
    if (state->missedQuests.empty())
        line("No missed quests");
    line("Skipped Cooldowns (" + std::to_string(state->skippedCooldowns.size()) + "):");
    for (const std::string& date : state->skippedCooldowns)
        line("Skipped on: " + date + " ");
    if (state->skippedCooldowns.empty())
        line("No skipped cooldowns");
    return text;
}

} // namespace fizzmere::meta

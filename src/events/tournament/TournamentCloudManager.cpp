/*
 * Keeps the local copy of a cloud tournament and the score tables built from it. Requests run as
 * routines, and a successful answer normally replaces the whole state through
 * UpdateTournamentState, which stores it, sorts the scores and then raises the update event.
 * Status, join and submit report to a callback, while the state and result refreshes work silently
 * behind a flag each. The constructor restores the stored state and starts a fiber that watches
 * for the end.
 */
#include "events/tournament/TournamentCloudManager.h"

#include "accounts/account/IAccount.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/EmptyRecords.h"
#include "cloud/records/TournamentRecords.h"
#include "core/text/Numbers.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

#include <algorithm>

namespace fizzmere::events {

using accounts::CloudUser;
using namespace cloud;

namespace {

// Used for both loading and saving, so that the two work on the same preference key.
Ref<runtime::ILocalStorageString> StoredState()
{
    return New<runtime::PlayerPrefsSignedString>("", TournamentCloudManager::PrefsState);
}

bool Owns(const std::string& rowDeviceId, const std::string& rowUserId, const std::string& deviceId,
          const std::string& userId)
{
    // One matching id is enough, but empty ids never match. Otherwise a player without a user id
    // would own every row that lacks one.
    return (!rowUserId.empty() && rowUserId == userId) || (!rowDeviceId.empty() && rowDeviceId == deviceId);
}

std::optional<TournamentCloudManager::State> ReadStoredState()
{
    // If no record can be loaded, a default state takes its place, and IsValid decides whether it
    // counts as a tournament.
    return runtime::LoadStoredRecord<TournamentCloudManager::State>(*StoredState())
        .value_or(TournamentCloudManager::State());
}

template <class Response>
std::optional<std::string> ErrorOf(const Ref<Response>& response)
{
    // An empty result means success; a missing response is reported as an error of its own.
    if (!response)
        return "No answer";
    return response->WasSuccessful() ? std::nullopt : std::optional(response->GetErrorInfo());
}

/// Sends the request, installs the state it answers with, and tells the caller how it went.
template <class Request>
Routine InstallAnswer(TournamentCloudManager& manager, Ref<Request> request,
                      TournamentCloudManager::ErrorCallback callback)
{
    // The request and the callback are owned by the routine, but the manager is a plain reference
    // and has to outlive it.
    co_yield request->Execute();
    const auto response = request->GetResponse();
    const std::optional<std::string> error = ErrorOf(response);
    // Installed before the callback runs, so the caller already sees the new state. Unknown is
    // passed because only the present request yields a present result.
    if (!error)
        manager.UpdateTournamentState(response->GetResult(), TournamentCloudManager::PresentResult::Unknown);
    callback(error);
}

} // namespace

void TournamentCloudManager::RegisterTypes(TypeModule& module)
{
    module.Add<Type>("TournamentCloudManager.Type")
        .Values({{"Unknown", Type::Unknown}, {"Bronze", Type::Bronze}, {"Silver", Type::Silver}, {"Gold", Type::Gold}});
    module.Add<PresentResult>("TournamentCloudManager.PresentResult")
        .Values({{"Unknown", PresentResult::Unknown},
                 {"NoValidEntry", PresentResult::NoValidEntry},
                 {"TournamentActive", PresentResult::TournamentActive},
                 {"Presented", PresentResult::Presented},
                 {"PreviouslyPresented", PresentResult::PreviouslyPresented}});
    module.Add<Entry>("TournamentCloudManager.Entry")
        .Json("userId", &Entry::userId)
        .Json("deviceId", &Entry::deviceId)
        .Json("scores", &Entry::scores);
    // These short keys are the format of the stored state, since Store encodes this type. A
    // renamed key would no longer match states saved earlier.
    module.Add<State>("TournamentCloudManager.State")
        .Json("pid", &State::periodId)
        .Json("tid", &State::tournamentId)
        .Json("en", &State::entries)
        .Json("tcu", &State::users)
        .Json("e", &State::endsInSeconds)
        .Json("c", &State::closesInSeconds)
        .Json("r", &State::utcReceived)
        .Json("pr", &State::presentResult);
}

bool TournamentEntry::IsOwnedByDeviceOrUser(const std::string& localDeviceId, const std::string& localUserId) const
{
    return Owns(deviceId, userId, localDeviceId, localUserId);
}

bool TournamentCloudManager::Score::IsOwnedByDeviceOrUser(const std::string& localDeviceId,
                                                          const std::string& localUserId) const
{
    return Owns(deviceId, userId, localDeviceId, localUserId);
}

std::string TournamentCloudManager::Score::FirstName() const
{
    // A name without a blank is returned whole, because find then gives npos.
    return displayName.substr(0, displayName.find(' '));
}

std::string TournamentCloudManager::Score::ToString() const
{
    return fmt::format("score={}, position={}, deviceId={}, userId={}, facebookId={}, displayName={}, "
                       "submittedToCloud={}",
                       score, position, deviceId, userId, facebookId, displayName, submittedToCloud);
}

TournamentType TournamentState::TournamentTypeOf() const
{
    // The type follows from the range of the id: 19999999 is Bronze, 20000000 to 29999999 are
    // Silver and 30000000 is Gold.
    if (tournamentId > 29999999)
        return TournamentType::Gold;
    return tournamentId < 20000000 ? TournamentType::Bronze : TournamentType::Silver;
}

// The pointer leads into the state's user list, so it must not be kept across a state update.
const CloudUser* TournamentState::GetUser(const std::string& userId) const
{
    if (!users)
        return nullptr;
    const auto found = std::ranges::find(*users, userId, &CloudUser::cloudId);
    return found != users->end() ? &*found : nullptr;
}

int TournamentState::GetScore(int leaderboard, const std::string& deviceId, const std::string& userId) const
{
    // The scores are keyed by the leaderboard number as text, so leaderboard 3 is looked up as
    // "3". An owned entry without that key does not end the search, and 0 is the result if none
    // has it.
    const std::string key = std::to_string(leaderboard);
    for (const TournamentEntry& entry : entries)
        if (entry.IsOwnedByDeviceOrUser(deviceId, userId))
            if (const auto found = entry.scores.find(key); found != entry.scores.end())
                return found->second;
    return 0;
}

TournamentCloudManager::TournamentCloudManager(Ref<accounts::IAccount> account, Ref<IRequestFactory> requestFactory)
    : account(std::move(account)), requestFactory(std::move(requestFactory)), state(ReadStoredState())
{
    // Sorts the restored state at once, so scores can be read before any request has been
    // answered.
    UpdateSortedScores();
    // The endless fiber gets a weak reference, so it does not keep the manager alive.
    FiberCtrl::Pool().Run(CheckForEnd(Weak<TournamentCloudManager>(this)));
}

bool TournamentCloudManager::TournamentValid() const
{
    return state && state->IsValid();
}

bool TournamentCloudManager::TournamentJoined() const
{
    return TournamentValid() && state->IsJoined();
}

bool TournamentCloudManager::TournamentOpen() const
{
    // Needs no joining, only a valid state; the closing moment itself still counts as open.
    return TournamentValid() && Clock::UtcNow() <= state->UtcCloseTime();
}

bool TournamentCloudManager::TournamentEnded() const
{
    // Strictly after the end time, whereas TournamentActive includes it. At the exact end time a
    // joined tournament is still active and not yet ended.
    return TournamentValid() && Clock::UtcNow() > state->UtcEndTime();
}

bool TournamentCloudManager::TournamentActive() const
{
    return TournamentJoined() && Clock::UtcNow() <= state->UtcEndTime();
}

bool TournamentCloudManager::IsTournamentResultReady() const
{
    // A final state alone is not enough: the present request must also have answered that the
    // result was presented, now or earlier.
    return TournamentJoined() && state->IsFinalResult() &&
           (state->presentResult == PresentResult::Presented ||
            state->presentResult == PresentResult::PreviouslyPresented);
}

bool TournamentCloudManager::TournamentResultPreviouslyPresented() const
{
    return TournamentJoined() && state->presentResult == PresentResult::PreviouslyPresented;
}

TournamentCloudManager::Type TournamentCloudManager::TournamentType() const
{
    return TournamentJoined() ? state->TournamentTypeOf() : Type::Unknown;
}

DateTime TournamentCloudManager::TournamentUtcEndTime() const
{
    // Falls back to the current time, so a caller computing the time left gets about zero.
    return TournamentValid() ? state->UtcEndTime() : Clock::UtcNow();
}

std::int64_t TournamentCloudManager::TournamentId() const
{
    return TournamentValid() ? state->tournamentId : -1;
}

int TournamentCloudManager::PeriodId() const
{
    return TournamentValid() ? state->periodId : -1;
}

TournamentRank TournamentCloudManager::GetJoinedRank() const
{
    const std::int64_t id = TournamentId();
    if (id <= 0)
        return TournamentRank::None;
    // The first digit of the id is the rank: 20000001 gives 2, while an id starting with 4 to 9
    // gives None. Ids of 0 or less, including the -1 for no valid tournament, were sorted out
    // above.
    const int digit = std::to_string(id).front() - '0';
    return digit >= 1 && digit <= 3 ? static_cast<TournamentRank>(digit) : TournamentRank::None;
}

std::vector<TournamentCloudManager::Score> TournamentCloudManager::GetSortedLeaderboardScores(int leaderboard) const
{
    const auto found = sortedScores.find(leaderboard);
    // Returns a copy, which stays usable after the tables are rebuilt; an unknown leaderboard
    // gives an empty list.
    return found != sortedScores.end() ? found->second : std::vector<Score>();
}

TournamentCloudManager::LocalIds TournamentCloudManager::GetLocalIds() const
{
    // An id stays empty while the account has no such device or user, and Owns never matches empty
    // ids.
    LocalIds ids;
    if (const auto device = account->GetCloudDevice())
        ids.deviceId = device->cloudId;
    if (const auto user = account->GetCloudUser())
        ids.userId = user->cloudId;
    return ids;
}

namespace {

// Finds the player's row or makes one up, so that callers always get a row to show.
TournamentCloudManager::Score MyRow(const std::vector<TournamentCloudManager::Score>* list, const std::string& deviceId,
                                    const std::string& userId, const std::optional<CloudUser>& cloudUser)
{
    if (list)
        for (const TournamentCloudManager::Score& row : *list)
            if (row.IsOwnedByDeviceOrUser(deviceId, userId))
                return row;
    // The made-up row goes behind the last one: a list of 10 gives position 11, and no list gives
    // position 1.
    return {.score = 0,
            .position = list ? static_cast<int>(list->size()) + 1 : 1,
            .deviceId = deviceId,
            .userId = userId,
            .facebookId = cloudUser ? cloudUser->externalId : std::string(),
            .displayName = cloudUser ? cloudUser->displayName : std::string()};
}

} // namespace

TournamentCloudManager::Score TournamentCloudManager::GetMyLeaderboardScore(int leaderboard) const
{
    const LocalIds ids = GetLocalIds();
    const auto found = sortedScores.find(leaderboard);
    return MyRow(found != sortedScores.end() ? &found->second : nullptr, ids.deviceId, ids.userId,
                 account->GetCloudUser());
}

TournamentCloudManager::Score TournamentCloudManager::GetMyOverallScore() const
{
    const LocalIds ids = GetLocalIds();
    return MyRow(&sortedOverallScores, ids.deviceId, ids.userId, account->GetCloudUser());
}

// Turns the answer into the stored types. Missing entry fields become empty values.
void TournamentCloudManager::UpdateTournamentState(const TournamentResult& result, PresentResult presentResult)
{
    std::vector<Entry> entries;
    for (const TournamentEntryDTO& dto : result.entries.value_or(std::vector<TournamentEntryDTO>()))
        entries.push_back({.userId = dto.userId.value_or(""),
                           .deviceId = dto.deviceId.value_or(""),
                           .scores = dto.scores.value_or(OrderedMap<std::string, int>())});
    std::optional<std::vector<CloudUser>> users;
    // A missing user list stays missing and is not turned into an empty one.
    if (result.users)
    {
        users.emplace();
        for (const BasicCloudUserDTO& user : *result.users)
            users->push_back(CloudUser::From(user));
    }
    // The remaining seconds are passed on together with the moment of receipt, taken from the
    // local clock.
    UpdateTournamentState(std::move(entries), std::move(users), result.periodId, result.tournamentId, result.ends,
                          result.closes, Clock::UtcNow(), presentResult);
}

void TournamentCloudManager::UpdateTournamentState(std::vector<Entry> entries,
                                                   std::optional<std::vector<CloudUser>> users, int periodId,
                                                   std::int64_t tournamentId, int ends, int closes, DateTime received,
                                                   PresentResult presentResult)
{
    // Replaces everything, with nothing merged from the old state, so the present result is the
    // one passed in.
    state = State{.periodId = periodId,
                  .tournamentId = tournamentId,
                  .entries = std::move(entries),
                  .users = std::move(users),
                  .endsInSeconds = ends,
                  .closesInSeconds = closes,
                  .utcReceived = received,
                  .presentResult = presentResult};
    // The order matters to listeners: when the event is raised, the state is already saved and the
    // tables match it.
    Store();
    UpdateSortedScores();
    TournamentStateUpdatedEvent.Raise();
}

void TournamentCloudManager::Store() const
{
    // Saves even without a state, so that a reset also overwrites the earlier record.
    StoredState()->Save(state ? runtime::JsonSerializer::Encode(*state) : std::string());
}

void TournamentCloudManager::UpdateSortedScores()
{
    // Emptied before the check, so that no old rows remain when there is no state.
    sortedScores.clear();
    sortedOverallScores.clear();
    if (!state)
        return;
    for (const Entry& entry : state->entries)
    {
        const CloudUser* user = state->GetUser(entry.userId);
        // Serves as the pattern for the leaderboard rows and also collects the total. An entry
        // without scores still gets an overall row with 0.
        Score overall{.score = 0,
                      .deviceId = entry.deviceId,
                      .userId = entry.userId,
                      .facebookId = user ? user->externalId : std::string(),
                      .displayName = user ? user->displayName : std::string()};
        for (const auto& [key, points] : entry.scores)
        {
            // Keys that are not numbers are left out of the total too: 30 under "1", 50 under "2"
            // and 9 under "x" give rows of 30 and 50 and a total of 80.
            const std::optional<int> leaderboard = TryParse<int>(key);
            if (!leaderboard)
                continue;
            Score row = overall;
            row.score = points;
            sortedScores[*leaderboard].push_back(std::move(row));
            overall.score += points;
        }
        sortedOverallScores.push_back(std::move(overall));
    }

    // The ids are read at sorting time, so a later change of account affects the order of ties
    // only after the next update.
    const LocalIds ids = GetLocalIds();
    // Higher scores come first. On a tie the player's row goes ahead of the others, and the device
    // id, in descending order, settles the rest so that the order does not vary.
    const auto before = [&ids](const Score& x, const Score& y) {
        if (x.score != y.score)
            return x.score > y.score;
        const bool xMine = x.IsOwnedByDeviceOrUser(ids.deviceId, ids.userId);
        const bool yMine = y.IsOwnedByDeviceOrUser(ids.deviceId, ids.userId);
        if (xMine != yMine)
            return xMine;
        return x.deviceId > y.deviceId;
    };
    const auto sortAndNumber = [&before](std::vector<Score>& list) {
        // Rows that tie in every respect keep the order they were added in. Positions are never
        // shared: scores of 50, 50 and 30 get 1, 2 and 3, with the player at 1 if one of the 50s
        // is theirs.
        std::ranges::stable_sort(list, before);
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i].position = static_cast<int>(i) + 1;
    };
    for (auto& [leaderboard, list] : sortedScores)
        sortAndNumber(list);
    sortAndNumber(sortedOverallScores);
}

Routine TournamentCloudManager::CheckForEnd(Weak<TournamentCloudManager> manager)
{
    bool wasEnded = false;
    while (true)
    {
        {
            // The strong reference lives only in this block. Held across the wait, it would keep
            // the manager alive for as long as the fiber runs.
            const Ref<TournamentCloudManager> checked = manager.Lock();
            if (!checked)
                co_return;
            const bool ended = checked->TournamentEnded();
            // Reacts to the change from not ended to ended. The flag starts as false, so a
            // restored tournament that is already over raises the event on the first pass.
            if (!wasEnded && ended)
                checked->TournamentEndedEvent.Raise();
            wasEnded = checked->TournamentEnded();
        }
        co_yield FiberHelper::Wait(1.0f);
    }
}

// Picks the request for the current phase: the state while the tournament runs, and the result
// once it is over and not ready yet.
Routine TournamentCloudManager::Update()
{
    if (!TournamentJoined())
        co_return;
    if (TournamentEnded())
    {
        if (!IsTournamentResultReady())
            co_yield UpdateResult();
        co_return;
    }
    co_yield UpdateState();
}

Routine TournamentCloudManager::UpdateState()
{
    if (updateStateInProgress)
        co_return;
    // Registered only after the check above. Otherwise a second call that leaves early would clear
    // the flag of the one still running.
    co_yield Fiber::OnExit{[this] { updateStateInProgress = false; }};
    updateStateInProgress = true;
    if (!TournamentJoined())
        co_return;

    const auto request = requestFactory->CreateTournamentGetRequest(
        {.periodId = state->periodId, .tournamentId = state->tournamentId}, RequestPriority::Default);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    // A failed request changes nothing and the previous state stays in use.
    if (response && response->WasSuccessful())
        UpdateTournamentState(response->GetResult(), PresentResult::Unknown);
}

Routine TournamentCloudManager::UpdateResult()
{
    if (updateResultInProgress)
        co_return;
    co_yield Fiber::OnExit{[this] { updateResultInProgress = false; }};
    updateResultInProgress = true;
    // Repeats the conditions of Update, since the routine can also be started on its own.
    if (!TournamentJoined() || !TournamentEnded() || IsTournamentResultReady())
        co_return;

    const auto request = requestFactory->CreateTournamentPresentRequest(
        {.periodId = state->periodId, .tournamentId = state->tournamentId}, RequestPriority::Default);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    if (!response || !response->WasSuccessful())
        co_return;
    const TournamentPresentResult& result = response->GetResult();
    const auto presented = static_cast<PresentResult>(result.presentResult);
    // With no valid entry there is no result to show, so the tournament is dropped. Any other
    // answer is stored with its present result; if that is TournamentActive, the result does not
    // count as ready and a later Update asks again.
    if (presented == PresentResult::NoValidEntry)
        Reset();
    else
        UpdateTournamentState(result, presented);
}

Routine TournamentCloudManager::UpdateStatus(ErrorCallback callback)
{
    // A joined tournament is never replaced by a status answer; the caller gets an error and no
    // request is sent.
    if (TournamentJoined())
    {
        callback(AlreadyJoinedError);
        co_return;
    }
    const auto request = requestFactory->CreateTournamentStatusRequest({}, RequestPriority::Default);
    co_yield InstallAnswer(*this, request, std::move(callback));
}

Routine TournamentCloudManager::Join(Type type, ErrorCallback callback)
{
    // Joining is refused while a joined tournament is held, so that its state is not overwritten.
    if (TournamentJoined())
    {
        callback(AlreadyJoinedError);
        co_return;
    }
    // The type is passed on by its numeric value, so both enums have to keep the same numbers.
    const auto request = requestFactory->CreateTournamentJoinRequest(
        {.tournamentType = static_cast<TournamentTypeEnum>(type)}, RequestPriority::Default);
    co_yield InstallAnswer(*this, request, std::move(callback));
}

Routine TournamentCloudManager::SubmitScore(int leaderboard, int score, ErrorCallback callback)
{
    const LocalIds ids = GetLocalIds();
    // Only an improvement is sent: with 120 stored, 100 and 120 are skipped and 121 goes out. A
    // skipped score, or one without a joined tournament, is reported as success. As a missing
    // score reads as 0, a first score of 0 is not sent either.
    if (!TournamentJoined() || state->GetScore(leaderboard, ids.deviceId, ids.userId) >= score)
    {
        callback(std::nullopt);
        co_return;
    }
    const auto request = requestFactory->CreateTournamentSubmitRequest(
        {.periodId = state->periodId,
         .tournamentId = state->tournamentId,
         .score = LeaderboardSubmitDTO{.score = score, .leaderboard = leaderboard}},
        RequestPriority::Default);
    co_yield InstallAnswer(*this, request, std::move(callback));
}

void TournamentCloudManager::Reset()
{
    // Cleared before Store, which saves whatever the state holds at that moment.
    state.reset();
    Store();
}

} // namespace fizzmere::events

/*
 * Runs the tournament's backend calls as fiber routines and writes their answers into the
 * manager's local persisted state. The lowest routines build one request and turn its response
 * into callback arguments; Join, Status, SubmitScore and GetRewardStatus wrap them with in-flight
 * flags and storage. SyncStatusCr chains those wrappers with dialogs and takes one of two paths,
 * for an active or an ended tournament. The manager is held weakly, so code that needs it locks it
 * first and copes with null.
 */
#include "events/star_tournament/StarTournamentCloud.h"

#include "accounts/account/IAccount.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/EmptyRecords.h"
#include "cloud/records/StarTournamentRecords.h"
#include "content/localization/L.h"
#include "core/types/TypeRegistry.h"
#include "events/star_tournament/StarTournamentManager.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "game/boot/RiroraVava.h"
#include "liveops/features/FeatureManager.h"

#include <algorithm>

namespace fizzmere::events {

using namespace cloud;
using PresentResult = StarTournamentCloud::PresentResult;

namespace {

// Return codes as plain ints, the form in which StarTournamentError and SyncState::error carry
// them.
constexpr int NotLatestVersion = static_cast<int>(ReturnCode::NotLatestVersion);
constexpr int ClientConnectionError = static_cast<int>(ReturnCode::ClientConnectionError);

// A request that ended without a response counts as a connection error, so callers that got no
// error may use the response without a null check.
template <class Result>
StarTournamentError ErrorOf(const Ref<CloudResponse<Result>>& response)
{
    if (!response)
        return ClientConnectionError;
    if (response->WasSuccessful())
        return std::nullopt;
    return static_cast<int>(response->GetReturnCode());
}

// The group and its list are both optional in the answer; if either is missing the result is an
// empty list, not an error.
std::vector<StarTournamentEntry> EntriesOf(const std::optional<StarTournamentCompetitorsDTO>& competitors)
{
    std::vector<StarTournamentEntry> entries;
    if (competitors && competitors->entries)
        for (const StarTournamentEntryDTO& entry : *competitors->entries)
            entries.push_back(StarTournamentEntry::From(entry));
    return entries;
}

/// The users of a group carry no secret and no account type.
std::vector<accounts::CloudUser> UsersOf(const std::optional<StarTournamentCompetitorsDTO>& competitors)
{
    // A user with missing fields stays in the list, with empty strings in their place.
    std::vector<accounts::CloudUser> users;
    if (competitors && competitors->users)
        for (const BasicCloudUserDTO& user : *competitors->users)
            users.push_back({.cloudId = user.id.value_or(""),
                             .externalId = user.externalId.value_or(""),
                             .displayName = user.displayName.value_or("")});
    return users;
}

std::optional<StarTournamentEntry> OwnEntryOf(const StarTournamentStatusResult& result)
{
    if (!result.entry)
        return std::nullopt;
    return StarTournamentEntry::From(*result.entry);
}

// Most stars first, with ties left in the order received: 5, 9, 5 becomes 9, then the first 5,
// then the second. PresentForOldTournament reads ranks from these positions, so an unstable sort
// could swap the prizes of tied players.
void StableSortByStars(std::vector<StarTournamentEntry>& entries)
{
    std::ranges::stable_sort(entries, std::greater<>(), &StarTournamentEntry::stars);
}

} // namespace

/// What the steps of one sync share; a callback of a terminated sync may still reach it.
struct StarTournamentCloud::SyncState
{
    // Zero means no error; other values are return codes or NoDeviceSubmitError.
    int error = 0;
    PresentResult result = PresentResult::Unknown;
    // Whoever closes the view first swaps this for null, so it is closed once.
    Ref<Object> progress;
};

void StarTournamentCloud::RegisterTypes(TypeModule& module)
{
    module.Add<PresentResult>("VelmoraModules.RiroraVavas.StarTournament.StarTournamentCloud.PresentResult")
        .Values({{"Unknown", PresentResult::Unknown},
                 {"NoValidEntry", PresentResult::NoValidEntry},
                 {"TournamentActive", PresentResult::TournamentActive},
                 {"Presented", PresentResult::Presented},
                 {"PreviouslyPresented", PresentResult::PreviouslyPresented}});
}

StarTournamentCloud::StarTournamentCloud(Weak<StarTournamentManager> manager, Ref<accounts::IAccount> account,
                                         Ref<cloud::IRequestFactory> requestFactory)
    : manager(std::move(manager)),
      account(std::move(account)),
      requestFactory(std::move(requestFactory)),
      syncFiber(New<Fiber>())
{}

// Defined here, where the types that the header only forward-declares are complete.
StarTournamentCloud::~StarTournamentCloud() = default;

// Without a manager this gives the default, so IsResultReceived() is false.
int StarTournamentCloud::ReceivedResult() const
{
    const auto owner = Manager();
    return owner ? owner->LocalPersistedState().ReceivedResult() : DefaultPresentResult;
}

std::string StarTournamentCloud::FeatureId() const
{
    const auto owner = Manager();
    const auto instance = owner ? owner->ActivatedInstance() : nullptr;
    return instance ? instance->Id() : std::string();
}

// Takes at most one action per call. Starting comes first, then the final status; the joined id is
// repaired only when neither is due.
void StarTournamentCloud::UpdateFeatureState()
{
    const auto owner = Manager();
    if (!owner || !owner->IsEnabled())
        return;
    if (owner->ShouldStartTournament())
    {
        FiberCtrl::Pool().Run(Join(), true);
        return;
    }
    if (!owner->ShouldEndTournament() || owner->LocalPersistedState().HasReceivedFinalStatus())
    {
        EnsureJoinIdIsSet();
        return;
    }
    const Weak<StarTournamentManager> weak = owner;
    // The weak reference keeps a pending request from holding the manager alive. A failed request
    // stores false, so a later call asks for the final status again while the tournament is still
    // due to end.
    FiberCtrl::Pool().Run(Status([weak](const StarTournamentError& error) {
        if (const auto strong = weak.Lock())
            strong->LocalPersistedState().SetHasReceivedFinalStatus(!error);
    }));
}

// Asks the backend first and activates the instance only after it has accepted. A failed call
// therefore changes nothing locally, and a later UpdateFeatureState can try again.
Routine StarTournamentCloud::Join()
{
    if (joinInFlight)
        co_return;
    // Registered after the in-flight check, so that a second Join that leaves early does not clear
    // the flag of the one still running.
    co_yield Fiber::OnExit{[this] { joinInFlight = false; }};
    joinInFlight = true;

    const auto owner = Manager();
    const auto features = owner ? owner->Features() : nullptr;
    if (!features)
        co_return;
    const Ref<liveops::FeatureData> feature = features->GetFeature(owner);
    if (!feature)
        co_return;

    // Shared by the routine and the callback, so it stays valid whichever of them goes first. It
    // remains empty on an error, which is how the code after the call recognises failure.
    auto answer = std::make_shared<
        std::optional<std::tuple<std::string, std::optional<StarTournamentEntry>, std::vector<StarTournamentEntry>,
                                 std::vector<accounts::CloudUser>>>>();
    co_yield StarTournamentJoin(
        feature->Id(), owner->FarthestUnlockedLevelNumber(),
        [answer](const StarTournamentError& error, std::string featureId, std::optional<StarTournamentEntry> own,
                 std::vector<StarTournamentEntry> entries, std::vector<accounts::CloudUser> users) {
            if (!error)
                answer->emplace(std::move(featureId), std::move(own), std::move(entries), std::move(users));
        });
    if (!*answer)
        co_return;
    const auto instance = features->ActivateFeature(owner, feature);
    const auto data = instance ? As<StarTournamentInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
    if (!data)
        co_return;
    auto& [featureId, own, entries, users] = **answer;
    // Whatever an earlier instance left behind must not answer for this one.
    owner->LocalPersistedState().ForgetInstance();
    owner->LocalPersistedState().UpdateState(entries, users, own);
    // This is the id the backend answered with, which is empty if the answer had none.
    data->joinedInstanceId = featureId;
    data->startedViewPresented = false;
    owner->SaveLocal();
}

// Fills in a joined id only where it is empty, and saves only when it did so; an id already set is
// never overwritten.
void StarTournamentCloud::EnsureJoinIdIsSet()
{
    const auto owner = Manager();
    const auto instance = owner ? owner->ActivatedInstance() : nullptr;
    const auto data = owner ? owner->CustomInstanceData() : nullptr;
    if (!instance || !data || !data->JoinedId().empty())
        return;
    data->joinedInstanceId = instance->Id();
    owner->SaveLocal();
}

// The local state is updated before the callback runs, so the callback already sees the new group.
// On an error the old state stays, and the callback runs even if the manager is gone.
Routine StarTournamentCloud::Status(ErrorCallback callback)
{
    const Weak<StarTournamentManager> weak = manager;
    co_yield StarTournamentStatus(FeatureId(), [weak, callback](const StarTournamentError& error,
                                                                std::optional<StarTournamentEntry> own,
                                                                std::vector<StarTournamentEntry> entries,
                                                                std::vector<accounts::CloudUser> users) {
        if (const auto owner = weak.Lock(); owner && !error)
            owner->LocalPersistedState().UpdateState(entries, users, own);
        if (callback)
            callback(error);
    });
}

// A gain of 5 is submitted as 3; zero or less starts no request at all.
void StarTournamentCloud::Submit(int gain)
{
    if (gain <= 0)
        return;
    FiberCtrl::Pool().Run(SubmitScore(std::min(gain, 3), {}));
}

// Calling with 0 stars adds nothing but still sends what is waiting; SyncStatusCr uses this to
// deliver leftovers before it shows the leaderboard.
Routine StarTournamentCloud::SubmitScore(int stars, ErrorCallback callback)
{
    const auto owner = Manager();
    if (!owner)
        co_return;
    StarTournamentLocalPersistedState& local = owner->LocalPersistedState();
    // Stored before any wait or request, so a failure or an interrupted wait leaves the stars
    // counted for the next submission.
    local.SetPersistedUnsubmittedStars(local.PersistedUnsubmittedStars() + stars);
    // Checked again on each frame, because another waiting submission may have taken the flag
    // first.
    while (submitInFlight)
        co_yield NextFrame;
    co_yield Fiber::OnExit{[this] { submitInFlight = false; }};
    submitInFlight = true;

    // Read after the wait so that it covers stars added meanwhile. With 2 stored and 3 gained, 5
    // are sent; if 2 more arrive during the call, the store holds 7 and a success leaves 2, while
    // a failure leaves all 7.
    const int sent = local.PersistedUnsubmittedStars();
    auto failure = std::make_shared<StarTournamentError>();
    co_yield StarTournamentSubmitScore(FeatureId(), owner->FarthestUnlockedLevelNumber(), sent,
                                       [failure](const StarTournamentError& error) { *failure = error; });
    // The floor keeps the count from going negative if the stored number fell below the sent one
    // during the call.
    if (!*failure)
        local.SetPersistedUnsubmittedStars(std::max(0, local.PersistedUnsubmittedStars() - sent));
    if (callback)
        callback(*failure);
}

// Answers from the stored result where there is one. A caller must set its own defaults first,
// since the callback is not run when another present call is in flight.
Routine StarTournamentCloud::GetRewardStatus(PresentCallback callback)
{
    if (IsResultReceived())
    {
        if (callback)
            callback(std::nullopt, static_cast<PresentResult>(ReceivedResult()));
        co_return;
    }
    if (hasSentPresentRequest)
        co_return;
    co_yield Fiber::OnExit{[this] { hasSentPresentRequest = false; }};
    hasSentPresentRequest = true;

    const Weak<StarTournamentManager> weak = manager;
    co_yield StarTournamentPresent(FeatureId(), [weak, callback](const StarTournamentError& error, PresentResult result,
                                                                 std::vector<StarTournamentEntry> entries,
                                                                 std::vector<accounts::CloudUser> users) {
        const auto owner = weak.Lock();
        if (owner && !error)
        {
            owner->LocalPersistedState().UpdateState(entries, users, std::nullopt);
            // Only final answers are stored. TournamentActive and Unknown are left out, so that
            // the next call asks the backend again instead of repeating them.
            if (result == PresentResult::NoValidEntry || result == PresentResult::Presented ||
                result == PresentResult::PreviouslyPresented)
                owner->LocalPersistedState().SetReceivedResult(static_cast<int>(result));
        }
        if (callback)
            callback(error, result);
    });
}

void StarTournamentCloud::RequestPresentForOldTournament(std::string featureId)
{
    FiberCtrl::Pool().Run(PresentForOldTournament(std::move(featureId)));
}

// Works on an instance that is no longer the activated one, so it takes the id as an argument and
// leaves the local group state alone.
Routine StarTournamentCloud::PresentForOldTournament(std::string featureId)
{
    auto answer = std::make_shared<std::optional<std::vector<StarTournamentEntry>>>();
    co_yield StarTournamentPresent(featureId, [answer](const StarTournamentError& error, PresentResult result,
                                                       std::vector<StarTournamentEntry> entries,
                                                       std::vector<accounts::CloudUser>) {
        // Any other result leaves the answer empty, and no prize is recorded.
        if (!error && result == PresentResult::Presented)
            *answer = std::move(entries);
    });
    const auto owner = Manager();
    const auto typeData = owner ? owner->TypeData() : nullptr;
    if (!*answer || !typeData)
        co_return;
    std::vector<StarTournamentEntry>& entries = **answer;
    StableSortByStars(entries);
    const std::string deviceId = owner->LocalPersistedState().OwnDeviceId();
    const std::string userId = owner->LocalPersistedState().OwnUserId();
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (!entries[i].IsOwnedByDeviceOrUser(deviceId, userId))
            continue;
        // Ranks start at 1: the own entry at index 2 after sorting asks for the reward of rank 3.
        // A rank without a reward records nothing.
        if (const auto reward = owner->GetReward(static_cast<int>(i) + 1))
            typeData->oldTournamentInfo = OldStartTournamentInfo(featureId, 1, *reward);
    }
}

// Calls back once on each path: with a text when there is no valid cloud device, with a return
// code when the request fails, or with the converted answer.
Routine StarTournamentCloud::StarTournamentJoin(
    std::string featureId, int level,
    std::function<void(const StarTournamentError&, std::string, std::optional<StarTournamentEntry>,
                       std::vector<StarTournamentEntry>, std::vector<accounts::CloudUser>)>
        callback)
{
    if (!account->HasValidCloudDevice())
    {
        callback(std::string("No valid cloud device"), "", std::nullopt, {}, {});
        co_return;
    }
    StarTournamentJoinParameters body;
    body.featureId = featureId;
    body.level = level;
    const auto request = requestFactory->CreateStarTournamentJoinRequest(body, RequestPriority::Default);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    // This tests whether an error is present, not its value; a code of 0 inside it would still
    // count as a failure.
    if (const StarTournamentError error = ErrorOf(response))
    {
        callback(error, "", std::nullopt, {}, {});
        co_return;
    }
    // The response cannot be null here, because ErrorOf reports a null one as an error.
    const StarTournamentStatusResult& result = response->GetResult();
    callback(std::nullopt, result.featureId.value_or(""), OwnEntryOf(result), EntriesOf(result.competitors),
             UsersOf(result.competitors));
}

// The own entry is passed separately from the group's entries and may be absent even on success.
Routine StarTournamentCloud::StarTournamentStatus(
    std::string featureId, std::function<void(const StarTournamentError&, std::optional<StarTournamentEntry>,
                                              std::vector<StarTournamentEntry>, std::vector<accounts::CloudUser>)>
                               callback)
{
    if (!account->HasValidCloudDevice())
    {
        callback(std::string("No valid cloud device"), std::nullopt, {}, {});
        co_return;
    }
    StarTournamentStatusParameters body;
    body.featureId = featureId;
    const auto request = requestFactory->CreateStarTournamentStatusRequest(body, RequestPriority::Interactive);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    if (const StarTournamentError error = ErrorOf(response))
    {
        callback(error, std::nullopt, {}, {});
        co_return;
    }
    const StarTournamentStatusResult& result = response->GetResult();
    callback(std::nullopt, OwnEntryOf(result), EntriesOf(result.competitors), UsersOf(result.competitors));
}

// Reports only success or failure, with no entries, so the group has to be fetched afterwards
// through Status, as the sync does.
Routine StarTournamentCloud::StarTournamentSubmitScore(std::string featureId, int level, int stars,
                                                       ErrorCallback callback)
{
    if (!account->HasValidCloudDevice())
    {
        // A number here, where the other calls pass a text.
        callback(NoDeviceSubmitError);
        co_return;
    }
    StarTournamentSubmitParameters body;
    body.featureId = featureId;
    body.stars = stars;
    body.levelId = level;
    const auto request = requestFactory->CreateStarTournamentSubmitScoreRequest(body, RequestPriority::Interactive);
    co_yield request->Execute();
    callback(ErrorOf(request->GetResponse()));
}

Routine StarTournamentCloud::StarTournamentPresent(
    std::string featureId, std::function<void(const StarTournamentError&, PresentResult,
                                              std::vector<StarTournamentEntry>, std::vector<accounts::CloudUser>)>
                               callback)
{
    if (!account->HasValidCloudDevice())
    {
        callback(std::string("No valid cloud device!"), PresentResult::Unknown, {}, {});
        co_return;
    }
    StarTournamentStatusParameters body;
    body.featureId = featureId;
    const auto request = requestFactory->CreateStarTournamentPresentRequest(body, RequestPriority::Interactive);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    if (const StarTournamentError error = ErrorOf(response))
    {
        callback(error, PresentResult::Unknown, {}, {});
        co_return;
    }
    const StarTournamentPresentResult& result = response->GetResult();
    // The backend's number is cast unchecked. One that the enum does not list is not stored by
    // GetRewardStatus and ends in the default case of ShowResults.
    callback(std::nullopt, static_cast<PresentResult>(result.presentResult), EntriesOf(result.competitors),
             UsersOf(result.competitors));
}

// The interactive sync.

void StarTournamentCloud::SyncStatus()
{
    syncFiber->Terminate();
    // A new state per sync keeps a late callback of the terminated one from writing into this one.
    syncFiber->Start(SyncStatusCr(std::make_shared<SyncState>()));
}

bool StarTournamentCloud::IsSyncing() const
{
    return !syncFiber->IsTerminated();
}

Routine StarTournamentCloud::WaitForSyncingEnd()
{
    while (IsSyncing())
        co_yield NextFrame;
}

// While the tournament is active, waiting stars are submitted before the status is fetched, so the
// leaderboard that follows can include them. Otherwise the result is presented.
Routine StarTournamentCloud::SyncStatusCr(std::shared_ptr<SyncState> sync)
{
    const Ref<game::IDialogViewProvider> dialogs = game::RiroraVava::DialogViews();
    // However the sync ends, its "Loading..." view goes with it.
    co_yield Fiber::OnExit{[sync, dialogs] {
        if (const Ref<Object> progress = std::exchange(sync->progress, nullptr))
            dialogs->CloseView(progress);
    }};
    sync->progress = dialogs->ShowProgressView(L::Get("Loading..."));
    sync->error = 0;

    const auto owner = Manager();
    if (!owner)
        co_return;
    if (owner->IsStarTournamentActive())
    {
        co_yield SubmitScore(0, [sync](const StarTournamentError& error) {
            if (!error)
                sync->error = 0;
            else if (const int* code = std::get_if<int>(&*error))
                sync->error = *code;
            else
                sync->error = NoDeviceSubmitError;
        });
        co_yield HandleError(sync, sync->error);
        co_yield HandleActive(sync);
        co_return;
    }
    co_yield HandleEnded(sync);
}

// Takes the view out of the shared state before closing it, so a second call and the exit handler
// find null and do nothing. Waiting for the close keeps the next dialog from opening over it.
Routine StarTournamentCloud::CloseProgress(std::shared_ptr<SyncState> sync)
{
    const Ref<Object> progress = std::exchange(sync->progress, nullptr);
    if (!progress)
        co_return;
    const Ref<game::IDialogViewProvider> dialogs = game::RiroraVava::DialogViews();
    dialogs->CloseView(progress);
    co_yield dialogs->WaitForClosingView(progress);
}

Routine StarTournamentCloud::HandleActive(std::shared_ptr<SyncState> sync)
{
    // Every failure is reduced to a connection error here, so this step never triggers the feature
    // list refresh in HandleError.
    co_yield Status([sync](const StarTournamentError& error) { sync->error = error ? ClientConnectionError : 0; });
    co_yield HandleError(sync, sync->error);
    co_yield CloseProgress(sync);
    if (const auto owner = Manager())
        co_yield owner->Provider()->ShowLeaderboard();
}

Routine StarTournamentCloud::HandleEnded(std::shared_ptr<SyncState> sync)
{
    // These values stand if GetRewardStatus returns without calling back. Error 0 then passes
    // HandleError, and Unknown makes ShowResults display the error message.
    sync->error = 0;
    sync->result = PresentResult::Unknown;
    co_yield GetRewardStatus([sync](const StarTournamentError& error, PresentResult result) {
        sync->error = error ? ClientConnectionError : 0;
        sync->result = result;
    });
    co_yield HandleError(sync, sync->error);
    if (sync->result != PresentResult::TournamentActive)
    {
        co_yield CloseProgress(sync);
        co_yield ShowResults(std::nullopt, sync->result);
        co_return;
    }
    // No call has failed here: the backend still counts as active a tournament that this device
    // treats as ended. Passing NotLatestVersion borrows HandleError's refresh of the feature
    // lists, and the status is fetched after it.
    co_yield HandleError(sync, NotLatestVersion);
    co_yield Status([sync](const StarTournamentError& error) { sync->error = error ? ClientConnectionError : 0; });
    co_yield HandleError(sync, sync->error);
    co_yield CloseProgress(sync);
    co_yield ShowResults(std::nullopt, PresentResult::TournamentActive);
}

// Returns normally only when the error is 0 or a refresh has cleared it; the call that failed is
// not repeated. Otherwise it shows a message and ends the whole sync.
Routine StarTournamentCloud::HandleError(std::shared_ptr<SyncState> sync, int error)
{
    sync->error = error;
    if (sync->error == NotLatestVersion)
    {
        const Ref<liveops::FeatureManager> features = liveops::FeatureManager::Instance();
        if (features)
        {
            // Starts as true, so an update that finishes without calling back counts as failed.
            auto failed = std::make_shared<bool>(true);
            features->UpdateFeatureLists(
                [failed](const std::optional<std::string>& failure) { *failed = failure.has_value(); });
            co_yield features->WaitForFeatureListUpdate();
            sync->error = *failed ? ClientConnectionError : 0;
        }
        else
            sync->error = ClientConnectionError;
    }
    if (sync->error == 0)
        co_return;
    co_yield CloseProgress(sync);
    co_yield DisplayErrorMessage();
    // Nothing is returned to the callers, so terminating the fiber is what stops them from going
    // on to their next step.
    syncFiber->Terminate();
}

// Title and text go through L::Get here, so callers pass the lookup strings, not translated ones.
Routine StarTournamentCloud::ShowMessage(std::string title, std::string text)
{
    const Ref<game::IDialogViewProvider> dialogs = game::RiroraVava::DialogViews();
    const Ref<Object> box = dialogs->ShowMessageBox(L::Get(title), L::Get(text), L::Get("OK"), std::nullopt);
    co_yield dialogs->WaitForClosingView(box);
}

Routine StarTournamentCloud::DisplayErrorMessage()
{
    co_yield ShowMessage("Star Tournament", "Something went wrong, please try again later.");
}

// Presented, PreviouslyPresented and NoValidEntry can end the tournament; the other results leave
// it in place, so the player can try again.
Routine StarTournamentCloud::ShowResults(StarTournamentError error, PresentResult result)
{
    if (error)
    {
        co_yield DisplayErrorMessage();
        co_return;
    }
    const auto owner = Manager();
    if (!owner)
        co_return;
    switch (result)
    {
    case PresentResult::TournamentActive:
        co_yield ShowMessage("Star Tournament is active", "Star Tournament is still active, please try again later.");
        break;
    case PresentResult::Presented:
    {
        const std::optional<StarTournamentConfig::Reward> reward = owner->GetReward(owner->OwnRank());
        const auto instance = owner->ActivatedInstance();
        const Weak<StarTournamentManager> weak = owner;
        // Shared with the view's callback, to tell afterwards whether it has already ended the
        // tournament.
        auto ended = std::make_shared<bool>(false);
        // With a reward, the instance ends in the very step that pays it, so that a stop never pays twice.
        co_yield owner->Provider()->ShowStarTournamentEndedView(reward, instance ? instance->GetFeatureData() : nullptr,
                                                                [weak, ended] {
                                                                    *ended = true;
                                                                    if (const auto strong = weak.Lock())
                                                                        strong->EndStarTournament();
                                                                });
        // Without a reward the tournament ends here unless the callback did it. With a reward and
        // no callback it stays, so the prize can still be claimed later.
        if (!reward && !*ended)
            owner->EndStarTournament();
        break;
    }
    case PresentResult::PreviouslyPresented:
    {
        const Ref<game::IDialogViewProvider> dialogs = game::RiroraVava::DialogViews();
        const Ref<Object> box = dialogs->ShowMessageBox(
            L::Get("Star Tournament"), L::Get("You have already claimed the reward on another device."), L::Get("OK"),
            std::nullopt);
        // Ended before waiting for the box, so stopping the sync while the box is open cannot
        // leave the tournament in place.
        owner->EndStarTournament();
        co_yield dialogs->WaitForClosingView(box);
        break;
    }
    case PresentResult::NoValidEntry:
    {
        const Ref<game::IDialogViewProvider> dialogs = game::RiroraVava::DialogViews();
        const Ref<Object> box = dialogs->ShowMessageBox(
            L::Get("Star Tournament"), L::Get("Star Tournament which you were participating is outdated."),
            L::Get("OK"), std::nullopt);
        // As above, the end does not depend on the player closing the box.
        owner->EndStarTournament();
        co_yield dialogs->WaitForClosingView(box);
        break;
    }
    // Reached by Unknown and by numbers that the enum does not list.
    default: co_yield DisplayErrorMessage(); break;
    }
}

} // namespace fizzmere::events

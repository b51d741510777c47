/*
 * Drives a timed level race on the client, from the join to the shown outcome. A fade to black
 * picks at most one request: a join when a dash is offered, the closing status once it is over, or
 * a fresh leaderboard while it runs. Answers with entries pass through UpdateLocalPersistableState
 * into the cached local state, from which ranks and rewards are read, while the start level and
 * reward status live in the activated instance's record. The status sync has a fiber of its own,
 * and its steps share one error holder that a request fills and HandleError reads before the next
 * step. Requests outside the sync run on the shared fiber pool.
 */
#include "events/level_dash/LevelDashManager.h"

#include "accounts/account/IAccount.h"
#include "analytics/client/IAnalytics.h"
#include "content/localization/L.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "liveops/features/FeatureManager.h"
#include "player_state/settings/IUserSettings.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::events {

using cloud::ReturnCode;

namespace {

/// The one manager of the process.
Weak<LevelDashManager> theManager;

// Builds a new accessor at each call; since the key is the same, LocalState and SetLocalState meet
// at one stored record.
Ref<runtime::ILocalStorageString> StoredLocalState()
{
    return New<runtime::PlayerPrefsSignedString>("", std::string(LevelDashManager::LevelDashLocalStatePersistableKey));
}

// Flattens the optional error into the number that an ErrorHolder carries. 0 stands for no error,
// which is what HandleError tests for.
int CodeOf(const LevelDashCloud::Error& error)
{
    return error ? static_cast<int>(*error) : 0;
}

} // namespace

void LevelDashManager::RegisterTypes(TypeModule& module)
{
    RegisterLevelDashDataTypes(module);
    module.Add<LevelDashManager>("VelmoraModules.RiroraVavas.LevelDash.LevelDashManager")
        .Implements<liveops::IFeatureTypeHandler>()
        .Attributes(liveops::MainMapFeatureAttribute{});
    // The three shared fields are registered on the base, so the started and the ended event both
    // carry them; only the ended one adds a field of its own.
    module.Add<BaseLevelDashEvent>("VelmoraModules.RiroraVavas.LevelDash.BaseLevelDashEvent")
        .Base<analytics::BasicEvent>()
        .Field("startingLevel", &BaseLevelDashEvent::startingLevel)
        .Field("subContextIdentifier", &BaseLevelDashEvent::subContextIdentifier)
        .Field("bucketId", &BaseLevelDashEvent::bucketId);
    module.Add<LevelDashStarted>("VelmoraModules.RiroraVavas.LevelDash.LevelDashStarted")
        .Base<BaseLevelDashEvent>()
        .Attributes(analytics::EventAttribute{"levelDashStarted"});
    module.Add<LevelDashEnded>("VelmoraModules.RiroraVavas.LevelDash.LevelDashEnded")
        .Base<BaseLevelDashEvent>()
        .Attributes(analytics::EventAttribute{"levelDashEnded"})
        .Field("endingLevel", &LevelDashEnded::endingLevel);
}

// Checks for a feature manager before asking it for the handler, so callers get an empty reference
// early in the start-up and must test for it.
Ref<LevelDashManager> LevelDashManager::Find()
{
    return liveops::FeatureManager::Instance() ? liveops::FeatureManager::GetFeatureHandler<LevelDashManager>()
                                               : nullptr;
}

// `with` takes over the dependencies first and the cloud is built from `with`, not from the
// moved-from parameter. This relies on `with` being declared before levelDashCloud in the class,
// because members are initialized in declaration order.
LevelDashManager::LevelDashManager(Dependencies dependencies)
    : with(std::move(dependencies)),
      levelDashCloud(New<LevelDashCloud>(with.account, with.requestFactory)),
      syncFiber(New<Fiber>())
{
    // Thrown before the subscription, since the destructor that unsubscribes does not run for a
    // constructor that threw. The reference is weak: it does not keep the manager alive, and once
    // that manager is gone another can be built.
    if (theManager)
        throw Error(ErrorKind::InvalidOperation, "SingleInstance already initialized: type=LevelDashManager");
    theManager = this;
    with.dataProvider->LevelCompleted.Subscribe(this, &LevelDashManager::OnCompleteLevel);
}

LevelDashManager::~LevelDashManager()
{
    // The data provider is shared and can outlive the manager, so the handler must be taken off
    // here or a completed level would call into a destroyed object.
    with.dataProvider->LevelCompleted.Unsubscribe(this, &LevelDashManager::OnCompleteLevel);
}

// Empty once the feature manager is gone, so each caller has to test the result. The returned
// reference keeps it alive for as long as the caller holds it.
Ref<liveops::IFeatureManager> LevelDashManager::Features() const
{
    return with.featureManager.Lock();
}

// The manager passes itself to the feature manager to say whose feature is meant. Const queries
// need that too, and the handler reference is non-const, hence the cast.
Ref<liveops::IFeatureTypeHandler> LevelDashManager::Self() const
{
    return Ref<liveops::IFeatureTypeHandler>(const_cast<LevelDashManager*>(this));
}

// The feature manager's side.

Ref<LevelDashInstanceCustomData> LevelDashManager::NewFeatureInstanceCustomData(const Ref<liveops::FeatureData>&)
{
    return New<LevelDashInstanceCustomData>();
}

Ref<LevelDashTypeCustomData> LevelDashManager::NewFeatureTypeCustomData()
{
    return New<LevelDashTypeCustomData>();
}

void LevelDashManager::MergeFeatureInstanceStates(const Ref<LevelDashInstanceCustomData>& toMerge,
                                                  const Ref<LevelDashInstanceCustomData>& current,
                                                  const Ref<LevelDashInstanceCustomData>& cloud)
{
    // Takes the start level and the reward status together, so that a status is not paired with
    // the start level of the other side.
    const auto take = [&toMerge](const LevelDashInstanceCustomData& state) {
        toMerge->startLevel = state.startLevel;
        toMerge->receivedRewardStatus = state.receivedRewardStatus;
    };
    // A start level above 0 marks a side where the start view was shown, -1 one where it was not.
    // The side that showed it wins; if both did with different levels, the cloud wins, as with 12
    // here and 15 there, which gives 15. If neither did, toMerge keeps the values it came with.
    const int c = current->startLevel;
    const int k = cloud->startLevel;
    if (c < 0 && k > 0)
        take(*cloud);
    else if (c > 0 && k < 0)
        take(*current);
    else if (c > 0 && k > 0 && k == c)
    {
        toMerge->startLevel = c;
        // Both sides began at the same level, so the further status is kept by its number: Default
        // (-100) here and Presented (1) in the cloud give Presented.
        toMerge->receivedRewardStatus = std::max(current->receivedRewardStatus, cloud->receivedRewardStatus);
    }
    else if (c > 0 && k > 0)
        take(*cloud);

    // An id is kept when only one side has it or both agree. Two different ids cannot be
    // reconciled, so the result is empty, just as when neither side joined.
    const std::string& mine = current->joinedInstanceId;
    const std::string& theirs = cloud->joinedInstanceId;
    if (!mine.empty() && (theirs.empty() || theirs == mine))
        toMerge->joinedInstanceId = mine;
    else if (mine.empty() && !theirs.empty())
        toMerge->joinedInstanceId = theirs;
    else
        toMerge->joinedInstanceId.clear();
    // Always starts over as unanswered, so UpdateFeatureState asks for the closing status again on
    // the merged record once the dash is over.
    toMerge->hasReceivedFinalStatus = false;
}

void LevelDashManager::MergeFeatureTypeState(const Ref<LevelDashTypeCustomData>& toMerge,
                                             const Ref<LevelDashTypeCustomData>& current,
                                             const Ref<LevelDashTypeCustomData>& cloud)
{
    toMerge->myRankForPreviousLevelDash =
        std::max(current->myRankForPreviousLevelDash, cloud->myRankForPreviousLevelDash);
}

void LevelDashManager::FeatureRemovedFromDashboard(const Ref<liveops::ActivatedFeatureInstanceData>& instance)
{
    // An end time of 1 is one second after the Unix epoch and so long past.
    if (const Ref<liveops::FeatureData> feature = instance ? instance->GetFeatureData() : nullptr)
        feature->SetEndUnixTime(1);
}

void LevelDashManager::FadeToBlack()
{
    UpdateFeatureState();
}

Ref<JsonMap> LevelDashManager::UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion)
{
    if (fromVersion == 0 && toVersion == 1)
        return metaData;
    throw Error(ErrorKind::NotSupported, fmt::format("The level dash cannot upgrade its metadata from version {} to {}",
                                                     fromVersion, toVersion));
}

void LevelDashManager::EndPreviousInstanceOfFeature(const Ref<liveops::ActivatedFeatureInstanceData>& instance)
{
    // Only the id goes into the routine, so the request does not depend on the earlier instance
    // staying around.
    if (instance)
        FiberCtrl::Pool().Run(StoreEarlierResult(instance->Id()));
}

// Takes the id by value because the coroutine frame must own it across the yield; a reference
// could dangle by the time the request is resumed.
Routine LevelDashManager::StoreEarlierResult(std::string instanceId)
{
    // The earlier dash's entries are not kept; only the player's position in them counts, not the dense rank.
    co_yield SendGetRewardStatusRequest(instanceId,
                                        [this](LevelDashCloud::Error error, const std::vector<LevelDashEntry>& entries,
                                               const std::vector<accounts::CloudUser>&, LevelDashRewardStatus status) {
                                            // Any status but Presented leaves the type record as
                                            // it is, so a prize that was already shown elsewhere
                                            // is not queued a second time.
                                            if (error || status != LevelDashRewardStatus::Presented)
                                                return;
                                            std::vector<LevelDashEntry> sorted = entries;
                                            SortEntries(sorted);
                                            const int index = GetMyIndexInList(sorted);
                                            const Ref<LevelDashTypeCustomData> typeData = TypeCustomData();
                                            // Nothing is stored for a player who is absent or
                                            // placed below the last reward. With levels 41, 39, 39
                                            // and the player third, the index is 2 and the
                                            // position 3: two configured rewards store nothing,
                                            // three store 3.
                                            if (index < 0 || index + 1 > GetRewardsCount() || !typeData)
                                                return;
                                            typeData->myRankForPreviousLevelDash = index + 1;
                                            Save();
                                        });
}

std::optional<liveops::FeatureNotificationSettings> LevelDashManager::GetFeatureNotificationSettings() const
{
    return Config()->featureNotificationSettings;
}

std::string LevelDashManager::GetNotificationText(TimeSpan timeLeft,
                                                  const Ref<liveops::ActivatedFeatureInstanceData>& instance)
{
    return with.dataProvider->GetTextForNotification(timeLeft, instance);
}

// State.

Ref<liveops::ActivatedFeatureInstanceData> LevelDashManager::ActivatedInstance() const
{
    const Ref<liveops::IFeatureManager> features = Features();
    return features ? features->GetActivatedFeature(Self()) : nullptr;
}

Ref<LevelDashInstanceCustomData> LevelDashManager::CustomInstanceData() const
{
    const auto instance = ActivatedInstance();
    return instance ? Cast<LevelDashInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
}

Ref<LevelDashTypeCustomData> LevelDashManager::TypeCustomData() const
{
    const Ref<liveops::IFeatureManager> features = Features();
    return features ? features->GetFeatureTypeCustomData<LevelDashTypeCustomData>(Self()) : nullptr;
}

// Never gives null: without a loaded section it falls back to a default-built one, and the callers
// here dereference the result unchecked.
runtime::ConfigSection<LevelDashConfig> LevelDashManager::Config() const
{
    runtime::ConfigSection<LevelDashConfig> config = with.dataProvider->Config();
    return config ? config : std::make_shared<const LevelDashConfig>();
}

bool LevelDashManager::IsActiveOnClient() const
{
    return ActivatedInstance() != nullptr;
}

int LevelDashManager::SecondsLeft() const
{
    const Ref<liveops::IFeatureManager> features = Features();
    // The -1 also covers a feature manager that is gone, which makes IsActive false in that case.
    return features ? features->GetStabilizedTimeLeftToFeatureDurationEnd(Self()) : -1;
}

// The player must be far enough in and still have enough levels ahead to race on. If, say, level
// 20 and 10 remaining levels are required and 100 levels exist, a farthest level of 19 fails, 20
// to 90 pass, and 91 fails with 9 left.
bool LevelDashManager::AreBasicStartConditionsMet() const
{
    const auto config = Config();
    const Ref<liveops::IFeatureManager> features = Features();
    const int farthest = with.dataProvider->FarthestCompletedLevelHumanNumber();
    return config->featureEnabled && farthest >= config->levelRequired &&
           with.dataProvider->MaxAvailableLevelHumanNumber() - farthest >= config->minimumRequiredLevels && features &&
           !features->ShouldDeactivateFeature(Self());
}

bool LevelDashManager::ShouldStart() const
{
    const Ref<liveops::IFeatureManager> features = Features();
    // The order matters: the basic conditions include a test that `features` is there, so the
    // short circuit guards the call on its right.
    return AreBasicStartConditionsMet() && features->CanActivateFeature(Self());
}

// Stricter than IsActiveOnClient: the instance stays activated after the time is up, until
// EndFeature deactivates it. Scores are submitted only while this holds.
bool LevelDashManager::IsActive() const
{
    return Config()->featureEnabled && IsActiveOnClient() && SecondsLeft() > 0;
}

bool LevelDashManager::ShouldEnd() const
{
    const Ref<liveops::IFeatureManager> features = Features();
    return features && features->ShouldDeactivateFeature(Self());
}

bool LevelDashManager::HasPresentedStartView() const
{
    // The start level is -1 until StartFeature writes it, so it doubles as the mark that the view
    // was shown. A recorded 0 does not count as shown.
    const auto state = CustomInstanceData();
    return state && state->startLevel > 0;
}

bool LevelDashManager::ShouldShowPreviousEndView() const
{
    const auto typeData = TypeCustomData();
    return typeData && typeData->myRankForPreviousLevelDash > 0;
}

bool LevelDashManager::ShouldShowMapButton() const
{
    // Leaves the remaining time out on purpose of the result: the button stays between the end of
    // the dash and EndFeature.
    return Config()->featureEnabled && IsActiveOnClient();
}

std::string LevelDashManager::GetTimeRemainingAsString() const
{
    return L::FormatSecondsAsColumnSeparated(SecondsLeft(), L::Get("Ended"), content::TimeFormatOptions{});
}

std::string LevelDashManager::GetDeviceId() const
{
    const auto device = with.account->GetCloudDevice();
    // An empty id matches no entry, so a player with neither a device nor a user is simply not
    // found in the leaderboard.
    return device ? device->cloudId : std::string();
}

std::string LevelDashManager::GetUserId() const
{
    const auto user = with.account->GetCloudUser();
    return user ? user->cloudId : std::string();
}

// The leaderboard.

void LevelDashManager::SortEntries(std::vector<LevelDashEntry>& entries)
{
    std::ranges::stable_sort(entries, std::ranges::greater(), &LevelDashEntry::maxLevel);
}

std::vector<LevelDashEntry>& LevelDashManager::GetAllEntries()
{
    // Sorts the cached list in place and returns a reference to it. The next answer with entries
    // overwrites that list, so take a copy before waiting for a request.
    std::vector<LevelDashEntry>& entries = LocalState().entries;
    SortEntries(entries);
    return entries;
}

std::vector<LevelDashEntry> LevelDashManager::GetAllOtherEntries()
{
    // Works on a copy, so that erasing the player's line leaves the cached leaderboard whole.
    std::vector<LevelDashEntry> others = GetAllEntries();
    const int mine = GetMyIndexInList(others);
    if (mine >= 0)
        others.erase(others.begin() + mine);
    return others;
}

int LevelDashManager::GetRank(const std::string& deviceId, const std::string& userId)
{
    return GetRank(GetAllEntries(), deviceId, userId);
}

int LevelDashManager::GetRank(const std::vector<LevelDashEntry>& sortedEntries, const std::string& deviceId,
                              const std::string& userId)
{
    // The rank grows only where the level differs from the line before, so the list must be
    // sorted. Levels 41, 39, 39 give the last line rank 2; unsorted as 39, 41, 39 it would get 3.
    // The test for the first line also keeps the comparison from reading before the start.
    int rank = 0;
    for (std::size_t i = 0; i < sortedEntries.size(); ++i)
    {
        if (i == 0 || sortedEntries[i].maxLevel != sortedEntries[i - 1].maxLevel)
            ++rank;
        if (sortedEntries[i].IsOwnedByDeviceOrUser(deviceId, userId))
            return rank;
    }
    return -1;
}

int LevelDashManager::GetMyRank()
{
    return GetRank(GetDeviceId(), GetUserId());
}

// Gives the zero-based place in the list as passed, without sorting it, and tied players have
// different indexes. GetMyRank gives tied players the same number instead.
int LevelDashManager::GetMyIndexInList(const std::vector<LevelDashEntry>& entries) const
{
    const std::string deviceId = GetDeviceId();
    const std::string userId = GetUserId();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].IsOwnedByDeviceOrUser(deviceId, userId))
            return static_cast<int>(i);
    return -1;
}

std::optional<accounts::CloudUser> LevelDashManager::GetCloudUser(const std::string& userId)
{
    const accounts::CloudUser* user = LocalState().GetUser(userId);
    // Hands out a copy, because the pointer leads into the cached users, which the next answer
    // replaces.
    return user ? std::optional(*user) : std::nullopt;
}

int LevelDashManager::GetRewardsCount() const
{
    return static_cast<int>(Config()->rewards.size());
}

std::optional<LevelDashConfig::Reward> LevelDashManager::GetReward(int rank) const
{
    // The local holds the section while `found` points into its rewards; reading Config() twice
    // could compare iterators of two different sections.
    const auto config = Config();
    // Matches the reward's own rank field, not its place in the list, so the configured order does
    // not matter. Players tied on a rank get the same reward.
    const auto found = std::ranges::find(config->rewards, rank, &LevelDashConfig::Reward::rank);
    return found != config->rewards.end() ? std::optional(*found) : std::nullopt;
}

std::optional<LevelDashConfig::Reward> LevelDashManager::GetMyReward()
{
    return GetReward(GetMyRank());
}

// The device's copy of the group.

LevelDashLocalPersistableState& LevelDashManager::LocalState()
{
    // Read from storage on first use only, and later calls return the cache. A record that cannot
    // be loaded gives an empty state, so callers need no test.
    if (!cachedLocalState)
        cachedLocalState = runtime::LoadStoredRecord<LevelDashLocalPersistableState>(*StoredLocalState())
                               .value_or(LevelDashLocalPersistableState());
    return *cachedLocalState;
}

void LevelDashManager::SetLocalState(std::optional<LevelDashLocalPersistableState> state)
{
    if (!state)
    {
        StoredLocalState()->Save("");
        return;
    }
    cachedLocalState = std::move(state);
    StoredLocalState()->Save(runtime::JsonSerializer::Encode(*cachedLocalState));
}

void LevelDashManager::ResetLocalState()
{
    SetLocalState(LevelDashLocalPersistableState());
}

void LevelDashManager::SaveLocalState()
{
    // The parameter is taken by value, so the cached state is copied first and the copy moved
    // back. The cache object itself stays in place, and references to it remain valid.
    SetLocalState(LocalState());
}

// Takes over only the parts that are given and leaves the others as they were, then writes the
// whole state to the device. Join, status and reward answers all end here.
void LevelDashManager::UpdateLocalPersistableState(const std::optional<std::vector<LevelDashEntry>>& entries,
                                                   const std::optional<std::vector<accounts::CloudUser>>& users,
                                                   const std::optional<LevelDashEntry>& entry)
{
    LevelDashLocalPersistableState& state = LocalState();
    if (entries)
    {
        state.entries = *entries;
        // Listeners run with the new entries already in the state; the player's own entry and the
        // users are taken over further down.
        OnLevelDashEntriesRefresh.Raise(*this);
        // The reward answer brings no entry of the player's own, so it is looked up in the list.
        // Without a match the earlier one stays, and with it the group id that the analytics
        // events report.
        if (!entry)
        {
            const std::string deviceId = GetDeviceId();
            const std::string userId = GetUserId();
            for (const LevelDashEntry& candidate : *entries)
                if (candidate.IsOwnedByDeviceOrUser(deviceId, userId))
                    state.entry = candidate;
        }
    }
    if (users)
        state.users = *users;
    if (entry)
        state.entry = *entry;
    SaveLocalState();
}

// Commands.

void LevelDashManager::Save()
{
    with.settings->SaveLocalSettings();
}

void LevelDashManager::StartFeature()
{
    const auto state = CustomInstanceData();
    if (!state)
        return;
    // Recorded and saved before the event is raised, so that listeners already find the start
    // level in the instance's record.
    state->startLevel = with.dataProvider->FarthestCompletedLevelHumanNumber();
    Save();
    OnLevelDashStarted.Raise(*this);

    LevelDashStarted event;
    event.startingLevel = state->startLevel;
    event.subContextIdentifier = ActivatedInstance()->Id();
    event.bucketId = LocalState().entry.tournamentId;
    with.analytics->LogEvent(event);
}

void LevelDashManager::EndFeature()
{
    const auto instance = ActivatedInstance();
    const auto state = CustomInstanceData();
    // The event is filled before anything is torn down: deactivating takes away the instance, and
    // the reset clears the entry that holds the group id.
    LevelDashEnded event;
    event.startingLevel = state ? state->startLevel : -1;
    event.endingLevel = with.dataProvider->FarthestCompletedLevelHumanNumber();
    event.subContextIdentifier = instance ? instance->Id() : std::string();
    event.bucketId = LocalState().entry.tournamentId;

    if (const Ref<liveops::IFeatureManager> features = Features(); features && instance)
        features->DeactivateFeature(Self(), instance);
    ResetLocalState();
    Save();
    with.analytics->LogEvent(event);
    OnLevelDashEnded.Raise(*this);
}

void LevelDashManager::OnCompleteLevel()
{
    // No callback, so a failed submit is dropped here. Nothing is lost for good, because each
    // submit sends the farthest level itself and not an increase, and the next one or a status
    // sync carries it again.
    if (IsActive())
        FiberCtrl::Pool().Run(SendSubmitScoreRequest(nullptr));
}

// Tries the cases in order and sends one request at most: join an offered dash, ask for the
// closing status of one that is over, or refresh the leaderboard of a running one.
void LevelDashManager::UpdateFeatureState()
{
    if (ShouldStart())
    {
        FiberCtrl::Pool().Run(SendJointRequest());
        return;
    }
    if (const auto state = CustomInstanceData(); state && ShouldEnd() && !state->hasReceivedFinalStatus)
    {
        FiberCtrl::Pool().Run(SendGetStatusRequest([this, state](LevelDashCloud::Error error) {
            // Set only by an answer without an error, so a failed request is repeated at the next
            // fade to black. The callback holds the record itself and marks the dash that was
            // asked about, even if another one is activated by then.
            state->hasReceivedFinalStatus = !error;
            Save();
        }));
        return;
    }
    if (IsActive())
        FiberCtrl::Pool().Run(SendGetStatusRequest(nullptr));
}

// Joins at the backend first and activates the dash only after a good answer. A failed join
// therefore leaves no instance behind, and a later fade to black can try again.
Routine LevelDashManager::SendJointRequest()
{
    const Ref<liveops::IFeatureManager> features = Features();
    const Ref<liveops::FeatureData> feature = features ? features->GetFeature(Self()) : nullptr;
    if (!feature)
        co_return;

    struct Answer
    {
        bool received = false;
        std::string featureId;
        std::optional<LevelDashEntry> entry;
        std::vector<LevelDashEntry> entries;
        std::vector<accounts::CloudUser> users;
    };
    // Shared between the routine and the callback, so an answer that arrives after the routine was
    // dropped still has somewhere to be written.
    const auto answer = std::make_shared<Answer>();
    co_yield levelDashCloud->SendJoinRequest(
        feature->Id(), with.dataProvider->FarthestCompletedLevelHumanNumber(),
        [answer](LevelDashCloud::Error error, const std::string& featureId, const std::optional<LevelDashEntry>& entry,
                 const std::vector<LevelDashEntry>& entries, const std::vector<accounts::CloudUser>& users) {
            if (!error)
                *answer = {true, featureId, entry, entries, users};
        });
    // `received` separates a good answer with empty lists from none at all; only an answer without
    // an error sets it.
    if (!answer->received)
        co_return;

    // Fetched anew, because the state may have changed while the request was out. Activation can
    // also fail, and then the answer is dropped.
    const Ref<liveops::IFeatureManager> now = Features();
    const auto instance = now ? now->ActivateFeature(Self(), feature) : nullptr;
    if (!instance)
        co_return;
    UpdateLocalPersistableState(answer->entries, answer->users, answer->entry);
    // Keeps the id from the answer and not the one that was sent.
    if (const auto state = As<LevelDashInstanceCustomData>(instance->GetCustomInstanceData()))
        state->joinedInstanceId = answer->featureId;
    Save();
}

// Without an activated dash it ends and does not call the callback, so a caller must not count on
// hearing back.
Routine LevelDashManager::SendGetStatusRequest(ErrorCallback callback)
{
    const auto instance = ActivatedInstance();
    if (!instance)
        co_return;
    co_yield levelDashCloud->SendGetStatusRequest(
        instance->Id(),
        [this, callback](LevelDashCloud::Error error, const std::string&, const std::optional<LevelDashEntry>& entry,
                         const std::vector<LevelDashEntry>& entries, const std::vector<accounts::CloudUser>& users) {
            // After an error the cached leaderboard stays as last heard; the callback is told
            // either way.
            if (!error)
                UpdateLocalPersistableState(entries, users, entry);
            if (callback)
                callback(error);
        });
}

Routine LevelDashManager::SendSubmitScoreRequest(ErrorCallback callback)
{
    const auto instance = ActivatedInstance();
    if (!instance)
        co_return;
    // The level is read when the request is built, so it is the player's current farthest one and
    // not that of the moment that led to the call.
    co_yield levelDashCloud->SendSubmitScore(instance->Id(), with.dataProvider->FarthestCompletedLevelHumanNumber(),
                                             [callback](LevelDashCloud::Error error, const std::string&) {
                                                 if (callback)
                                                     callback(error);
                                             });
}

// Asks about the dash it is given and not the activated one, which lets StoreEarlierResult use it
// for a dash that has been replaced. The callback gets the status last, after the lists.
Routine LevelDashManager::SendGetRewardStatusRequest(std::string instanceId, RewardStatusCallback callback)
{
    co_yield levelDashCloud->SendGetRewardStatusRequest(
        instanceId,
        [callback](LevelDashCloud::Error error, LevelDashRewardStatus status,
                   const std::vector<LevelDashEntry>& entries, const std::vector<accounts::CloudUser>& users) {
            if (callback)
                callback(error, entries, users, status);
        });
}

void LevelDashManager::HanldeReceivedRewardStatus(LevelDashCloud::Error error,
                                                  const std::vector<LevelDashEntry>& entries,
                                                  const std::vector<accounts::CloudUser>& users,
                                                  LevelDashRewardStatus status)
{
    // An error leaves the status untouched, so the next sync of an ended dash asks the backend
    // again.
    if (error)
        return;
    UpdateLocalPersistableState(entries, users, std::nullopt);
    if (const auto state = CustomInstanceData())
        state->receivedRewardStatus = status;
}

// The status sync.

void LevelDashManager::SyncStatus(SyncCallback callback)
{
    // Ends a running sync first, so that two of them never drive the views at once.
    syncFiber->Terminate();
    syncFiber->Start(Sync(std::move(callback)));
}

bool LevelDashManager::IsSyncing() const
{
    return !syncFiber->IsTerminated();
}

Routine LevelDashManager::WaitForSyncingEnd()
{
    // Yields once per turn until the sync's fiber has ended, however it ended.
    while (IsSyncing())
        co_yield nullptr;
}

// Submits before it reads, so that the leaderboard fetched next can include the latest level. If
// the dash is neither running nor over, it ends without calling the callback, and whoever waits
// for a view must allow for that.
Routine LevelDashManager::Sync(SyncCallback callback)
{
    const ErrorHolder error = std::make_shared<int>(0);
    if (IsActive())
    {
        co_yield SendSubmitScoreRequest([error](LevelDashCloud::Error failure) { *error = CodeOf(failure); });
        co_yield HandleError(callback, error);
        co_yield ActiveBranch(callback, error);
    }
    else if (ShouldEnd())
        co_yield EndedBranch(callback, error);
}

Routine LevelDashManager::ActiveBranch(SyncCallback callback, ErrorHolder error)
{
    *error = 0;
    // Reports any failure as a connection error, whereas the submit before it keeps the backend's
    // own code for HandleError.
    co_yield SendGetStatusRequest([error](LevelDashCloud::Error failure) {
        if (failure)
            *error = static_cast<int>(ReturnCode::ClientConnectionError);
    });
    co_yield HandleError(callback, error);
    if (callback)
        co_yield callback(SyncResultView::Leaderboard, ReturnCode::NoError);
}

Routine LevelDashManager::EndedBranch(SyncCallback callback, ErrorHolder error)
{
    const auto instance = ActivatedInstance();
    if (!instance)
        co_return;
    // A final answer is shown again without a new request. With NoValidEntry (-1), Presented (1)
    // or PreviouslyPresented (2) it stops here; with TournamentActive (0) or Unknown (-2) it asks
    // once more.
    if (const auto state = CustomInstanceData(); state && state->IsReceivedValidResultResponse())
    {
        co_yield PresetResults(callback);
        co_return;
    }
    *error = 0;
    co_yield SendGetRewardStatusRequest(
        instance->Id(), [this, error](LevelDashCloud::Error failure, const std::vector<LevelDashEntry>& entries,
                                      const std::vector<accounts::CloudUser>& users, LevelDashRewardStatus status) {
            // Stores the answer before the views are called, since the callback receives only the
            // view and an error code, not the status.
            HanldeReceivedRewardStatus(failure, entries, users, status);
            *error = CodeOf(failure);
        });
    // Comes back only if no error is left, so the results are not shown after a failed request.
    co_yield HandleError(callback, error);
    co_yield PresetResults(callback);
}

// Only tells the views to show the results; the status and the entries are already in the
// instance's record and the local state.
Routine LevelDashManager::PresetResults(SyncCallback callback)
{
    if (callback)
        co_yield callback(SyncResultView::Results, ReturnCode::NoError);
}

// Returns normally only when the sync may go on. An error that stays is shown to the player, and
// the whole sync ends with it.
Routine LevelDashManager::HandleError(SyncCallback callback, ErrorHolder error)
{
    // This one error can be mended here: the feature lists are updated, and success resets the
    // error to 0 so that the sync continues. A failed update is shown as a connection error
    // instead.
    if (*error == static_cast<int>(ReturnCode::NotLatestVersion))
        if (const Ref<liveops::FeatureManager> features = liveops::FeatureManager::Instance())
        {
            features->UpdateFeatureLists([error](std::optional<std::string> failure) {
                *error = failure ? static_cast<int>(ReturnCode::ClientConnectionError) : 0;
            });
            co_yield features->WaitForFeatureListUpdate();
        }
    if (*error == 0)
        co_return;
    if (callback)
        co_yield callback(SyncResultView::Error, static_cast<ReturnCode>(*error));
    // Ends the fiber and not just this routine. A plain return would let the calling branch carry
    // on and show a leaderboard or results after the error view.
    syncFiber->Terminate();
    co_yield nullptr;
}

} // namespace fizzmere::events

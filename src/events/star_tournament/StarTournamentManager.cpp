/*
 * Runs the tournament between the game's level events, the feature manager and the cloud part. The
 * stars held at a level's start are noted, and the gain at its end is submitted to the cloud part.
 * Ranks come from the stored group and prizes from the configuration; the end flow uses both to
 * choose between the leaderboard and a notice followed by a sync. The feature manager is held
 * weakly, so queries lock it on each call and answer false, none or -1 once it is gone.
 */
#include "events/star_tournament/StarTournamentManager.h"

#include "content/localization/L.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "events/star_tournament/StarTournamentCloud.h"
#include "events/star_tournament/StarTournamentPopups.h"
#include "events/star_tournament/views/StarTournamentEndedView.h"
#include "level/data/LevelProxy.h"
#include "liveops/features/FeatureManager.h"
#include "map/popups/MapPopupManager.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::events {

using liveops::ActivatedFeatureInstanceData;
using liveops::IFeatureManager;

void StarTournamentManager::RegisterTypes(TypeModule& module)
{
    RegisterStarTournamentDataTypes(module);
    StarTournamentCloud::RegisterTypes(module);
    module.Add<StarTournamentManager>("VelmoraModules.RiroraVavas.StarTournament.StarTournamentManager")
        .Implements<liveops::IFeatureTypeHandler>()
        .Attributes(liveops::MainMapFeatureAttribute{});
    RegisterStarTournamentPopupTypes(module);
}

Ref<StarTournamentManager> StarTournamentManager::Find()
{
    return liveops::FeatureManager::Instance() ? liveops::FeatureManager::GetFeatureHandler<StarTournamentManager>()
                                               : nullptr;
}

StarTournamentManager::StarTournamentManager(Dependencies dependencies) : with(std::move(dependencies))
{
    // Checked here only; the weak reference can still expire later, so users of Features must test
    // for null.
    if (!with.featureManager.Lock())
        throw Error(ErrorKind::ArgumentNull, "featureManager");
    if (!with.provider)
        throw Error(ErrorKind::ArgumentNull, "provider");
    cloud = New<StarTournamentCloud>(this, with.account, with.requestFactory);
    localPersistedState = New<StarTournamentLocalPersistedState>(with.account);
    if (with.mapPopups)
    {
        with.mapPopups->RegisterPopupObject(New<StarTournamentEndedPopup>(this));
        with.mapPopups->RegisterPopupObject(New<StarTournamentStartedPopup>(this));
        with.mapPopups->RegisterPopupObject(New<StarTournamentOldEndedPopup>(this));
        with.mapPopups->RegisterPopupObject(New<StarTournamentStarsRewardPopup>(this));
        with.mapPopups->RegisterPopupObject(New<StarTournamentStartSessionPopup>(this));
    }
    // Subscribed last, since OnLevelEnd uses the cloud part created above. The tokens are kept for
    // the destructor: the provider is shared and can outlive this object, and would then call a
    // destroyed handler.
    levelEnded = with.provider->OnLevelCompleted.Subscribe(this, &StarTournamentManager::OnLevelEnd);
    levelStarted = with.provider->OnLevelStarted.Subscribe(this, &StarTournamentManager::OnLevelStart);
}

StarTournamentManager::~StarTournamentManager()
{
    with.provider->OnLevelCompleted.Unsubscribe(levelEnded);
    with.provider->OnLevelStarted.Unsubscribe(levelStarted);
}

Ref<StarTournamentInstanceCustomData>
StarTournamentManager::NewFeatureInstanceCustomData(const Ref<liveops::FeatureData>&)
{
    return New<StarTournamentInstanceCustomData>();
}

Ref<StarTournamentTypeCustomData> StarTournamentManager::NewFeatureTypeCustomData()
{
    return New<StarTournamentTypeCustomData>();
}

void StarTournamentManager::MergeFeatureInstanceStates(const Ref<StarTournamentInstanceCustomData>& toMerge,
                                                       const Ref<StarTournamentInstanceCustomData>& current,
                                                       const Ref<StarTournamentInstanceCustomData>& cloudState)
{
    const std::string mine = current->JoinedId();
    const std::string theirs = cloudState->JoinedId();
    // A known id wins over none: "a" and an empty id give "a". Two different ids, "a" and "b",
    // give an empty one, so the merged state names no joined instance rather than one side's.
    if (mine.empty() || theirs.empty() || mine == theirs)
        toMerge->joinedInstanceId = mine.empty() ? theirs : mine;
    else
        toMerge->joinedInstanceId = std::string();
    // Once shown on either side it counts as shown, so a merge does not bring the announcement
    // back.
    toMerge->startedViewPresented = current->startedViewPresented || cloudState->startedViewPresented;
}

void StarTournamentManager::MergeFeatureTypeState(const Ref<StarTournamentTypeCustomData>& toMerge,
                                                  const Ref<StarTournamentTypeCustomData>& current,
                                                  const Ref<StarTournamentTypeCustomData>& cloudState)
{
    const auto& mine = current->oldTournamentInfo;
    const auto& theirs = cloudState->oldTournamentInfo;
    if (mine && theirs)
    {
        toMerge->oldTournamentInfo = mine;
        // The cloud's counter replaces this device's only when both records name the same
        // tournament: 1 here and 0 there give 0. With different ids the cloud's record is dropped.
        if (mine->featureId == theirs->featureId)
            toMerge->oldTournamentInfo->needToShowEndedViewOldTournament = theirs->needToShowEndedViewOldTournament;
    }
    else if (mine || theirs)
        toMerge->oldTournamentInfo = mine ? mine : theirs;
}

void StarTournamentManager::FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>& instance)
{
    // Moves the end to one second after the Unix epoch, so by its end time the instance is long
    // over. An instance without feature data is left as it is.
    if (const auto feature = instance ? instance->GetFeatureData() : nullptr)
        feature->SetEndUnixTime(1);
}

void StarTournamentManager::FadeToBlack()
{
    cloud->UpdateFeatureState();
}

Ref<JsonMap> StarTournamentManager::UpgradeMetaData(const Ref<JsonMap>&, int fromVersion, int toVersion)
{
    throw Error(ErrorKind::NotSupported, fmt::format("The star tournament cannot upgrade its metadata from version {} "
                                                     "to {}",
                                                     fromVersion, toVersion));
}

void StarTournamentManager::EndPreviousInstanceOfFeature(const Ref<ActivatedFeatureInstanceData>& instance)
{
    if (instance)
        cloud->RequestPresentForOldTournament(instance->Id());
}

std::optional<liveops::FeatureNotificationSettings> StarTournamentManager::GetFeatureNotificationSettings() const
{
    return Config()->featureNotificationSettings;
}

std::string StarTournamentManager::GetNotificationText(TimeSpan timeLeft,
                                                       const Ref<ActivatedFeatureInstanceData>& instance)
{
    return with.provider->GetTextForNotification(timeLeft, instance);
}

Ref<ActivatedFeatureInstanceData> StarTournamentManager::ActivatedInstance() const
{
    const auto features = Features();
    return features ? features->GetActivatedFeature(const_cast<StarTournamentManager*>(this)) : nullptr;
}

Ref<StarTournamentInstanceCustomData> StarTournamentManager::CustomInstanceData() const
{
    const auto instance = ActivatedInstance();
    return instance ? As<StarTournamentInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
}

Ref<StarTournamentTypeCustomData> StarTournamentManager::TypeData() const
{
    const auto features = Features();
    return features ? features->GetFeatureTypeCustomData<StarTournamentTypeCustomData>(
                          IFeatureManager::Handler(const_cast<StarTournamentManager*>(this)))
                    : nullptr;
}

bool StarTournamentManager::HasSentPresentRequest() const
{
    return cloud->HasSentPresentRequest();
}

int StarTournamentManager::SecondsLeft() const
{
    const auto features = Features();
    // IsStarTournamentActive asks for more than 0 seconds, so this -1 and a time that has run out
    // both count as not running.
    if (!features || !ActivatedInstance())
        return -1;
    return features->GetStabilizedTimeLeftToFeatureDurationEnd(
        IFeatureManager::Handler(const_cast<StarTournamentManager*>(this)));
}

bool StarTournamentManager::IsStarTournamentActive() const
{
    return IsEnabled() && ActivatedInstance() && SecondsLeft() > 0;
}

bool StarTournamentManager::ShouldStartTournament() const
{
    const auto features = Features();
    // The level requirement is inclusive: with levelRequired 20, a player at 19 is refused and one
    // at 20 goes on to the feature manager's own check.
    return features && FarthestUnlockedLevelNumber() >= Config()->levelRequired &&
           features->CanActivateFeature(const_cast<StarTournamentManager*>(this));
}

bool StarTournamentManager::ShouldEndTournament() const
{
    const auto features = Features();
    return features && features->ShouldDeactivateFeature(const_cast<StarTournamentManager*>(this));
}

std::string StarTournamentManager::GetTimeRemainingForStarTournamentAsString() const
{
    if (!IsStarTournamentActive())
        return L::Get("Ended");
    return L::FormatSecondsAsColumnSeparated(SecondsLeft(), L::Get("Ended"));
}

// Sorts inside the cached state, so the next save stores the new order too. Stars 5, 9, 5 become
// 9, 5, 5.
const std::vector<StarTournamentEntry>& StarTournamentManager::GetAllParticipants()
{
    std::vector<StarTournamentEntry>& entries = localPersistedState->LocalState().entries;
    std::ranges::stable_sort(entries, std::greater<>(), &StarTournamentEntry::stars);
    return entries;
}

// The rank is the position after sorting, so equal stars still get different ranks: 9, 5, 5 rank
// 1, 2, 3. Both ids must match but stars are not compared, so an own entry with an outdated star
// count still finds its place.
int StarTournamentManager::GetRank(const StarTournamentEntry& entry)
{
    const std::vector<StarTournamentEntry>& participants = GetAllParticipants();
    for (std::size_t i = 0; i < participants.size(); ++i)
        if (participants[i].deviceId == entry.deviceId && participants[i].userId == entry.userId)
            return static_cast<int>(i) + 1;
    return -1;
}

std::optional<StarTournamentConfig::Reward> StarTournamentManager::GetReward(int rank) const
{
    // If the configuration lists a rank twice, the first entry is used.
    for (const StarTournamentConfig::Reward& reward : Config()->rewards)
        if (reward.rank == rank)
            return reward;
    return std::nullopt;
}

int StarTournamentManager::GetRewardsAmount() const
{
    return static_cast<int>(Config()->rewards.size());
}

// Points into the stored group, so do not keep it across a save or an update.
const accounts::CloudUser* StarTournamentManager::GetCloudUser(const std::string& userId)
{
    return localPersistedState->LocalState().GetUser(userId);
}

void StarTournamentManager::EndStarTournament()
{
    // Without a feature manager or an instance only the deactivation is skipped; the local records
    // are reset either way.
    if (const auto features = Features(); features && ActivatedInstance())
        features->DeactivateFeature(this);
    localPersistedState->SetReceivedResult(StarTournamentCloud::DefaultPresentResult);
    localPersistedState->ResetLocalState();
    localPersistedState->SetPersistedUnsubmittedStars(0);
}

Routine StarTournamentManager::PerformEndFlow()
{
    // Without a prize the leaderboard is shown, and the cleanup waits until it closes, because
    // EndStarTournament empties the group that ranks and participants are read from.
    if (!GetReward(OwnRank()))
    {
        co_yield with.provider->ShowStarTournamentEndedView(std::nullopt, nullptr, {});
        EndStarTournament();
        co_return;
    }
    // With a prize the instance is not ended directly here. Each round shows the notice, syncs and
    // looks again, so a sync that leaves the instance activated brings the notice back.
    while (ActivatedInstance())
    {
        const Ref<ui::UIViewManager> views = ui::UIViewManager::Instance().Lock();
        if (!views)
            co_return;
        const auto notice = views->ShowView<StarTournamentEndedView>();
        co_yield notice->WaitForClose();
        // Closed any other way, the flow stops without a sync.
        if (!notice->ClosedWith(StarTournamentEndedView::Ok))
            co_return;
        cloud->SyncStatus();
        // The loop condition must be judged after the sync has ended; otherwise the notice would
        // return while the answer is still on its way.
        co_yield cloud->WaitForSyncingEnd();
    }
}

void StarTournamentManager::OnLevelStart(const level::LevelProxy& level)
{
    // Recorded at every start: the join may be answered only after the fade into the level.
    activeLevel.Start(level.Index(), with.provider->GetStarsForLevel(level.Index()));
}

void StarTournamentManager::OnLevelEnd(const level::LevelProxy& level)
{
    // A disabled or finished tournament takes no more stars; starsToShow then keeps the -1 set at
    // the level's start.
    if (!IsStarTournamentActive())
        return;
    // Only the increase counts: 1 star held at the start and 3 now submit 2, and an unchanged
    // count submits 0. The start count belongs to the level started last, so it has to be this
    // same level.
    const int gain = with.provider->GetStarsForLevel(level.Index()) - activeLevel.starsLevelStart;
    cloud->Submit(gain);
    activeLevel.End(gain);
}

} // namespace fizzmere::events

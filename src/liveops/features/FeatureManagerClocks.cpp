// The manager's two clocks: the server's, as last told and advanced by the device since, and the stabilized one,
// which moves on to the server's only at safe moments, and the times left and passed that each of them gives.

#include "liveops/features/FeatureManager.h"
#include "liveops/features/FeatureSeconds.h"
#include "player_state/timers/Timer.h"

#include <algorithm>
#include <climits>

namespace fizzmere::liveops {

// Adds the seconds counted since the last SyncTime to the stamp taken then: a stamp of 1000 and 60
// seconds passed give 1060. Without a manager or a timer it is the bare stamp.
int FeatureManager::StabilizedTime::ServerTime()
{
    const Ref<FeatureManager> manager = Instance();
    const Ref<player_state::ITimer> timer = manager ? manager->timeTracker->GetTimer(StabilizedTimeKey) : nullptr;
    return Narrow(std::int64_t(timeStamp) + (timer ? timer->GetTimePassedInSeconds() : 0));
}

// Stamp and timer belong together, as ServerTime adds the two; setting one without the other would
// skew the clock.
void FeatureManager::StabilizedTime::SyncTime(FeatureManager& featureManager)
{
    timeStamp = featureManager.ServerTime();
    featureManager.timeTracker->AddTimer(std::string(StabilizedTimeKey), INT_MAX);
}

// Zero stands for not yet read, so the first call fetches the stamp from the saved state and later
// ones use the cached value. While the state holds zero too, it is read again on each call.
int FeatureManager::StoredServerTimeStamp() const
{
    if (serverTimeStamp == 0)
        serverTimeStamp = State()->serverTimestamp;
    return serverTimeStamp;
}

int FeatureManager::ServerTime() const
{
    const Ref<player_state::ITimer> timer = timeTracker->GetTimer(TimeStampKey);
    return Narrow(std::int64_t(StoredServerTimeStamp()) + (timer ? timer->GetTimePassedInSeconds() : 0));
}

// The new stamp goes both into the cache and into the state. The stabilized clock follows only if
// it has never been set; otherwise it keeps running on its old stamp.
void FeatureManager::ServerTimeUpdated(int serverTime)
{
    timeTracker->AddTimer(std::string(TimeStampKey), INT_MAX);
    serverTimeStamp = serverTime;
    State()->serverTimestamp = serverTime;
    // Must come last, because SyncTime reads ServerTime, which has to see the new stamp and timer.
    if (StabilizedTime::TimeStamp() == 0)
        StabilizedTime::SyncTime(*this);
}

void FeatureManager::ApplicationWillEnterForeground()
{
    deserializedMetaData.clear();
    StabilizedTime::SyncTime(*this);
}

// Negative once the start has passed: a start of 1000 at time 1300 gives -300.
int FeatureManager::GetTimeLeftToFeatureStart(const Ref<FeatureData>& feature)
{
    return Narrow(std::int64_t(Truncate(feature->startUnixTime)) - ServerTime());
}

std::int64_t FeatureManager::GetTimeLeftToFeatureEnd(const Ref<FeatureData>& feature)
{
    return feature->CorrectedEndUnixTime() - ServerTime();
}

// The window closes minDuration before the end, so that a full shortest run still fits. With the
// end at 5000, the time at 4000 and a minimum of 600, 400 seconds are left. A negative minimum
// counts as 0.
int FeatureManager::GetTimeLeftToFeatureActivationWindowClose(const Ref<FeatureData>& feature)
{
    return Narrow(feature->CorrectedEndUnixTime() - ServerTime() - std::max(feature->minDuration, 0));
}

int FeatureManager::GetTimePassedSinceFeatureActivation(const ActivatedInstance& instance)
{
    return Narrow(std::int64_t(ServerTime()) - instance->featureInstanceActivationData->activationServerTimeStamp);
}

namespace {

/// What is left of an instance's run: the smaller of the time to its feature's end and the rest of its longest run.
int TimeLeftToDurationEnd(const FeatureData& feature, std::int64_t passed, std::int64_t leftToEnd)
{
    // A maxDuration below 1 means no limit. With a limit of 3600, 3000 passed and 1000 to the end,
    // the result is 600; without a limit it is 1000.
    const std::int64_t limit = feature.maxDuration >= 1 ? feature.maxDuration : INT_MAX;
    const std::int64_t remaining = limit - passed;
    if (remaining < 0)
        return 0;
    return Narrow(std::min(std::max<std::int64_t>(leftToEnd, 0), remaining));
}

} // namespace

int FeatureManager::GetTimeLeftToFeatureDurationEnd(const Handler&, const ActivatedInstance& instance)
{
    const Ref<FeatureData> feature = instance->GetFeatureData();
    return TimeLeftToDurationEnd(*feature, GetTimePassedSinceFeatureActivation(instance),
                                 GetTimeLeftToFeatureEnd(feature));
}

int FeatureManager::GetStabilizedTimeLeftToFeatureEnd(const Ref<FeatureData>& feature)
{
    // Capped at INT_MAX before narrowing, so a very distant end still fits an int. After the end
    // it is negative, which TimeLeftToDurationEnd raises to 0.
    return Narrow(std::min<std::int64_t>(feature->CorrectedEndUnixTime() - StabilizedTime::ServerTime(), INT_MAX));
}

int FeatureManager::GetStabilizedTimeLeftToFeatureActivationWindowClose(const Ref<FeatureData>& feature)
{
    return Narrow(feature->CorrectedEndUnixTime() - StabilizedTime::ServerTime() - std::max(feature->minDuration, 0));
}

int FeatureManager::GetStabilizedTimePassedSinceFeatureActivation(const ActivatedInstance& instance)
{
    return Narrow(std::int64_t(StabilizedTime::ServerTime()) -
                  instance->featureInstanceActivationData->activationServerTimeStamp);
}

int FeatureManager::GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedInstance& instance)
{
    const Ref<FeatureData> feature = instance->GetFeatureData();
    return TimeLeftToDurationEnd(*feature, GetStabilizedTimePassedSinceFeatureActivation(instance),
                                 GetStabilizedTimeLeftToFeatureEnd(feature));
}

// Returns -1 when no instance is activated, which differs from the 0 of a run that is over.
int FeatureManager::GetStabilizedTimeLeftToFeatureDurationEnd(const Handler& handler)
{
    CheckSingleInstance(handler);
    const ActivatedInstance instance = GetActivatedFeature(handler);
    return instance ? GetStabilizedTimeLeftToFeatureDurationEnd(instance) : -1;
}

} // namespace fizzmere::liveops

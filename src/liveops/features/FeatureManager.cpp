#include "liveops/features/FeatureManager.h"

#include "analytics/client/ClientErrorEvent.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "device/local_notifications/IScheduler.h"
#include "liveops/features/IFeatureManagerAnalytics.h"
#include "liveops/features/LogCategory.h"
#include "liveops/features/PersistedFeaturesMetaDataCache.h"
#include "player_state/settings/IUserSettings.h"
#include "player_state/timers/Timer.h"
#include "runtime/json/JsonSerializer.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

namespace fizzmere::liveops {

namespace {

Weak<FeatureManager>& TheInstance()
{
    static auto& instance = *new Weak<FeatureManager>;
    return instance;
}

/// Time left in seconds, computed in 64 bits, as the nearest 32-bit value.
int Narrow(std::int64_t seconds)
{
    return static_cast<int>(std::clamp<std::int64_t>(seconds, INT_MIN, INT_MAX));
}

/// The 32-bit value with the same low bits, as a stored start or end is read.
int Truncate(std::int64_t value)
{
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

bool HasId(const std::vector<Ref<ActivatedFeatureInstanceData>>& instances, const std::string& id)
{
    return std::ranges::any_of(instances, [&](const auto& instance) { return instance->Id() == id; });
}

bool Contains(const std::vector<std::string>& ids, const std::string& id)
{
    return std::ranges::find(ids, id) != ids.end();
}

bool IsLocalInstance(const FeatureData& feature)
{
    return feature.metaData && feature.metaData->GetBool("isLocal");
}

template <class Range, class Project>
std::string Join(const Range& range, Project project)
{
    std::string joined;
    for (const auto& element : range)
    {
        if (!joined.empty())
            joined += ',';
        joined += project(element);
    }
    return joined;
}

constexpr std::string_view MultiInstanceError =
    "Trying to get persisted state for a multi-instance feature through the "
    "single instance method. Please use a different override!";
constexpr std::string_view SeveralInstancesError =
    "More than one instance detected in a single-instance feature! This should never happen!";

} // namespace

// The clocks

int FeatureManager::StabilizedTime::ServerTime()
{
    const Ref<FeatureManager> manager = Instance();
    const Ref<player_state::ITimer> timer = manager ? manager->timeTracker->GetTimer(StabilizedTimeKey) : nullptr;
    return Narrow(std::int64_t(timeStamp) + (timer ? timer->GetTimePassedInSeconds() : 0));
}

void FeatureManager::StabilizedTime::SyncTime(FeatureManager& featureManager)
{
    timeStamp = featureManager.ServerTime();
    featureManager.timeTracker->AddTimer(std::string(StabilizedTimeKey), INT_MAX);
}

FeatureManager::FeatureManager(Ref<player_state::ITimeTracker> timeTracker, Ref<Settings> settings,
                               Ref<player_state::IUserSettings> userSettings,
                               Ref<IFeatureAvailabilityModel> availabilityModel, Ref<IFeaturesCloud> featuresCloud,
                               Ref<IFeatureManagerAnalytics> analytics,
                               Ref<device::local_notifications::IScheduler> scheduler,
                               Ref<IPersistedFeaturesMetaDataCache> metaDataCache)
    : timeTracker(std::move(timeTracker)),
      settings(std::move(settings)),
      userSettings(std::move(userSettings)),
      availabilityModel(std::move(availabilityModel)),
      featuresCloud(std::move(featuresCloud)),
      analytics(std::move(analytics)),
      scheduler(std::move(scheduler)),
      metaDataCache(std::move(metaDataCache))
{
    if (TheInstance())
        throw Error(ErrorKind::InvalidOperation, "FeatureManager Instance already exists!");
    StabilizedTime::SyncTime(*this);
    TheInstance() = this;
}

Ref<FeatureManager> FeatureManager::Instance()
{
    return TheInstance().Lock();
}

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

void FeatureManager::ServerTimeUpdated(int serverTime)
{
    timeTracker->AddTimer(std::string(TimeStampKey), INT_MAX);
    serverTimeStamp = serverTime;
    State()->serverTimestamp = serverTime;
    if (StabilizedTime::TimeStamp() == 0)
        StabilizedTime::SyncTime(*this);
}

void FeatureManager::ApplicationWillEnterForeground()
{
    deserializedMetaData.clear();
    StabilizedTime::SyncTime(*this);
}

int FeatureManager::GetTimeLeftToFeatureStart(const Ref<FeatureData>& feature)
{
    return Narrow(std::int64_t(Truncate(feature->startUnixTime)) - ServerTime());
}

std::int64_t FeatureManager::GetTimeLeftToFeatureEnd(const Ref<FeatureData>& feature)
{
    return feature->CorrectedEndUnixTime() - ServerTime();
}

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

int FeatureManager::GetStabilizedTimeLeftToFeatureDurationEnd(const Handler& handler)
{
    CheckSingleInstance(handler);
    const ActivatedInstance instance = GetActivatedFeature(handler);
    return instance ? GetStabilizedTimeLeftToFeatureDurationEnd(instance) : -1;
}

// The saved state

Ref<FeatureManagerPersistableState> FeatureManager::State() const
{
    return settings->Get();
}

void FeatureManager::SaveLocalSettings()
{
    userSettings->SaveLocalSettings();
}

bool FeatureManager::IsRegistered(const Handler& handler) const
{
    return std::ranges::find(featureHandlers, handler) != featureHandlers.end();
}

std::vector<Ref<ActivatedFeatureInstanceData>>* FeatureManager::UnfilteredInstances(const Handler& handler) const
{
    const Ref<FeatureManagerPersistableState> state = State();
    const auto found = state->featureTypeDatas.find(handler->FeatureType());
    if (found == state->featureTypeDatas.end() || !found->second || !found->second->activatedFeatureInstanceDatas)
        return nullptr;
    return &*found->second->activatedFeatureInstanceDatas;
}

void FeatureManager::CheckSingleInstance(const Handler& handler) const
{
    if (handler->AllowMultipleFeatureInstances())
        throw Error(ErrorKind::InvalidOperation, std::string(MultiInstanceError));
    if (const auto* instances = UnfilteredInstances(handler); instances && instances->size() >= 2)
        throw Error(ErrorKind::InvalidOperation, std::string(SeveralInstancesError));
}

void FeatureManager::AttachMetaData(const FeatureTypeData& typeData) const
{
    if (!typeData.activatedFeatureInstanceDatas)
        return;
    for (const auto& instance : *typeData.activatedFeatureInstanceDatas)
    {
        const Ref<FeatureData> feature = instance->GetFeatureData();
        if (!feature)
            continue;
        const std::optional<PersistedFeatureMetaData> entry = metaDataCache->Get(feature->Id());
        feature->metaData = entry ? entry->metaData : nullptr;
        feature->metaVersion = entry ? entry->metaDataVersion : 0;
    }
}

Ref<FeatureTypeData> FeatureManager::GetFeatureTypeData(const Handler& handler)
{
    return TypeDataIn(*State(), handler);
}

Ref<FeatureTypeData> FeatureManager::TypeDataIn(const FeatureManagerPersistableState& state,
                                                const Handler& handler) const
{
    const auto found = state.featureTypeDatas.find(handler->FeatureType());
    if (found == state.featureTypeDatas.end() || !found->second)
        return nullptr;
    AttachMetaData(*found->second);
    return found->second;
}

FeatureManager::ActivatedInstance FeatureManager::GetFeatureInstanceData(const Handler& handler,
                                                                         const Ref<FeatureData>& feature)
{
    if (const auto* instances = UnfilteredInstances(handler))
        for (const auto& instance : *instances)
            if (instance->Id() == feature->Id())
                return instance;
    return nullptr;
}

Ref<FeatureTypeCustomData> FeatureManager::GetUntypedFeatureTypeCustomData(const Handler& handler)
{
    const Ref<FeatureTypeData> typeData = GetFeatureTypeData(handler);
    return typeData ? typeData->GetFeatureTypeCustomData() : nullptr;
}

// Queries

bool FeatureManager::IsReady(const Handler& handler)
{
    if (IsRegistered(handler))
        return true;
    analytics->LogClientErrorEvent(analytics::ClientErrorEvent(
        "GetFeaturesCalledInBoot",
        {fmt::format("Dont call GetActivatedFeatures at boot time. FeatureHandler registration is not Complete. "
                     "Please fix this in Featurehandler={0}",
                     handler->FeatureType())}));
    return false;
}

FeatureManager::Features FeatureManager::WithoutDeactivated(const Features& features)
{
    Features kept;
    std::ranges::copy_if(features, std::back_inserter(kept),
                         [&](const auto& feature) { return !IsFeatureDeactivated(*feature); });
    return kept;
}

const FeatureManager::ActivatedInstances* FeatureManager::ActivatedCandidates(const Handler& handler)
{
    return ActivatedCandidates(handler, *State());
}

const FeatureManager::ActivatedInstances*
FeatureManager::ActivatedCandidates(const Handler& handler, const FeatureManagerPersistableState& state)
{
    if (!IsReady(handler))
        return nullptr;
    const Ref<FeatureTypeData> typeData = TypeDataIn(state, handler);
    if (!typeData)
    {
        analytics->LogNullActivatedFeatures(std::source_location::current(), handler);
        return nullptr;
    }
    // The record stays in the saved state, which owns it, after typeData goes.
    return typeData->activatedFeatureInstanceDatas ? &*typeData->activatedFeatureInstanceDatas : nullptr;
}

bool FeatureManager::IsUsable(const Handler& handler, const ActivatedFeatureInstanceData& instance) const
{
    const Ref<FeatureData> feature = instance.GetFeatureData();
    return feature && metaDataCache->Exists(feature->Id()) && feature->metaVersion <= handler->MetaDataVersion();
}

FeatureManager::ActivatedInstances FeatureManager::GetActivatedFeatures(const Handler& handler)
{
    ActivatedInstances activated;
    AddActivated(handler, *State(), activated);
    return activated;
}

void FeatureManager::AddActivated(const Handler& handler, const FeatureManagerPersistableState& state,
                                  ActivatedInstances& activated)
{
    if (const ActivatedInstances* candidates = ActivatedCandidates(handler, state))
        std::ranges::copy_if(*candidates, std::back_inserter(activated),
                             [&](const ActivatedInstance& instance) { return IsUsable(handler, *instance); });
}

bool FeatureManager::HasActiveFeature(const Handler& handler)
{
    const ActivatedInstances* candidates = ActivatedCandidates(handler);
    return candidates && std::ranges::any_of(*candidates, [&](const ActivatedInstance& instance) {
               return IsUsable(handler, *instance);
           });
}

FeatureManager::ActivatedInstance FeatureManager::GetActivatedFeature(const Handler& handler)
{
    CheckSingleInstance(handler);
    const ActivatedInstances* candidates = ActivatedCandidates(handler);
    if (!candidates)
        return nullptr;
    ActivatedInstance single;
    for (const ActivatedInstance& instance : *candidates)
    {
        if (!IsUsable(handler, *instance))
            continue;
        if (single)
            return nullptr;
        single = instance;
    }
    return single;
}

FeatureManager::ActivatedInstance FeatureManager::GetActivatedFeature(const Handler& handler, const std::string& id)
{
    if (const ActivatedInstances* candidates = ActivatedCandidates(handler))
        for (const ActivatedInstance& instance : *candidates)
            if (instance->Id() == id && IsUsable(handler, *instance))
                return instance;
    return nullptr;
}

Ref<FeatureData> FeatureManager::GetAvailableFeature(const Handler& handler)
{
    CheckSingleInstance(handler);
    const Features available = GetAvailableFeatures(handler);
    return available.size() == 1 ? available[0] : nullptr;
}

FeatureManager::Features FeatureManager::GetAvailableFeatures(const Handler& handler)
{
    if (!IsReady(handler))
        return {};
    Features available;
    const std::string type = handler->FeatureType();
    for (const Ref<FeatureData>& feature : Features(cloudAvailableFeatures))
        if (feature->Type() == type && GetAvailabilityForFeature(feature) == AvailabilityState::Available)
            available.push_back(feature);
    return available;
}

FeatureManager::Features FeatureManager::GetAllCloudUpcomingFeatures()
{
    return WithoutDeactivated(cloudUpcomingFeatures);
}

FeatureManager::Features FeatureManager::GetAllCloudAvailableFeatures()
{
    return WithoutDeactivated(cloudAvailableFeatures);
}

FeatureManager::Features FeatureManager::GetAllCloudUnavailableFeatures()
{
    return WithoutDeactivated(cloudUnavailableFeatures);
}

std::vector<std::string> FeatureManager::GetDeactivatedFeatureIds()
{
    const Ref<FeatureManagerPersistableState> state = State();
    std::vector<std::string> ids = state->deactivatedFeatures;
    ids.insert(ids.end(), state->deactivatedFeaturesPermanent.begin(), state->deactivatedFeaturesPermanent.end());
    return ids;
}

FeatureManager::Features FeatureManager::GetFeatures(const Handler& handler)
{
    Features features;
    const std::string type = handler->FeatureType();
    std::ranges::copy_if(cloudAvailableFeatures, std::back_inserter(features), [&](const auto& feature) {
        return feature->Type() == type && !IsFeatureDeactivated(*feature);
    });
    return features;
}

FeatureManager::Features FeatureManager::GetAllFeaturesForHandler(const Handler& handler)
{
    Features features;
    const std::string type = handler->FeatureType();
    std::ranges::copy_if(cloudAvailableFeatures, std::back_inserter(features),
                         [&](const auto& feature) { return feature->Type() == type; });
    return features;
}

FeatureManager::ActivatedInstances FeatureManager::GetActiveFeaturesForHandler(const Handler& handler)
{
    const auto* instances = UnfilteredInstances(handler);
    return instances ? *instances : ActivatedInstances();
}

bool FeatureManager::IsFeatureDeactivated(const std::string& id)
{
    const Ref<FeatureManagerPersistableState> state = State();
    return Contains(state->deactivatedFeatures, id) || Contains(state->deactivatedFeaturesPermanent, id);
}

bool FeatureManager::IsFeatureActivated(const Handler& handler)
{
    CheckSingleInstance(handler);
    const auto* instances = UnfilteredInstances(handler);
    return instances && !instances->empty();
}

Ref<FeatureData> FeatureManager::GetFeature(const Handler& handler)
{
    const Features features = GetFeatures(handler);
    return features.empty() ? nullptr : features[0];
}

Ref<FeatureData> FeatureManager::GetFeature(const Handler& handler, const std::string& id)
{
    const std::string type = handler->FeatureType();
    for (const Ref<FeatureData>& feature : Features(cloudAvailableFeatures))
        if (feature->Id() == id && !IsFeatureDeactivated(*feature) && feature->Type() == type)
            return feature;
    return nullptr;
}

AvailabilityState FeatureManager::GetAvailabilityForFeature(const Ref<FeatureData>& feature)
{
    if (!feature)
        throw Error(ErrorKind::ArgumentNull, "featureData");
    const std::int64_t now = ServerTime();
    const std::int64_t start = Truncate(feature->startUnixTime);
    if (now < start)
        return AvailabilityState::Upcoming;
    if (now == start || now >= feature->CorrectedEndUnixTime() - std::max(feature->minDuration, 0))
        return AvailabilityState::Unavailable;
    if (std::ranges::none_of(cloudAvailableFeatures,
                             [&](const auto& available) { return available->Id() == feature->Id(); }))
        return AvailabilityState::Unavailable;
    if (IsFeatureDeactivated(*feature) || !metaDataCache->Exists(feature->Id()) ||
        feature->metaVersion > FeatureHandler(*feature)->MetaDataVersion())
        return AvailabilityState::Unavailable;
    return AvailabilityState::Available;
}

FeatureManager::Handler FeatureManager::FeatureHandler(const FeatureData& feature)
{
    for (const Handler& handler : featureHandlers)
        if (handler->FeatureType() == feature.Type())
            return handler;
    throw Error(ErrorKind::InvalidOperation, "Featurehandler not found for feature data " + feature.Type());
}

FeatureManager::ActivatedInstances FeatureManager::GetAllActivatedFeatures()
{
    // The part is the same object for the whole run, so one look-up serves every handler.
    const Ref<FeatureManagerPersistableState> state = State();
    ActivatedInstances all;
    for (const Handler& handler : std::vector(featureHandlers))
        AddActivated(handler, *state, all);
    return all;
}

FeatureManager::ActivatedInstances FeatureManager::GetAllActivatedFeaturesUnfiltered()
{
    ActivatedInstances all;
    for (const Handler& handler : featureHandlers)
        if (const auto* instances = UnfilteredInstances(handler))
            std::ranges::copy(*instances, std::back_inserter(all));
    return all;
}

namespace {

std::string FeatureIdOf(const FeatureManager::ActivatedInstance& instance)
{
    return instance->Id();
}

std::string FeatureTypeOf(const FeatureManager::ActivatedInstance& instance)
{
    return instance->GetFeatureData()->Type();
}

} // namespace

std::string FeatureManager::GetCommaSeperatedListOfActiveFeaturesIds()
{
    return Join(GetAllActivatedFeatures(), FeatureIdOf);
}

std::string FeatureManager::GetCommaSeperatedListOfActiveFeatureTypes()
{
    return Join(GetAllActivatedFeatures(), FeatureTypeOf);
}

FeatureManager::ActiveFeatureLists FeatureManager::GetCommaSeperatedListsOfActiveFeatures()
{
    const ActivatedInstances active = GetAllActivatedFeatures();
    return {.types = Join(active, FeatureTypeOf), .ids = Join(active, FeatureIdOf)};
}

std::vector<std::string> FeatureManager::GetAllMainMapActiveFeatureTypes()
{
    std::vector<std::string> types;
    for (const Handler& handler : std::vector(featureHandlers))
    {
        const Type* handlerType = FindTypeOf(*handler);
        if (!handlerType || !handlerType->FindAttribute<MainMapFeatureAttribute>())
            continue;
        for (const auto& instance : GetActivatedFeatures(handler))
            if (const std::string& type = instance->GetFeatureData()->Type(); !Contains(types, type))
                types.push_back(type);
    }
    return types;
}

void FeatureManager::AddMergeDependency(const Type& part)
{
    TypeOf<FeatureManagerPersistableState>()
        .FindAttribute<player_state::SettingsProviderAttribute>()
        ->MergeDependencies()
        .push_back(&part);
}

// Activation

bool FeatureManager::CanActivateFeature(const Handler& handler)
{
    CheckSingleInstance(handler);
    if (const auto* instances = UnfilteredInstances(handler); instances && !instances->empty())
        return false;
    const Ref<FeatureData> feature = GetAvailableFeature(handler);
    return feature && CanActivateFeature(handler, feature);
}

bool FeatureManager::CanActivateFeature(const Handler& handler, const Ref<FeatureData>& feature)
{
    if (!feature)
        throw Error(ErrorKind::ArgumentNull, "featureData");
    if (StoredServerTimeStamp() == 0 || GetAvailabilityForFeature(feature) != AvailabilityState::Available)
        return false;
    const auto* instances = UnfilteredInstances(handler);
    return !instances || !HasId(*instances, feature->Id());
}

bool FeatureManager::CanActivateLocalFeature(const Handler& handler)
{
    if (StoredServerTimeStamp() == 0)
        return false;
    if (handler->AllowMultipleFeatureInstances())
        return true;
    CheckSingleInstance(handler);
    const auto* instances = UnfilteredInstances(handler);
    return !instances || instances->empty();
}

ActivationState FeatureManager::GetActivationState(const Handler& handler, const FeatureData& feature)
{
    if (IsFeatureDeactivated(feature))
        return ActivationState::Deactivated;
    const auto* instances = UnfilteredInstances(handler);
    return instances && HasId(*instances, feature.Id()) ? ActivationState::Activated : ActivationState::None;
}

FeatureManager::ActivatedInstance FeatureManager::ActivateFeature(const Handler& handler)
{
    CheckSingleInstance(handler);
    const Ref<FeatureData> feature = GetFeature(handler);
    return feature ? ActivateFeature(handler, feature) : nullptr;
}

FeatureManager::ActivatedInstance FeatureManager::ActivateFeature(const Handler& handler,
                                                                  const Ref<FeatureData>& feature)
{
    if (!feature || feature->Type() != handler->FeatureType())
        return nullptr;
    if (GetActivationState(handler, *feature) != ActivationState::None)
        return nullptr;

    auto activation = New<FeatureInstanceActivationData>(feature, ServerTime());
    auto instance = New<ActivatedFeatureInstanceData>(
        FeatureHandlerInvokers::NewFeatureInstanceCustomData(handler, feature), std::move(activation));

    Ref<FeatureTypeData> typeData = GetFeatureTypeData(handler);
    if (!typeData)
    {
        // A switch of user may have replaced the part with one that lacks the type.
        typeData = New<FeatureTypeData>(FeatureHandlerInvokers::NewFeatureTypeCustomData(handler));
        State()->featureTypeDatas[handler->FeatureType()] = typeData;
    }
    if (!typeData->activatedFeatureInstanceDatas)
        typeData->activatedFeatureInstanceDatas.emplace();
    typeData->activatedFeatureInstanceDatas->push_back(instance);
    SaveLocalSettings();
    ScheduleNotifications(handler, instance);
    analytics->LogFeatureActivatedEvent(feature);
    OnFeatureActivated.Raise(instance);
    return instance;
}

FeatureManager::ActivatedInstance FeatureManager::ActivateLocalFeature(const Handler& handler, int durationInSeconds)
{
    if (!handler->AllowMultipleFeatureInstances())
    {
        CheckSingleInstance(handler);
        if (const auto* instances = UnfilteredInstances(handler); instances && !instances->empty())
            return nullptr;
    }

    const int now = ServerTime();
    const std::string type = handler->FeatureType();
    // Two handlers may start local instances within one second: the later one counts up past the id of the other.
    // The same handler's second start in that second keeps the id, and is refused as already active or ended.
    const auto heldByAnotherType = [&](const std::string& id) {
        const auto issued = localFeatureTypes.find(id);
        if (issued != localFeatureTypes.end() && issued->second != type)
            return true;
        return std::ranges::any_of(GetAllActivatedFeaturesUnfiltered(), [&](const auto& instance) {
            return instance->Id() == id && instance->GetFeatureData()->Type() != type;
        });
    };
    std::uint32_t number = static_cast<std::uint32_t>(now);
    LocalFeature local = LocalFeature::CreateFromServerTime(static_cast<int>(number));
    while (heldByAnotherType(local.id))
        local = LocalFeature::CreateFromServerTime(static_cast<int>(++number));
    localFeatureTypes[local.id] = type;

    auto feature = New<FeatureData>();
    feature->id = local.id;
    feature->type = type;
    feature->metaData = local.metaData;
    feature->metaVersion = handler->MetaDataVersion();
    feature->startUnixTime = now;
    feature->maxDuration = 0;
    feature->minDuration = 0;
    feature->SetEndUnixTime(
        static_cast<int>(static_cast<std::uint32_t>(durationInSeconds) + static_cast<std::uint32_t>(now)));
    metaDataCache->Set(*feature);
    metaDataCache->Save();
    return ActivateFeature(handler, feature);
}

// Deactivation

bool FeatureManager::ShouldDeactivateFeature(const Handler& handler)
{
    CheckSingleInstance(handler);
    const ActivatedInstance instance = GetActivatedFeature(handler);
    return instance && ShouldDeactivateFeature(handler, instance);
}

bool FeatureManager::ShouldDeactivateFeature(const Handler& handler, const ActivatedInstance& instance)
{
    if (!instance)
        throw Error(ErrorKind::ArgumentNull, "state");
    const auto* instances = UnfilteredInstances(handler);
    return instances && HasId(*instances, instance->Id()) && GetTimeLeftToFeatureDurationEnd(handler, instance) < 1;
}

void FeatureManager::DeactivateFeature(const Handler& handler)
{
    CheckSingleInstance(handler);
    if (const ActivatedInstance instance = GetActivatedFeature(handler))
        DeactivateFeature(handler, instance);
    else
        analytics->LogEndingNullFeatureInstance(std::source_location::current(), handler, GetFeatureTypeData(handler));
}

void FeatureManager::DeactivateFeature(const Handler& handler, const ActivatedInstance& instance)
{
    Deactivate(handler, instance);
    analytics->LogFeatureDeactivatedEvent(instance->GetFeatureData());
}

void FeatureManager::Deactivate(const Handler& handler, const ActivatedInstance& instance)
{
    const Ref<FeatureData> feature = instance->GetFeatureData();
    const Ref<FeatureManagerPersistableState> state = State();
    // Only a feature that ends at the very last 32-bit second and runs for a limited time is kept for good.
    const bool permanent = feature->CorrectedEndUnixTime() == INT_MAX && feature->maxDuration >= 1;
    (permanent ? state->deactivatedFeaturesPermanent : state->deactivatedFeatures).push_back(instance->Id());
    if (auto* instances = UnfilteredInstances(handler))
        std::erase(*instances, instance);
    SaveLocalSettings();
    CancelNotifications(handler, instance);
    OnFeatureDeactivated.Raise(instance);
}

// Expiry notifications

namespace {

/// The reminders that a handler wants before an instance expires, if any.
std::optional<FeatureNotificationSettings> ExpirySettingsOf(const Ref<IFeatureNotifications>& notifications)
{
    return notifications ? notifications->GetFeatureNotificationSettings() : std::nullopt;
}

/// One name for scheduling a reminder and for cancelling it again.
std::string ExpiryNotificationId(const FeatureManager::ActivatedInstance& instance, int secondsBefore)
{
    return fmt::format("{0}_expires_{1}", instance->GetFeatureData()->Id(), secondsBefore);
}

} // namespace

void FeatureManager::ScheduleNotifications(const Handler& handler, const ActivatedInstance& instance)
{
    const auto notifications = As<IFeatureNotifications>(handler);
    const std::optional<FeatureNotificationSettings> settings = ExpirySettingsOf(notifications);
    if (!settings)
        return;
    const std::int64_t left = GetTimeLeftToFeatureDurationEnd(handler, instance);
    const std::int64_t now = ServerTime();
    for (const int before : settings->GetNotificationTimes())
    {
        if (before >= left)
            continue;
        auto notification = New<device::local_notifications::Notification>(ExpiryNotificationId(instance, before));
        notification->utcWhen = DateTime::UnixEpoch().AddSeconds(static_cast<double>(left - before + now));
        notification->body = notifications->GetNotificationText(TimeSpan::FromSeconds(before), instance);
        notification->badgeCount = 1;
        scheduler->ScheduleNotification(notification);
    }
}

void FeatureManager::CancelNotifications(const Handler& handler, const ActivatedInstance& instance)
{
    const std::optional<FeatureNotificationSettings> settings = ExpirySettingsOf(As<IFeatureNotifications>(handler));
    if (!settings)
        return;
    for (const int before : settings->GetNotificationTimes())
        scheduler->CancelNotification(ExpiryNotificationId(instance, before));
}

// Typed metadata

Ref<FeatureMetaData> FeatureManager::GetFeatureInstanceMetaData(const Type& metaDataClass,
                                                                const Ref<FeatureData>& feature)
{
    const Ref<JsonMap> table = feature ? feature->metaData : nullptr;
    if (!table)
        return nullptr;
    if (const auto found = deserializedMetaData.find(table); found != deserializedMetaData.end())
        return found->second;

    Ref<FeatureMetaData> metaData;
    try
    {
        const Any decoded = runtime::JsonSerializer::HashtableToObject(metaDataClass, table);
        metaData = decoded.IsNone() ? nullptr : decoded.Get<Ref<FeatureMetaData>>();
    }
    catch (const std::exception& error)
    {
        // Backend metadata of the wrong kind reads as none, so that it cannot fail every view switch with it.
        ReportMetaDataFailure(*feature, metaDataClass, error);
    }
    deserializedMetaData[table] = metaData;
    return metaData;
}

void FeatureManager::ReportMetaDataFailure(const FeatureData& feature, const Type& metaDataClass,
                                           const std::exception& error)
{
    runtime::Log::Warning(FeatureManagerLog, [&] {
        return fmt::format("The metadata of {} is no {}: {}", feature.Id(), metaDataClass.FullName(), error.what());
    });
    if (Contains(reportedMetaDataFailures, feature.Id()))
        return;
    reportedMetaDataFailures.push_back(feature.Id());
    analytics->LogClientErrorEvent(
        analytics::ClientErrorEvent("InvalidFeatureMetaData", error, {feature.Id(), metaDataClass.FullName()}));
}

// Registration

void FeatureManager::RegisterFeatureHandler(const Handler& handler)
{
    if (!handler)
        throw Error(ErrorKind::ArgumentNull, "featureTypeHandler");
    if (IsRegistered(handler))
        return;
    featureHandlers.push_back(handler);
    const Ref<FeatureManagerPersistableState> state = State();
    if (!state->featureTypeDatas.contains(handler->FeatureType()))
        state->featureTypeDatas[handler->FeatureType()] =
            New<FeatureTypeData>(FeatureHandlerInvokers::NewFeatureTypeCustomData(handler));
    UpgradeOutdatedMetaData(handler);
}

void FeatureManager::RegisterFeatureHandlers(const std::vector<Handler>& handlers)
{
    if (featureHandlerRegistrationCompleted)
        throw Error(ErrorKind::InvalidOperation, "RegisterFeatureHandlers can only be invoked once. Please registerall "
                                                 "IFeatureTypeHandlers in one invocation");
    RegisterFeatureHandler(New<DummyFeatureHandler>(this));
    for (const Handler& handler : handlers)
        RegisterFeatureHandler(handler);
    featureHandlerRegistrationCompleted = true;
    FeatureManagerPersistableState::CleanStateIfInvalid(*State());
}

void FeatureManager::UpgradeOutdatedMetaData(const Handler& handler)
{
    const Ref<FeatureTypeData> typeData = GetFeatureTypeData(handler);
    if (!typeData)
        return;
    bool upgraded = false;
    ActivatedInstances setAside;
    for (const ActivatedInstance& instance : typeData->activatedFeatureInstanceDatas.value_or(ActivatedInstances()))
    {
        const Ref<FeatureData> feature = instance->GetFeatureData();
        if (!feature || !feature->metaData)
            continue;
        while (feature->metaVersion < handler->MetaDataVersion())
        {
            const int version = feature->metaVersion;
            Ref<JsonMap> result;
            try
            {
                result = handler->UpgradeMetaData(feature->metaData, version, version + 1);
            }
            catch (const std::exception& error)
            {
                analytics->LogFailedUpgradingMetaData(error, handler, instance, version);
                DeactivateFeature(handler, instance);
                break;
            }
            if (!result)
            {
                setAside.push_back(instance);
                break;
            }
            feature->metaData = result;
            feature->metaVersion = version + 1;
            metaDataCache->Set(*feature);
            upgraded = true;
        }
    }
    if (upgraded)
        metaDataCache->Save();
    for (const ActivatedInstance& instance : setAside)
        Deactivate(handler, instance);
    for (const ActivatedInstance& instance : setAside)
        analytics->LogFeatureDeactivatedEvent(instance->GetFeatureData());
}

// Received lists

namespace {

/// A later list's news for an activated instance's own record. Its id, type and metadata version stay.
void UpdateFeatureRecord(FeatureData& record, const FeatureData& news)
{
    record.maxDuration = news.maxDuration;
    record.minDuration = news.minDuration;
    record.startUnixTime = news.startUnixTime;
    record.SetEndUnixTime(Truncate(news.CorrectedEndUnixTime()));
    if (news.metaData && !news.metaData->IsEmpty())
        record.metaData = news.metaData;
}

} // namespace

void FeatureManager::OnReceiveFeaturesFromServer(const SynchronizationData& data)
{
    cloudAvailableFeatures = data.cloudAvailableFeatures;
    cloudUnavailableFeatures = data.cloudUnavailableFeatures;
    cloudUpcomingFeatures = data.cloudUpcomingFeatures;
    cloudUnsupportedFeatures = data.cloudUnsupportedFeatures;

    for (const Handler& handler : std::vector(featureHandlers))
        if (!handler->AllowMultipleFeatureInstances() && GetAvailableFeatures(handler).size() > 1)
            std::erase_if(cloudAvailableFeatures,
                          [type = handler->FeatureType()](const auto& feature) { return feature->Type() == type; });

    for (Features* list :
         {&cloudAvailableFeatures, &cloudUnavailableFeatures, &cloudUpcomingFeatures, &cloudUnsupportedFeatures})
        std::ranges::stable_sort(*list, {}, [](const auto& feature) { return feature->startUnixTime; });

    for (const Ref<FeatureData>& feature : Features(cloudAvailableFeatures))
        analytics->LogFeatureReceivedEvent(feature);

    UpdateActivatedFeatures(data);
    DeactivateExpiredFeaturesWithoutMetaData();
}

void FeatureManager::UpdateActivatedFeatures(const SynchronizationData& data)
{
    Features all = cloudAvailableFeatures;
    for (const Features* list : {&cloudUnavailableFeatures, &cloudUpcomingFeatures, &cloudUnsupportedFeatures})
        all.insert(all.end(), list->begin(), list->end());

    for (const Handler& handler : std::vector(featureHandlers))
    {
        const Ref<FeatureTypeData> typeData = GetFeatureTypeData(handler);
        if (!typeData)
            continue;
        const ActivatedInstances instances = typeData->activatedFeatureInstanceDatas.value_or(ActivatedInstances());
        for (auto instance = instances.rbegin(); instance != instances.rend(); ++instance)
        {
            const Ref<FeatureData> record = (*instance)->GetFeatureData();
            if (!record)
                continue;
            const auto news = std::ranges::find_if(all, [&](const auto& feature) {
                return feature->Id() == record->Id() && feature->Type() == record->Type();
            });
            if (news != all.end())
            {
                UpdateFeatureRecord(*record, **news);
                ScheduleNotifications(handler, *instance);
            }
            else if (Contains(data.reportedRunningFeatureInstances, record->Id()) && !IsLocalInstance(*record))
            {
                FeatureHandlerInvokers::FeatureRemovedFromDashboard(handler, *instance);
                analytics->LogFeatureRemovedFromDashboardEvent(record);
            }
        }
    }
    analytics->LogFeatureDisappearedEvent(all);
    SaveLocalSettings();
    OnFeatureListUpdated.Raise();
}

void FeatureManager::DeactivateExpiredFeaturesWithoutMetaData()
{
    for (const Handler& handler : std::vector(featureHandlers))
    {
        const ActivatedInstances instances = GetActiveFeaturesForHandler(handler);
        for (auto instance = instances.rbegin(); instance != instances.rend(); ++instance)
            if (ShouldDeactivateFeature(handler, *instance) && !metaDataCache->Exists((*instance)->Id()))
            {
                analytics->LogFeatureEndedDueToExpirationAndMissingMetaDataEvent((*instance)->GetFeatureData());
                Deactivate(handler, *instance);
            }
    }
}

// The sync point

void FeatureManager::FadedToBlack()
{
    for (const Handler& handler : std::vector(featureHandlers))
        FeatureHandlerInvokers::FadeToBlack(handler);
    StabilizedTime::SyncTime(*this);
    for (const Handler& handler : std::vector(featureHandlers))
        for (const Ref<FeatureData>& feature : GetFeatures(handler))
            availabilityModel->UpdateFeatureAvailabilityAndLogAnalyticsEvent(
                feature, GetAvailabilityForFeature(feature) == AvailabilityState::Available,
                feature->metaVersion <= handler->MetaDataVersion());
    for (const std::string& id : GetDeactivatedFeatureIds())
        availabilityModel->EnsureFeatureIsRemoved(id);
}

// The dummy handler

DummyFeatureHandler::DummyFeatureHandler(Ref<IFeatureManager> featureManager) : featureManager(featureManager)
{
    featureManager->OnFeatureListUpdated.Subscribe(this, &DummyFeatureHandler::OnFeatureListUpdated);
}

DummyFeatureHandler::~DummyFeatureHandler()
{
    if (const Ref<IFeatureManager> manager = featureManager.Lock())
        manager->OnFeatureListUpdated.Unsubscribe(this, &DummyFeatureHandler::OnFeatureListUpdated);
}

void DummyFeatureHandler::RegisterTypes(TypeModule& module)
{
    module.Add<DummyFeatureHandler>("VelmoraModules.FeatureManager.DummyFeatureHandler")
        .Implements<IFeatureTypeHandler>();
}

void DummyFeatureHandler::FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>& instance)
{
    featureManager.Lock()->DeactivateFeature(this, instance);
}

Ref<FeatureInstanceCustomData> DummyFeatureHandler::NewFeatureInstanceCustomData(const Ref<FeatureData>&)
{
    return New<FeatureInstanceCustomData>();
}

Ref<FeatureTypeCustomData> DummyFeatureHandler::NewFeatureTypeCustomData()
{
    return New<FeatureTypeCustomData>();
}

void DummyFeatureHandler::OnFeatureListUpdated()
{
    const Ref<IFeatureManager> manager = featureManager.Lock();
    if (!manager)
        return;
    for (const Ref<FeatureData>& feature : manager->GetAvailableFeatures(this))
        if (manager->CanActivateFeature(this, feature))
            manager->ActivateFeature(this, feature);
}

} // namespace fizzmere::liveops

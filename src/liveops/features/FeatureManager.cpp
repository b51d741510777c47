// The manager's records of the activated instances: what the game asks of them, activation and deactivation, and
// what a received list or a fade to black changes. The clocks, the metadata, the expiry reminders and the
// registration of handlers each have a FeatureManager source of their own beside this one.

#include "liveops/features/FeatureManager.h"

#include "analytics/client/ClientErrorEvent.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "device/local_notifications/IScheduler.h"
#include "liveops/features/FeatureSeconds.h"
#include "liveops/features/IFeatureManagerAnalytics.h"
#include "liveops/features/PersistedFeaturesMetaDataCache.h"
#include "player_state/settings/IUserSettings.h"
#include "player_state/timers/Timer.h"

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

} // namespace fizzmere::liveops

/*
 * Keeps the saved state of the features consistent when it is decoded, merged with another copy or
 * written. Repair and merge look up the handler registered for each record's type and let it judge
 * the record. They find the handlers, the merge helper and the analytics through one static wiring
 * that SetUp fills; without a live manager there, no handler is found and records stay unrepaired.
 * A merge first repairs the other copy, then joins the id lists, and then the records type by
 * type. As a decode may come before the handlers are registered, the repair has to run again after
 * registration.
 */
#include "liveops/features/FeatureManagerPersistableState.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/features/IFeatureManagerAnalytics.h"
#include "liveops/features/IFeatureMergeUtil.h"

#include <algorithm>

namespace fizzmere::liveops {

namespace {

// What the static repair and every copy of the state share. The manager is held weakly, so that
// this wiring does not keep it alive.
struct Wiring
{
    Ref<IFeatureMergeUtil> mergeUtil;
    Ref<IFeatureManagerAnalytics> analytics;
    Weak<FeatureManager> featureManager;
};

Wiring& TheWiring()
{
    // Allocated once and never freed, so no destructor runs at exit and a late caller still finds
    // a valid object.
    static auto& wiring = *new Wiring;
    return wiring;
}

/// Both lists at once, index by index, each id at its first place.
std::vector<std::string> Interleave(const std::vector<std::string>& local, const std::vector<std::string>& newest)
{
    std::vector<std::string> merged;
    const auto add = [&](const std::vector<std::string>& list, std::size_t index) {
        if (index < list.size() && std::ranges::find(merged, list[index]) == merged.end())
            merged.push_back(list[index]);
    };
    // With a, b as the local list and b, c as the newest, the first pass adds a and b and the
    // second skips b and adds c. Taking turns also shares out what PreSerialize keeps: two lists
    // of 50 distinct ids give 100, and the last 50 are the last 25 of each.
    for (std::size_t index = 0; index < std::max(local.size(), newest.size()); ++index)
    {
        add(local, index);
        add(newest, index);
    }
    return merged;
}

/// The first registered handler of that type, or none.
Ref<IFeatureTypeHandler> FindHandler(const std::vector<Ref<IFeatureTypeHandler>>& handlers, const std::string& type)
{
    const auto found =
        std::ranges::find_if(handlers, [&](const auto& handler) { return handler->FeatureType() == type; });
    return found != handlers.end() ? *found : nullptr;
}

std::vector<Ref<IFeatureTypeHandler>> RegisteredHandlers()
{
    const Ref<FeatureManager> manager = TheWiring().featureManager.Lock();
    return manager ? manager->GetAllFeatureHandlers() : std::vector<Ref<IFeatureTypeHandler>>();
}

// Merges into a new object, not into the data of either copy. It returns null when the handler
// creates no custom data, and the caller then leaves the local data as it is.
Ref<FeatureTypeCustomData> MergeTypeCustomData(const Ref<IFeatureTypeHandler>& handler, const FeatureTypeData& local,
                                               const FeatureTypeData& newest)
{
    const Ref<FeatureTypeCustomData> merged = FeatureHandlerInvokers::NewFeatureTypeCustomData(handler);
    if (!merged)
        return nullptr;
    FeatureHandlerInvokers::MergeFeatureTypeState(handler, merged, local.GetFeatureTypeCustomData(),
                                                  newest.GetFeatureTypeCustomData());
    return merged;
}

// Works in two stages: first the classes of the custom data are matched against what the handler
// declares, then a type limited to one instance is brought down to one. The second stage relies on
// the first, since only instances of the right class should reach the handler's merge.
void RepairTypeRecord(const Ref<IFeatureTypeHandler>& handler, const Ref<FeatureTypeData>& record,
                      const std::vector<Ref<IFeatureTypeHandler>>& handlers)
{
    const Wiring& wiring = TheWiring();
    const Type& expected =
        FeatureHandlerInvokers::GetTypeOfFeatureHandlerGeneric(handler, TypeOf<FeatureTypeCustomData>());
    const Type* stored = record->CustomDataType();
    // The reset needs a stored type name. A record of another class without a name is neither
    // reset nor filtered.
    if (stored != &expected && record->customDataTypeAsString && !record->customDataTypeAsString->empty())
    {
        // Logged before the reset, because the lines below overwrite the old type name.
        wiring.analytics->LogFixedIncompatibleFeatureDataTypes(record, *record->customDataTypeAsString,
                                                               expected.FullName());
        record->activatedFeatureInstanceDatas.emplace();
        record->customDataTypeAsString = expected.FullName();
        record->SetFeatureTypeCustomData(FeatureHandlerInvokers::NewFeatureTypeCustomData(handler));
    }
    else if (stored == &expected && record->activatedFeatureInstanceDatas)
    {
        const Type& instanceClass =
            FeatureHandlerInvokers::GetTypeOfFeatureHandlerGeneric(handler, TypeOf<FeatureInstanceCustomData>());
        std::erase_if(*record->activatedFeatureInstanceDatas,
                      [&](const auto& instance) { return instance->CustomDataType() != &instanceClass; });
    }

    if (!record->activatedFeatureInstanceDatas || record->activatedFeatureInstanceDatas->size() < 2)
        return;
    auto& instances = *record->activatedFeatureInstanceDatas;
    // A cloud copy may file an instance of a type that no handler runs under this record. The record's own handler
    // judges it then: failing here would fail every start once a merge has kept it.
    const std::string& type = instances[0]->GetFeatureData() ? instances[0]->GetFeatureData()->Type() : "";
    const Ref<IFeatureTypeHandler> found = FindHandler(handlers, type);
    const Ref<IFeatureTypeHandler> owner = found ? found : handler;
    if (owner->AllowMultipleFeatureInstances())
        return;
    // MergeSingle calls its arguments local and cloud, but here they are just the first two
    // entries of one list. Where it favours the cloud side in a tie, the second entry wins.
    const Ref<ActivatedFeatureInstanceData> merged = wiring.mergeUtil->MergeSingle(owner, instances[0], instances[1]);
    wiring.analytics->LogCleanedInvalidFeatureState(std::source_location::current(), owner, instances[0], instances[1],
                                                    merged);
    // A merge that keeps neither leaves no instance, rather than a null that every later read would trip over.
    instances.clear();
    if (merged)
        instances.push_back(merged);
}

} // namespace

void FeatureManagerPersistableState::RegisterTypes(TypeModule& module)
{
    // The short keys are the names under which the fields stand in stored documents, so changing
    // one cuts the field off from data that is already saved.
    module.Add<FeatureManagerPersistableState>("VelmoraModules.FeatureManager.FeatureManagerPersistableState")
        .Implements<player_state::IPersistableState>()
        .Implements<runtime::IJsonSerializationCallback>()
        .Attributes(player_state::SettingsProviderAttribute{"fmps", false})
        .Json("sv", &FeatureManagerPersistableState::serializedVersion)
        .Json("fid", &FeatureManagerPersistableState::featureTypeDatas)
        .Json("df", &FeatureManagerPersistableState::deactivatedFeatures)
        .Json("dfp", &FeatureManagerPersistableState::deactivatedFeaturesPermanent)
        .Json("st", &FeatureManagerPersistableState::serverTimestamp);
}

void FeatureManagerPersistableState::SetUp(Ref<IFeatureMergeUtil> mergeUtil, Ref<IFeatureManagerAnalytics> analytics,
                                           Weak<FeatureManager> featureManager)
{
    TheWiring() = {std::move(mergeUtil), std::move(analytics), std::move(featureManager)};
}

// Merges into this copy. A type's local record stays when the other copy has none, is merged when
// a handler is registered for it, and is otherwise replaced by the other copy's record.
void FeatureManagerPersistableState::MergeFromOther(const FeatureManagerPersistableState& newest,
                                                    const FeatureManagerPersistableState*)
{
    deactivatedFeatures = Interleave(deactivatedFeatures, newest.deactivatedFeatures);
    deactivatedFeaturesPermanent = Interleave(deactivatedFeaturesPermanent, newest.deactivatedFeaturesPermanent);
    // Taking the larger value means that a merge cannot move the stored server time back.
    serverTimestamp = std::max(serverTimestamp, newest.serverTimestamp);

    // The newest copy is a decoded copy of its own, so repairing it changes nothing that another part holds.
    CleanStateIfInvalid(const_cast<FeatureManagerPersistableState&>(newest));

    const std::vector<Ref<IFeatureTypeHandler>> handlers = RegisteredHandlers();
    std::vector<std::string> settled;
    for (const auto& [type, local] : featureTypeDatas)
    {
        // A null record of the cloud copy is as good as none: the copy is outside input.
        const auto cloud = newest.featureTypeDatas.find(type);
        if (cloud == newest.featureTypeDatas.end() || !cloud->second)
        {
            settled.push_back(type);
            continue;
        }
        const Ref<IFeatureTypeHandler> handler = FindHandler(handlers, type);
        // Without a handler the two records cannot be merged. The type stays out of the settled
        // list, so the last loop takes the cloud record.
        if (!handler)
            continue;
        local->activatedFeatureInstanceDatas = TheWiring().mergeUtil->MergeMultiple(handler, local, cloud->second);
        if (const Ref<FeatureTypeCustomData> merged = MergeTypeCustomData(handler, *local, *cloud->second))
            local->SetFeatureTypeCustomData(merged);
        settled.push_back(type);
    }
    // Runs only after the loop over the local records, because it may add entries to the map which
    // that loop walks.
    for (const auto& [type, cloud] : newest.featureTypeDatas)
        if (cloud && std::ranges::find(settled, type) == settled.end())
            featureTypeDatas[type] = cloud;
}

// Records of types without a registered handler are left untouched, as are null records.
void FeatureManagerPersistableState::CleanStateIfInvalid(FeatureManagerPersistableState& state)
{
    const std::vector<Ref<IFeatureTypeHandler>> handlers = RegisteredHandlers();
    for (const auto& [type, record] : state.featureTypeDatas)
        if (const Ref<IFeatureTypeHandler> handler = FindHandler(handlers, type); handler && record)
            RepairTypeRecord(handler, record, handlers);
}

void FeatureManagerPersistableState::PreSerialize()
{
    // Drops ids from the front, where the oldest are: of 53 ids the first 3 go. The permanent list
    // is not trimmed.
    if (deactivatedFeatures.size() > MaxDeactivatedFeatures)
        deactivatedFeatures.erase(deactivatedFeatures.begin(),
                                  deactivatedFeatures.end() - static_cast<std::ptrdiff_t>(MaxDeactivatedFeatures));
}

void FeatureManagerPersistableState::PostDeserialize()
{
    CleanStateIfInvalid(*this);
}

} // namespace fizzmere::liveops

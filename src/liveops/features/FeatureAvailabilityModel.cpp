#include "liveops/features/FeatureAvailabilityModel.h"

#include "core/types/TypeRegistry.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::liveops {

FeatureAvailabilityModel::FeatureAvailabilityModel(Ref<IFeatureManagerAnalytics> analytics, Ref<Storage> storage)
    : analytics(std::move(analytics)), storage(std::move(storage)), state(this->storage->Load())
{}

void FeatureAvailabilityModel::RegisterTypes(TypeModule& module)
{
    module.Add<FeatureAvailabilityPersistableState>("FeatureAvailabilityPersistableState")
        .Json("FeatureAvailability", &FeatureAvailabilityPersistableState::availability);
}

Ref<FeatureAvailabilityModel::Storage> FeatureAvailabilityModel::GameStorage()
{
    return runtime::SignedRecord<FeatureAvailabilityPersistableState>("FeatureAvailabilityModel", "PersistedState");
}

void FeatureAvailabilityModel::UpdateFeatureAvailabilityAndLogAnalyticsEvent(const Ref<FeatureData>& feature,
                                                                             bool isAvailable,
                                                                             bool isMetaDataVersionCompatible)
{
    const auto known = state.availability.find(feature->Id());
    if (known != state.availability.end() && known->second == isAvailable)
        return;

    if (isAvailable)
        analytics->LogFeatureAvailableEvent(feature);
    else
        analytics->LogFeatureUnAvailableEvent(feature,
                                              isMetaDataVersionCompatible ? "other" : "metaDataVersionIncompatible");
    state.availability[feature->Id()] = isAvailable;
    storage->Save(state);
}

void FeatureAvailabilityModel::EnsureFeatureIsRemoved(const std::string& id)
{
    if (state.availability.erase(id) > 0)
        storage->Save(state);
}

} // namespace fizzmere::liveops

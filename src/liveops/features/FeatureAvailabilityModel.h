#pragma once

#include "core/OrderedMap.h"
#include "liveops/features/IFeatureManagerAnalytics.h"

// Remembers which live features were reported as available, so that a change is reported once.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::runtime {
template <class T>
class ILocalStorageObject;
}

namespace fizzmere::liveops {

/// The availability last reported for each instance; "FeatureAvailabilityModel" + "PersistedState".
struct FeatureAvailabilityPersistableState
{
    OrderedMap<std::string, bool> availability;
};

class FeatureAvailabilityModel : public IFeatureAvailabilityModel
{
public:
    using Storage = runtime::ILocalStorageObject<FeatureAvailabilityPersistableState>;

    /// Loads the record at once; a missing or broken one reads as empty.
    FeatureAvailabilityModel(Ref<IFeatureManagerAnalytics> analytics, Ref<Storage> storage = GameStorage());

    static void RegisterTypes(TypeModule& module);

    /// The signed preference record that the game keeps it in.
    static Ref<Storage> GameStorage();

    /// Reports "featureAvailable" or "featureUnavailable" when the instance's availability differs from the last
    /// report, or has none.
    void UpdateFeatureAvailabilityAndLogAnalyticsEvent(const Ref<FeatureData>& feature, bool isAvailable,
                                                       bool isMetaDataVersionCompatible) override;
    void EnsureFeatureIsRemoved(const std::string& id) override;

private:
    Ref<IFeatureManagerAnalytics> analytics;
    Ref<Storage> storage;
    FeatureAvailabilityPersistableState state;
};

} // namespace fizzmere::liveops

#pragma once

#include "liveops/features/IFeatureTypeHandler.h"
#include "purchases/offers/SpecialOfferMetaData.h"
#include "runtime/configuration/ConfigGetter.h"

// Runs the special offers that the feature manager schedules.

namespace fizzmere::liveops {
class IFeatureManager;
}

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::purchases::offers {

class ISpecialOffersHandler
    : public liveops::FeatureTypeHandler<SpecialOfferInstanceCustomData, SpecialOfferMetaData, SpecialOfferCustomData>
{};

/// Runs "special-offer" instances for the feature manager; any number may be activated at once.
class SpecialOffersHandler : public ISpecialOffersHandler, public liveops::IFeatureNotifications
{
public:
    static constexpr std::string_view Type = "special-offer";

    SpecialOffersHandler(Ref<runtime::IConfigGetter<SpecialOffersConfig>> config,
                         Ref<liveops::IFeatureManager> featureManager, Ref<player_state::IUserSettings> userSettings);

    void FeatureRemovedFromDashboard(const Ref<liveops::ActivatedFeatureInstanceData>&) override {}
    void FadeToBlack() override {}
    std::string FeatureType() const override { return std::string(Type); }
    bool AllowMultipleFeatureInstances() const override { return true; }
    int MetaDataVersion() const override { return 10; }
    /// Version 3 cannot be upgraded; 6 renamed the overview's and the rewards' keys; 8 allowed one purchase.
    Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion) override;

    /// Purchases left as the metadata's purchase count.
    Ref<SpecialOfferInstanceCustomData> NewFeatureInstanceCustomData(const Ref<liveops::FeatureData>& feature) override;
    Ref<SpecialOfferCustomData> NewFeatureTypeCustomData() override;
    /// The later showing and the fewer purchases left.
    void MergeFeatureInstanceStates(const Ref<SpecialOfferInstanceCustomData>& toMerge,
                                    const Ref<SpecialOfferInstanceCustomData>& current,
                                    const Ref<SpecialOfferInstanceCustomData>& cloud) override;
    /// The later cool-down; the purchases waiting for delivery stay on their own device.
    void MergeFeatureTypeState(const Ref<SpecialOfferCustomData>& toMerge, const Ref<SpecialOfferCustomData>& current,
                               const Ref<SpecialOfferCustomData>& cloud) override;

    std::optional<liveops::FeatureNotificationSettings> GetFeatureNotificationSettings() const override;
    /// "The {name} will expire in {n hours}!", with the whole hours left, or the minutes under an hour.
    std::string GetNotificationText(TimeSpan timeLeft,
                                    const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;

private:
    Ref<runtime::IConfigGetter<SpecialOffersConfig>> config;
    /// The manager owns its handlers.
    Weak<liveops::IFeatureManager> featureManager;
    Ref<player_state::IUserSettings> userSettings;
};

} // namespace fizzmere::purchases::offers

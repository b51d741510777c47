#pragma once

#include "liveops/feature_access/FeatureActivationBase.h"
#include "liveops/level_release/LevelReleaseFeatureHandler.h"

// Starts and ends the release of new levels, as the backend schedules it.

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::liveops {

extern template class FeatureActivationBase<LevelReleaseFeatureMetaData>;

class ILevelReleaseFeatureActivation : public virtual IFeatureActivation
{
public:
    /// Ends the running release when its time is up; otherwise starts the scheduled one, if it may start.
    virtual void RefreshFeatureState() = 0;
};

/// The backend alone starts a level release: the device never starts one of its own.
class LevelReleaseFeatureActivation : public FeatureActivationBase<LevelReleaseFeatureMetaData>,
                                      public ILevelReleaseFeatureActivation
{
public:
    LevelReleaseFeatureActivation(Ref<IFeatureManager> featureManager, Ref<IFeatureTypeHandler> featureHandler,
                                  Ref<player_state::IUserSettings> userSettings);

    void RefreshFeatureState() override;
    bool FeatureEnabled() override { return true; }

protected:
    int LocalFeatureDuration() override { return 0; }
    bool ShouldActivateFeatureInternal(const LevelReleaseFeatureMetaData&) override { return true; }
    bool ShouldActivateLocalFeatureInternal(int) override { return false; }

    /// Saves the settings with the new instance.
    void SetupFeatureInstance(const IFeatureManager::ActivatedInstance& instance) override;

private:
    Ref<player_state::IUserSettings> userSettings;
};

} // namespace fizzmere::liveops

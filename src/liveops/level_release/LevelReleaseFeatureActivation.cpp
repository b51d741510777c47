/*
 * Moves the level release between running and ended, on top of the shared activation base. One
 * refresh takes at most one step: when it ends a release, the next can start only at a later
 * refresh.
 */
#include "liveops/level_release/LevelReleaseFeatureActivation.h"

#include "player_state/settings/IUserSettings.h"

namespace fizzmere::liveops {

// Pairs with the extern template declaration in the header, which keeps other sources from
// instantiating the base themselves; without this line its members would be missing at link time.
template class FeatureActivationBase<LevelReleaseFeatureMetaData>;

LevelReleaseFeatureActivation::LevelReleaseFeatureActivation(Ref<IFeatureManager> featureManager,
                                                             Ref<IFeatureTypeHandler> featureHandler,
                                                             Ref<player_state::IUserSettings> userSettings)
    : FeatureActivationBase(std::move(featureManager), std::move(featureHandler)), userSettings(std::move(userSettings))
{}

void LevelReleaseFeatureActivation::RefreshFeatureState()
{
    if (ShouldDeactivateFeature())
        DeactivateFeature();
    else if (ShouldActivateFeature())
        ActivateFeature();
}

void LevelReleaseFeatureActivation::SetupFeatureInstance(const IFeatureManager::ActivatedInstance&)
{
    userSettings->SaveLocalSettings();
}

} // namespace fizzmere::liveops

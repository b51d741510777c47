/*
 * Ties the level release to the game's sync event: each SafeToSync refreshes the activation's
 * state. Construction itself refreshes nothing, so a release starts or ends here only once an
 * event arrives.
 */
#include "liveops/level_release/LevelReleaseActivationRefresher.h"

#include "liveops/level_release/LevelReleaseFeatureActivation.h"

namespace fizzmere::liveops {

LevelReleaseActivationRefresher::LevelReleaseActivationRefresher(Ref<ILevelReleaseFeatureActivation> activation,
                                                                 Ref<ILevelReleaseSyncEventProvider> syncEvents)
    : activation(std::move(activation))
{
    syncEvents->SafeToSync.Subscribe(this, &LevelReleaseActivationRefresher::OnSafeToSync);
}

void LevelReleaseActivationRefresher::OnSafeToSync()
{
    activation->RefreshFeatureState();
}

} // namespace fizzmere::liveops

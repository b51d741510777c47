#pragma once

#include "core/object/Event.h"

// Starts and ends the release of levels at the moments when the player cannot see levels change.

namespace fizzmere::liveops {

class ILevelReleaseFeatureActivation;

/// The game's word that levels may change now, unseen by the player: the screen is black between two views.
class ILevelReleaseSyncEventProvider : public virtual Object
{
public:
    Event<> SafeToSync;
};

/// Starts and ends the level release at every safe moment.
class LevelReleaseActivationRefresher : public Object
{
public:
    LevelReleaseActivationRefresher(Ref<ILevelReleaseFeatureActivation> activation,
                                    Ref<ILevelReleaseSyncEventProvider> syncEvents);

private:
    void OnSafeToSync();

    Ref<ILevelReleaseFeatureActivation> activation;
};

} // namespace fizzmere::liveops

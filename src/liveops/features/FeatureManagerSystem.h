#pragma once

#include "core/object/Event.h"

// Brings the feature manager into the game at boot, with the moments at which features may update unseen.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::liveops {

/// The moments at which the features may bring their state up to date unseen: the screen has faded to black during a
/// view switch. The game provides it.
class IFeatureSyncPoints : public virtual Object
{
public:
    Event<> SafeForFeaturesToSync;
};

/// The feature manager with its analytics, merge, metadata cache and download, wired to the rest of the game. It
/// publishes the manager as IFeatureManager and IUnfilteredFeatures.
foundation::SystemBuilder FeatureManagerSystemBuilder();

} // namespace fizzmere::liveops

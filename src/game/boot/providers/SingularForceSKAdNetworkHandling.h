#pragma once

#include "analytics/attribution/Singular.h"

namespace fizzmere::game {

/// The game leaves the ad-network conversion reporting to the configuration.
class SingularForceSKAdNetworkHandling : public analytics::singular::IForceSKAdNetworkHandling
{
public:
    bool Force() const override { return false; }
};

} // namespace fizzmere::game

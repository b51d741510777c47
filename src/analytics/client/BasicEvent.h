#pragma once

#include "analytics/client/EventContract.h"

namespace fizzmere::analytics {

/// The base of the game's own events. Decorators of the inventory and of the live features fill it in.
struct BasicEvent
{
    OptionalParam<std::string> allActiveFeatureTypes;
    OptionalParam<std::string> allActiveFeatureInstances;
    RequiredParam<int> userLives;
};

} // namespace fizzmere::analytics

#pragma once

#include "analytics/client/EventContract.h"

#include <optional>
#include <string>

namespace fizzmere::analytics {

/// The base of the game's own events. Decorators of the inventory and of the live features fill it in.
struct BasicEvent
{
    /// An absent list leaves its parameter without a value.
    void SetFeatureManagerParameters(const std::optional<std::string>& allActiveFeatureTypeNames,
                                     const std::optional<std::string>& allActiveFeatureInstanceIds)
    {
        if (allActiveFeatureTypeNames)
            allActiveFeatureTypes = *allActiveFeatureTypeNames;
        if (allActiveFeatureInstanceIds)
            allActiveFeatureInstances = *allActiveFeatureInstanceIds;
    }

    void SetInventoryManagerParameters(int lives) { userLives = lives; }

    OptionalParam<std::string> allActiveFeatureTypes;
    OptionalParam<std::string> allActiveFeatureInstances;
    RequiredParam<int> userLives;
};

} // namespace fizzmere::analytics

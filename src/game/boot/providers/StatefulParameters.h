#pragma once

#include "analytics/client/IAnalytics.h"

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::player_state {
class IInventoryService;
}

namespace fizzmere::game {

/// The player's lives, read afresh whenever the analytics collect the player's state.
class UserLivesStatefulParameter : public analytics::IStatefulParameter
{
public:
    explicit UserLivesStatefulParameter(Ref<player_state::IInventoryService> inventoryService)
        : inventoryService(std::move(inventoryService))
    {}

    const Ref<player_state::IInventoryService>& InventoryService() const { return inventoryService; }

    Any GetValue() const override;
    std::string GetName() const override { return "UserLives"; }
    std::string GetDescription() const override { return "The amount of lives the user has."; }
    const Type& GetValueType() const override;

    /// Equal when both read the same inventory.
    bool operator==(const UserLivesStatefulParameter& other) const
    {
        return inventoryService == other.inventoryService;
    }
    std::string ToString() const override;

private:
    Ref<player_state::IInventoryService> inventoryService;
};

// TODO(ads): PuzzleTargetingParametersProvider, which gives the backend the player's level, paying status, count of
// interstitials shown and install attribution.

/// Registers the game's own stateful parameters with the analytics.
foundation::SystemBuilder StatefulParametersSystemComposer();

} // namespace fizzmere::game

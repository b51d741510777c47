#pragma once

#include "player_state/inventory/InventoryManager.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::popups {

/// A booted game whose player holds 1,000 coins, for the views that count rewards into the inventory.
class RewardViewsFixture : public BootedGameTest
{
protected:
    /// Boots with that many bombs beside the coins, and lets the first views settle.
    void BootHolding(int bombs)
    {
        BootGame();
        views = ui::UIViewManager::Instance();
        inventory = player_state::InventoryManager::Instance();
        inventory->SetAmount("Coin", 1000, {});
        inventory->SetAmount("BoosterBomb", bombs, {});
        SettleViews();
    }

    Weak<ui::UIViewManager> views;
    Weak<player_state::InventoryManager> inventory;
};

} // namespace fizzmere::popups

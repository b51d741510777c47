#pragma once

#include "player_state/inventory/InventoryItem.h"
#include "purchases/core/GameItems.h"

#include <vector>

namespace fizzmere::game {

/// The ids of the game's own items, which happen rather than are kept.
struct FizzmereGameItemIds
{
    static const purchases::GameItemId Continue;
    static const purchases::GameItemId ContinueAfterBombs;
    static const purchases::GameItemId ContinueSpecial;
    static const purchases::GameItemId Vip;
    static const purchases::GameItemId ExtraLives;
    static const purchases::GameItemId UnlimitedLives;

    /// The id of a kept item, such as "Coin".
    static purchases::GameItemId InventoryGameItemId(const std::string& item);
};

} // namespace fizzmere::game

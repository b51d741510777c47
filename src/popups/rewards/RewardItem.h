#pragma once

#include "engine/scene/SceneObject.h"
#include "player_state/inventory/ItemAmount.h"

namespace fizzmere::player_state {
class IInventoryService;
}

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::popups {

/// An item's icon with its amount.
class RewardItem : public Component
{
public:
    const Weak<ui::UISprite>& GetIcon() const { return icon; }
    void SetAmount(const std::string& text);

    static void Describe(TypeBuilder<RewardItem>& type);

private:
    Weak<ui::UISprite> icon;
    Weak<ui::UILabel> amountLabel;
};

/// Makes the reward items of offers.
class RewardItemFactory
{
public:
    explicit RewardItemFactory(Ref<player_state::IInventoryService> inventory) : inventory(std::move(inventory)) {}

    /// A copy of the item template for cream paper, where offers show them, with its icon and its amount without
    /// spaces (ConstructSprite).
    Weak<RewardItem> CreateBoosterItem(const player_state::ItemAmount& reward) const;

    /// With its spaces and its prefix: offers read the coins from what follows the first character.
    std::string GetFormattedAmount(const player_state::ItemAmount& reward) const;

private:
    Ref<player_state::IInventoryService> inventory;
};

} // namespace fizzmere::popups

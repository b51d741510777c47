#pragma once

#include "core/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "player_state/inventory/ItemAmount.h"

namespace fizzmere::ui {
class UIGridLayout;
}

namespace fizzmere::popups {

class AddToInventoryView;
class RewardItem;

/// Shows rewards, and flies them into the inventory's displays. It never changes the inventory.
class RewardGrid : public Component
{
public:
    /// Adds to what the grid already shows.
    void Initialize(const std::vector<player_state::ItemAmount>& rewards, bool overridePresetColumns);

    /// The rewards must be in the inventory already, unless ExpectRewardsAfterDelivery was called. Input is disabled
    /// throughout. With `detach` the grid moves to
    /// the view of the flights and goes with it, so that its own view may close at once; that view must not be pooled.
    Routine Animate(bool detach, bool dimBackground);

    /// For a caller that adds the rewards to the inventory only once they are delivered: the displays count up from
    /// what the inventory holds now. Reset undoes it.
    void ExpectRewardsAfterDelivery() { rewardsInInventory = false; }

    /// Destroys the items, but keeps their slots.
    void Clear();

    /// Forgets the slots, and takes their items out of the grid alive.
    void EmptySlots();

    /// Makes the grid as new, for a view that is shown again.
    void Reset();

    static void Describe(TypeBuilder<RewardGrid>& type);

private:
    struct Slot
    {
        Weak<RewardItem> sprite;
        player_state::ItemAmount item;
    };

    Weak<RewardItem> ConstructSprite(const player_state::ItemAmount& reward) const;
    Routine DeliverAll(Weak<AddToInventoryView> view, bool dimBackground);

    Weak<ui::UIGridLayout> itemArea;
    Weak<RewardItem> customRewardItemTemplate;
    std::vector<Slot> slots;

    /// From this many rewards on, they take several rows.
    int singleRowLimit = 6;

    bool rewardsInInventory = true;
};

} // namespace fizzmere::popups

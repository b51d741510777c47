#pragma once

#include "engine/scene/Component.h"
#include "player_state/inventory/InventoryItem.h"

namespace fizzmere::player_state {
class InventoryItemMetaData;
}

namespace fizzmere::popups {

class RewardItem;

/// Picks an amount of one inventory item with a plus and a minus button, for a screen that hands items out. It sets
/// no limit.
class GimmeItemSelectionItem : public Component
{
public:
    /// The amount chosen; the choice starts again at 0.
    int ReturnAndResetCurrent();

    static void Describe(TypeBuilder<GimmeItemSelectionItem>& type);

private:
    void OnEnabled() override;
    void OnMoreClicked();
    void OnLessClicked();
    void UpdateCurrentAmount();

    Weak<RewardItem> rewardItem;
    std::string itemType;
    int stepAmount = 1;
    int currentAmount = 0;
    /// Looked up when the selector is enabled.
    Ref<player_state::InventoryItemMetaData> CachedMetaData;
};

} // namespace fizzmere::popups

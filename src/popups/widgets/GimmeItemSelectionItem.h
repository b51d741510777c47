#pragma once

#include "engine/scene/Component.h"
#include "player_state/inventory/InventoryItem.h"

namespace fizzmere::popups {

class RewardItem;

/// Picks an amount of one inventory item with a plus and a minus button. It sets no limit.
class GimmeItemSelectionItem : public Component
{
public:
    int ReturnAndResetCurrent();

    static void Describe(TypeBuilder<GimmeItemSelectionItem>& type);

private:
    void OnEnabled() override { Choose(currentAmount); }
    void OnMoreClicked() { Choose(currentAmount + stepAmount); }
    void OnLessClicked() { Choose(currentAmount - stepAmount); }
    void Choose(int amount);

    Weak<RewardItem> rewardItem;
    std::string itemType;
    int stepAmount = 1;
    int currentAmount = 0;
};

} // namespace fizzmere::popups

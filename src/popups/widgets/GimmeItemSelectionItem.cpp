#include "popups/widgets/GimmeItemSelectionItem.h"

#include "core/types/TypeBuilder.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/RewardItem.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

void GimmeItemSelectionItem::Describe(TypeBuilder<GimmeItemSelectionItem>& type)
{
    using Self = GimmeItemSelectionItem;
    type.Name("GimmeItemSelectionItem")
        .Base<Component>()
        .Field("rewardItem", &Self::rewardItem)
        .Field("itemType", &Self::itemType)
        .Field("stepAmount", &Self::stepAmount)
        .Method("OnMoreClicked", &Self::OnMoreClicked)
        .Method("OnLessClicked", &Self::OnLessClicked);
}

int GimmeItemSelectionItem::ReturnAndResetCurrent()
{
    const int chosen = currentAmount;
    Choose(0);
    return chosen;
}

void GimmeItemSelectionItem::Choose(int amount)
{
    currentAmount = amount;
    const auto metaData = player_state::InventoryManager::Instance()->GetMetaData(itemType);
    rewardItem->GetIcon()->SetKeepAspect(true);
    rewardItem->GetIcon()->SetSpriteName(metaData->iconSpriteName);
    rewardItem->SetAmount(metaData->GetFormattedString(amount));
}

} // namespace fizzmere::popups

/*
 * Keeps a running amount that two click handlers move by a fixed step, and shows it as text on the
 * reward item. Enabling looks up the item's metadata, which supplies both the icon and the text
 * format. The owner of the screen collects the amount, which also clears it.
 */
#include "popups/widgets/GimmeItemSelectionItem.h"

#include "core/types/TypeBuilder.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/RewardItem.h"
#include "ui/widgets/UIProjectSettings.h"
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

void GimmeItemSelectionItem::OnEnabled()
{
    CachedMetaData = player_state::InventoryManager::Instance()->GetMetaData(itemType);
    const Weak<ui::UISprite>& icon = rewardItem->GetIcon();
    icon->SetAtlas(ui::UIProjectSettings::Get()->defaultAtlas);
    icon->SetKeepAspect(true);
    icon->SetSpriteName(CachedMetaData->iconSpriteName);
    // The amount is not cleared on enabling, so an earlier choice that was not collected shows
    // again.
    UpdateCurrentAmount();
}

void GimmeItemSelectionItem::OnMoreClicked()
{
    currentAmount += stepAmount;
    UpdateCurrentAmount();
}

void GimmeItemSelectionItem::OnLessClicked()
{
    currentAmount -= stepAmount;
    UpdateCurrentAmount();
}

int GimmeItemSelectionItem::ReturnAndResetCurrent()
{
    // Reads the amount and zeroes it in one step; the label is then redrawn to match.
    const int chosen = std::exchange(currentAmount, 0);
    UpdateCurrentAmount();
    return chosen;
}

void GimmeItemSelectionItem::UpdateCurrentAmount()
{
    // Before the first enabling there is no metadata to format with, so the amount changes without
    // being shown.
    if (CachedMetaData)
        rewardItem->SetAmount(CachedMetaData->GetFormattedString(currentAmount));
}

} // namespace fizzmere::popups

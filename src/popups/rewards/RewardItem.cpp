/*
 * Fills a reward's icon and amount label, and builds such an item for offers. The factory copies a
 * template, then takes the sprite name and the amount text from the item's metadata in the
 * inventory.
 */
#include "popups/rewards/RewardItem.h"

#include "core/text/Text.h"
#include "core/types/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "player_state/inventory/IInventoryService.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIProjectSettings.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

void RewardItem::SetAmount(const std::string& text)
{
    amountLabel->SetText(text);
}

void RewardItem::Describe(TypeBuilder<RewardItem>& type)
{
    type.Name("RewardItem")
        .Base<Component>()
        .Field("icon", &RewardItem::icon)
        .Field("amountLabel", &RewardItem::amountLabel);
}

Weak<RewardItem> RewardItemFactory::CreateBoosterItem(const player_state::ItemAmount& reward) const
{
    inventory->RequireItem(reward.itemId);
    const auto item = Instantiate(Resources::Load<SceneObject>("UI/CardRewardItem"))->GetComponent<RewardItem>();
    item->GetIcon()->SetAtlas(ui::UIProjectSettings::Get()->defaultAtlas);
    item->GetIcon()->SetSpriteName(inventory->GetItemMetaData(reward.itemId)->iconSpriteName);
    // The spaces go from this label alone: an amount formatted as "x 5" would read "x5" here,
    // while callers of GetFormattedAmount still get "x 5".
    item->SetAmount(ReplaceAll(GetFormattedAmount(reward), " ", ""));
    return item;
}

std::string RewardItemFactory::GetFormattedAmount(const player_state::ItemAmount& reward) const
{
    return inventory->GetItemMetaData(reward.itemId)->GetFormattedString(reward.amount);
}

} // namespace fizzmere::popups

/*
 * Shows the bonus drop count on a map button and opens the info view on a click. Setup wires the
 * click, while the inventory subscription lasts only from OnEnabled to OnDisabled. A relevant
 * inventory change is just a signal: UpdateLabel reads the numbers afresh from the manager.
 */
#include "meta/bonus_drops/BonusDropMapButton.h"

#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "meta/bonus_drops/BonusDropInfoView.h"
#include "meta/bonus_drops/BonusDropManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {

using player_state::InventoryManager;

void BonusDropMapButton::Describe(TypeBuilder<BonusDropMapButton>& type)
{
    type.Name("BonusDropMapButton").Base<map::SideMapButton>().Field("label", &BonusDropMapButton::label);
}

bool BonusDropMapButton::VisibilityChecker(const Ref<Object>&) const
{
    const auto drops = foundation::ManagerRepository::Get<BonusDropManager>();
    return drops->ArePresentsEnabled() && drops->HasSeenExplanation();
}

void BonusDropMapButton::Setup()
{
    Clicked.Subscribe(this, &BonusDropMapButton::ShowInfo);
}

void BonusDropMapButton::OnEnabled()
{
    if (const auto inventory = InventoryManager::Instance())
        inventory->InventoryChanged.Subscribe(this, &BonusDropMapButton::InventoryChanged);
    // Inventory changes made while the button was disabled did not reach it, so the text is
    // rebuilt on enabling.
    UpdateLabel();
}

void BonusDropMapButton::OnDisabled()
{
    if (const auto inventory = InventoryManager::Instance())
        inventory->InventoryChanged.Unsubscribe(this, &BonusDropMapButton::InventoryChanged);
}

void BonusDropMapButton::InventoryChanged(const player_state::ItemChangeInfo& change)
{
    // Changes to other items leave the label as it is.
    if (change.item == player_state::InventoryItem::BonusDrop)
        UpdateLabel();
}

void BonusDropMapButton::UpdateLabel()
{
    const auto drops = foundation::ManagerRepository::Get<BonusDropManager>();
    // With 3 drops collected and 10 required the label reads "3/10". Without a label or a manager
    // the old text stays.
    if (label && drops)
        label->SetText(Format("{0}/{1}", drops->DropsCollected(), drops->DropsRequiredForPrize()));
}

void BonusDropMapButton::ShowInfo()
{
    ui::UIViewManager::Instance()->ShowView<BonusDropInfoView>();
}

} // namespace fizzmere::meta

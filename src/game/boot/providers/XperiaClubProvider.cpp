/*
 * Keeps one fixed gift list, filled in the constructor, and uses it both for the gift view and for
 * the inventory, so what is shown matches what is added. Showing and giving are separate calls;
 * neither triggers the other.
 */
#include "game/boot/providers/XperiaClubProvider.h"

#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/XperiaGiftView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

XperiaClubProvider::XperiaClubProvider(Ref<ui::UIViewManager> viewManager,
                                       Ref<player_state::IInventoryManager> inventory)
    : viewManager(std::move(viewManager)),
      inventory(std::move(inventory)),
      rewards{{"BoosterMagic", 3}, {"BoosterClear3Rows", 3}}
{}

Ref<ui::UIViewState> XperiaClubProvider::ShowGiftView()
{
    return viewManager->ShowView<popups::XperiaGiftView>({Any(rewards)});
}

void XperiaClubProvider::GiveRewards()
{
    for (const player_state::ItemAmount& reward : rewards)
        inventory->Add(reward.itemId, reward.amount, "xperiaClub", {}, {});
}

} // namespace fizzmere::game

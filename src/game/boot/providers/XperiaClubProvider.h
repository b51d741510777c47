#pragma once

#include "device/partner/XperiaGiftDataProvider.h"
#include "player_state/inventory/ItemAmount.h"

#include <vector>

namespace fizzmere::player_state {
class IInventoryManager;
}

namespace fizzmere::ui {
class UIViewManager;
}

namespace fizzmere::game {

/// The partner phone's gift: 3 magic pieces and 3 balls of yarn, and the view that shows them.
class XperiaClubProvider : public device::partner::IXperiaGiftDataProvider
{
public:
    XperiaClubProvider(Ref<ui::UIViewManager> viewManager, Ref<player_state::IInventoryManager> inventory);

    /// The gift view, with the gift as its parameter.
    Ref<ui::UIViewState> ShowGiftView() override;

    /// Adds the gift, tagged "xperiaClub"; every call adds it again.
    void GiveRewards() override;

    const std::vector<player_state::ItemAmount>& Rewards() const { return rewards; }

private:
    Ref<ui::UIViewManager> viewManager;
    Ref<player_state::IInventoryManager> inventory;
    std::vector<player_state::ItemAmount> rewards;
};

} // namespace fizzmere::game

#pragma once

#include "foundation/fibers/Fiber.h"
#include "player_state/inventory/InventoryItem.h"
#include "player_state/inventory/ItemAmount.h"
#include "ui/views/UIViewState.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::popups {

class RewardGrid;

/// Shows rewards that are already in the inventory, flies them to their displays and closes with 0.
class RewardView : public ui::UIView
{
public:
    /// The view's parameter.
    struct Input
    {
        /// Translated already.
        std::string title;
        std::vector<player_state::ItemAmount> rewards;
    };

    static void Describe(TypeBuilder<RewardView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewDidAppear() override { animFiber->Start(Animate()); }
    void ViewUnload() override;
    void PauseRefreshingUI(bool pause) const;
    Routine Animate();

    Weak<ui::UILabel> title;
    Weak<RewardGrid> rewardGrid;
    Ref<Fiber> animFiber = New<Fiber>();

    /// The total of the first reward that has a counter of its own, which is held still; else no item.
    player_state::ItemAmount counted;
};

/// The same popup, driven by its caller: show it, call Initialize and run GiveRewardsAndClose. The caller adds the
/// items to the inventory once the view has closed, so the displays count up from what the inventory holds.
class GiveRewardsView : public ui::UIView
{
public:
    void Initialize(const std::string& titleText);
    Routine GiveRewardsAndClose(std::vector<player_state::ItemAmount> itemAmounts);

    static void Describe(TypeBuilder<GiveRewardsView>& type);

private:
    void ViewLoad(const ui::ViewParameters&) override;

    Weak<ui::UILabel> title;
    Weak<RewardGrid> rewardGrid;
};

namespace GiveItemsFlow {
Ref<ui::UIViewState> ShowGiveItemsView(std::vector<player_state::ItemAmount> itemAmounts, std::string title);
}

} // namespace fizzmere::popups

#pragma once

#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::popups {
class RewardGrid;
}

namespace fizzmere::events {

/// The hunt's chest, its contents already in the inventory: it rumbles, opens at the claim and hands them out, then
/// closes with 1 and the game returns to the main map.
class TreasureHuntRewardView : public ui::UIView
{
public:
    /// Once; later presses do nothing.
    void Claim();
    void SetClaimButtonEnabled(bool enabled);
    bool Claimed() const { return claimed; }

    static void Describe(TypeBuilder<TreasureHuntRewardView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillDisappear() override { animationFiber->Terminate(); }

    Routine OpenChest();

    Weak<SceneObject> ClaimButton;
    Weak<SceneObject> ClaimButtonDisabled;
    Weak<SkeletonPlayer> presentSpine;
    Weak<popups::RewardGrid> rewardGrid;
    float chestOpenAnimationDelay = 0.6f;

    bool claimed = false;
    Ref<Fiber> animationFiber = New<Fiber>();
};

} // namespace fizzmere::events

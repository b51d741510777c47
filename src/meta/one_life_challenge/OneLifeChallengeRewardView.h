#pragma once

#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::popups {
class RewardGrid;
}

namespace fizzmere::meta {

/// The heist's loot, already in the inventory: a rumbling present that opens at the claim and hands out its contents.
/// Closes with 1 once they are delivered.
class OneLifeChallengeRewardView : public ui::UIView
{
public:
    /// Once; later presses do nothing.
    void Claim();
    void SetClaimButtonEnabled(bool enabled);
    bool Claimed() const { return claimed; }

    static void Describe(TypeBuilder<OneLifeChallengeRewardView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillDisappear() override { animationFiber->Terminate(); }

    Routine OpenPresent();

    Weak<SceneObject> ClaimButton;
    Weak<SceneObject> ClaimButtonDisabled;
    Weak<SkeletonPlayer> presentSpine;
    Weak<popups::RewardGrid> rewardGrid;
    float chestOpenAnimationDelay = 0.6f;

    bool claimed = false;
    Ref<Fiber> animationFiber = New<Fiber>();
};

} // namespace fizzmere::meta

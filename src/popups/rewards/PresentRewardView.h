#pragma once

#include "core/types/TypeBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "player_state/inventory/ItemAmount.h"
#include "ui/views/UIView.h"

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::popups {

class RewardGrid;

/// A feature's present, its contents already in the inventory: it rumbles, opens at the claim and hands them out,
/// then closes with 1.
class PresentRewardView : public ui::UIView
{
public:
    /// Once; later presses do nothing.
    void Claim();
    void SetClaimButtonEnabled(bool enabled);
    bool Claimed() const { return claimed; }

    /// The fields and the claim that every such view's template names. The caller's source file includes the
    /// skeleton player and the reward grid.
    template <class View>
    static void DescribeFields(TypeBuilder<View>& type)
    {
        type.Field("ClaimButton", &View::ClaimButton)
            .Field("ClaimButtonDisabled", &View::ClaimButtonDisabled)
            .Field("presentSpine", &View::presentSpine)
            .Field("rewardGrid", &View::rewardGrid)
            .Field("chestOpenAnimationDelay", &View::chestOpenAnimationDelay)
            .Method("Claim", &View::Claim);
    }

protected:
    /// What the present holds; empty when its feature is gone.
    virtual std::vector<player_state::ItemAmount> Rewards() const = 0;
    /// Right after the view has closed with 1.
    virtual void Delivered() {}

    Weak<SceneObject> ClaimButton;
    Weak<SceneObject> ClaimButtonDisabled;
    Weak<SkeletonPlayer> presentSpine;
    Weak<RewardGrid> rewardGrid;
    float chestOpenAnimationDelay = 0.6f;

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillDisappear() override { animationFiber->Terminate(); }

    Routine OpenPresent();

    bool claimed = false;
    Ref<Fiber> animationFiber = New<Fiber>();
};

} // namespace fizzmere::popups

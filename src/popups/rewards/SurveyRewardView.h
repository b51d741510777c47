#pragma once

#include "foundation/fibers/Fiber.h"
#include "liveops/surveys/SurveyRewardData.h"
#include "ui/views/UIView.h"

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::ui {
class UIInstantiator;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::popups {

class RewardGrid;

/// The thanks for a finished survey: a present box that the claim pays and opens, then its items fly into their
/// displays and the view closes with 1. Its parameter is the SurveyRewardData, whose text is shown as it is.
class SurveyRewardView : public ui::UIView
{
public:
    bool Claimed() const { return claimed; }

    static void Describe(TypeBuilder<SurveyRewardView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillDisappear() override { animationFiber->Terminate(); }
    void OnDestroyed() override { animationFiber->Terminate(); }
    void SetClaimButtonEnabled(bool enabled);
    void Claim();
    Routine ClaimRewards();

    Weak<ui::UIInstantiator> claimButton;
    Weak<ui::UIInstantiator> claimButtonDisabled;
    Weak<SkeletonPlayer> presentSpine;
    Weak<RewardGrid> rewardGrid;
    float chestOpenAnimationDelay = 0.8f;
    Weak<ui::UILabel> title;
    bool claimed = false;
    Ref<Fiber> animationFiber = New<Fiber>();
    liveops::surveys::SurveyRewardData rewardConfig;
};

} // namespace fizzmere::popups

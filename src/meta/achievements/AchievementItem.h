#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "meta/achievements/IAchievementsManager.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::popups {
class RewardGrid;
}

namespace fizzmere::ui {
class UIFillModifier;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::meta {

class AchievementAsset;

/// One row of the achievements list: open with its progress, claimable with its button, or claimed with a tick.
class AchievementItem : public Component
{
public:
    Event<AchievementItem&> OnClaimClick;

    void Initialize(Ref<AchievementAsset> achievement);

    /// Flies the reward to the inventory's displays, which must already hold it, and then stamps the tick.
    Routine AnimateRewards();
    void ShowCheckMark();

    const Ref<AchievementAsset>& Achievement() const { return achievement; }
    const AchievementReward& Reward() const { return reward; }

    static void Describe(TypeBuilder<AchievementItem>& type);

private:
    void OnEnabled() override;
    void OnDestroyed() override;
    void ClaimClicked() { OnClaimClick.Raise(*this); }
    Routine AnimCheckMark();

    Weak<ui::UILabel> title;
    Weak<ui::UILabel> description;
    Weak<ui::UILabel> progress;
    Weak<ui::UILabel> amountLabel;
    Weak<SceneObject> CheckMark;
    Weak<SceneObject> RewardPivot;
    Weak<SceneObject> ClaimButton;
    Weak<SceneObject> StampEffect;
    Weak<popups::RewardGrid> rewardGrid;
    Weak<ui::UIFillModifier> progressBar;
    AnimationCurve stampCurve;

    Ref<Fiber> checkMarkFiber;
    Ref<AchievementAsset> achievement;
    AchievementReward reward;
};

} // namespace fizzmere::meta

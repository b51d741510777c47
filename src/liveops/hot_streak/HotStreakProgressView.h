#pragma once

#include "engine/animation/AnimationCurve.h"
#include "liveops/hot_streak/HotStreakData.h"
#include "ui/views/UIView.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::ui {
class UIFillModifier;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::liveops::hot_streak {

class HotStreakManager;

/// The streak's progress popup: its time left, a bar with a share per tier, and a pop of the tier reached. The game
/// derives its own look from it. Closes with 0.
class HotStreakProgressView : public ui::UIView
{
public:
    /// The bar's fill: an equal share per tier, and the share of the tier in progress filled by the wins towards it.
    static float ProgressFraction(const std::vector<HotStreakTier>& tiers, int progress, int currentTierIndex);

    void Dismiss() { Close(0); }

    static void Describe(TypeBuilder<HotStreakProgressView>& type);

protected:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewDidDisappear() override;

    virtual void SetProgress(float progress);
    virtual Routine UpdateTimer();
    virtual Routine PlayCurrentTierAnimation();

    /// Empty when no streak runs.
    Ref<HotStreakManager> Manager() const;

    Weak<ui::UILabel> timerLabel;
    Weak<ui::UILabel> description;
    std::vector<Weak<SceneObject>> tierPivots;
    std::vector<Weak<SceneObject>> rewardGrids;
    Weak<ui::UIFillModifier> progressBar;
    AnimationCurve curve;
    Ref<Fiber> updateFiber;
    Ref<Fiber> animationFiber;
};

} // namespace fizzmere::liveops::hot_streak

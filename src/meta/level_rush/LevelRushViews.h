#pragma once

#include "events/level_rush/LevelRushConfig.h"
#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::popups {
class ButtonWithTitle;
class RewardGrid;
} // namespace fizzmere::popups

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::meta {

/// Announces a level rush. Its optional parameter, true, says the rush is running already: then it reminds and
/// offers to continue. Closes with 0.
class LevelRushStartView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<LevelRushStartView>& type);

    void Dismiss() { Close(0); }

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;

    Weak<ui::UILabel> description;
    Weak<popups::ButtonWithTitle> button;
};

/// Tells that the rush is over. Closes with 0.
class LevelRushEndedView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<LevelRushEndedView>& type);

    void Dismiss() { Close(0); }
};

/// What the present of a reward index holds, while its level is still ahead. Closes with 0.
class LevelRushPresentInfoView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<LevelRushPresentInfoView>& type);

    void Dismiss() { Close(0); }

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;

    Weak<SkeletonPlayer> presentSpine;
    Weak<popups::RewardGrid> rewardGrid;
};

/// A reward just claimed, already in the inventory. Its parameter is the `LevelRushConfig::Reward`; it takes the
/// reward's present off the map when it has appeared, and closes with 0 once the items have flown to the inventory.
class LevelRushRewardView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<LevelRushRewardView>& type);

    /// Once; later presses do nothing.
    void Claim();
    void Dismiss() { Close(0); }

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override { animationFiber->Terminate(); }
    void SetClaimButtonEnabled(bool enabled);
    Routine FlyToInventory();

    Weak<SceneObject> claimButton;
    Weak<SceneObject> claimButtonDisabled;
    Weak<SkeletonPlayer> presentSpine;
    Weak<popups::RewardGrid> rewardGrid;

    events::LevelRushConfig::Reward reward;
    int rewardIndex = -1;
    bool claimed = false;
    Ref<Fiber> animationFiber = New<Fiber>();
};

} // namespace fizzmere::meta

#pragma once

#include "foundation/fibers/Fiber.h"
#include "player_state/inventory/ItemAmount.h"
#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::popups {
class ButtonWithTitle;
class DialogFrame;
class RewardGrid;
} // namespace fizzmere::popups

namespace fizzmere::purchases {

class VipBox;

/// Tells that the VIP programme can now be bought. Closes with 0.
class VipProgramUnlockedView : public ui::UIView
{
public:
    void Dismiss() { Close(0); }

    static void Describe(TypeBuilder<VipProgramUnlockedView>& type);
};

/// Explains the programme and sells it, or tells the level that unlocks it. After a purchase it opens the subscriber
/// view. Closes with 0.
class VipProgramNotSubscriberView : public ui::UIView
{
public:
    /// Waits after a purchase before the subscriber view takes over.
    static constexpr float SecondsBeforeSubscriberView = 0.3f;

    static void Describe(TypeBuilder<VipProgramNotSubscriberView>& type);

private:
    void ViewLoad(const ui::ViewParameters&) override;
    void ButtonCloseClicked() { DismissView("close"); }
    void ButtonBuyClicked();

    /// Ignored while a purchase runs; "buy" also opens the subscriber view.
    void DismissView(const std::string& buttonName);
    Routine Purchase();

    Weak<SceneObject> pivot_locked;
    Weak<SceneObject> pivot_unlocked;
    Weak<ui::UILabel> lockedDescriptionPart2;
    Weak<ui::UILabel> bonusDescriptionLocked;
    Weak<ui::UILabel> bonusDescriptionUnlocked;
    Weak<ui::UILabel> daysDescriptionPart1;
    Weak<popups::ButtonWithTitle> buyButton;

    /// The labels' texts as the template has them, each with its {0}.
    std::vector<std::pair<Weak<ui::UILabel>, std::string>> authoredTexts;
    bool processingPurchase = false;
};

/// Pays the VIP rewards that are due, or counts down to the next ones. Closes itself once the programme has ended.
class VipProgramSubscriberView : public ui::UIView
{
public:
    /// Pays and consumes what is due in its first step, then shows it flying home; input is off until it ends.
    Routine ClaimReward();

    static void Describe(TypeBuilder<VipProgramSubscriberView>& type);

private:
    void ViewLoad(const ui::ViewParameters&) override;
    void ViewWillDisappear() override;
    void OnDestroyed() override;
    void Update() override;

    void ButtonCloseClicked() { DismissView("close"); }
    void ButtonClaimClicked();
    void DismissView(const std::string&) { Close(0); }

    /// The claim state while a bonus is due, else the wait; closes the view for a player who is no longer VIP.
    void UpdateUIFromState();
    void StopFibers();

    Routine RewardStateCr();
    Routine WaitStateCr();
    Routine AnimStanchionAppear();
    Routine AnimateBonus(std::vector<player_state::ItemAmount> rewards);
    Routine AnimateCalendar();

    Weak<ui::UILabel> waitTimer;
    Weak<SceneObject> pivot_claim;
    Weak<SceneObject> pivot_wait;
    Weak<SceneObject> pivot_sync;
    Weak<ui::UILabel> daysDescriptionPart1;
    Weak<SceneObject> stanchion;
    Weak<SceneObject> calender;
    Weak<popups::DialogFrame> dialog;
    Weak<VipBox> box;
    Weak<popups::RewardGrid> rewardGrid;

    /// The scales that the template gives, to which the animations grow.
    std::optional<Vector3> stanchionScale;
    std::optional<Vector3> calendarScale;
    bool needUpdateUI = false;
    Ref<Fiber> logicFiber = New<Fiber>();
    Ref<Fiber> animFiber = New<Fiber>();
};

} // namespace fizzmere::purchases

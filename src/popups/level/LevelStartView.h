#pragma once

#include "core/routine/Routine.h"
#include "level/data/LevelProxy.h"
#include "ui/views/UIView.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::board_view {
class BoosterButton;
class CollectGoalPreview;
} // namespace fizzmere::board_view

namespace fizzmere::ui {
class UILabel;
class UISprite;
struct UIEvent;
} // namespace fizzmere::ui

namespace fizzmere::popups {

class DialogFrame;
class HighscorePanel;

/// Stands before every level, with its goals, its stars and the pre-game boosters to choose from. It is shown with the
/// LevelProxy and closes with a LevelStartResult. It takes nothing from the inventory. A reused one is filled afresh
/// at each showing.
class LevelStartView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<LevelStartView>& type);

private:
    using Buttons = std::vector<Weak<board_view::BoosterButton>>;

    void ViewLoad(const ui::ViewParameters&) override;
    void ViewWillAppear() override;
    void ViewUnload() override;
    void ViewWillDisappear() override;
    void ViewDidDisappear() override;
    void OnDestroyed() override;

    void ShowStars() const;
    std::string GetGoalText() const;
    void InitBoosterButtons();
    std::optional<int> GetBoosterUnlockingEarliest() const;
    void ShowWhenBoostersUnlock() const;
    void TryShowPreGameBoostersTutorial();

    void StartLevel();
    void DismissClicked();
    void BoosterButtonClicked(const ui::UIEvent& event);
    bool IsBusy() const;

    Routine BuyBooster(Weak<board_view::BoosterButton> button);
    Routine PreGameBoosterUnlockTutorial(Buttons unlocked);

    /// The running hot streak's pot, filled to the wins so far, beside the play button of a main level.
    void ShowHotStreakIfAvailable();

    Weak<DialogFrame> dialog;
    std::vector<Weak<ui::UISprite>> stars;
    std::string normalSpriteName;
    std::string hardSpriteName;
    /// For the rocket, the bomb and the magic piece.
    Buttons boosterButtons;
    Weak<ui::UILabel> nextGoalLabel;
    Weak<ui::UILabel> chooseBoostersLabel;
    std::vector<Weak<SceneObject>> hardObjects;
    Weak<board_view::CollectGoalPreview> goalPreview;
    Weak<HighscorePanel> highscorePanel;
    Weak<SceneObject> buttonAddonPivot;

    level::LevelProxy levelToPlay;
    /// The hot streak's add-on of this showing; the view is pooled.
    Weak<SceneObject> hotStreakAddon;
    /// The hint as the template words it, for a level on which boosters can be chosen.
    std::optional<std::string> chooseBoostersText;
    Ref<Fiber> tutorialFiber;
    Ref<Fiber> purchaseFiber;
};

} // namespace fizzmere::popups

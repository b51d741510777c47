#pragma once

#include "player_state/inventory/InventoryItem.h"
#include "player_state/inventory/ItemAmount.h"
#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UILabel;
class UIResourceQuad;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::popups {
class RewardGrid;
}

namespace fizzmere::board {

class FZBoosterMetaData;

/// Lies over the game screen while a booster plays, and explains it while the player picks a target.
class BoosterView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<BoosterView>& type);

    void UpdateSelectionText(const FZBoosterMetaData& booster);
    void DisableUI();

    std::function<void()> closeClicked;

private:
    void ViewLoad(const ui::ViewParameters&) override;
    void ViewWillAppear() override { RefreshLayout(); }
    void ScreenSizeChanged() override { RefreshLayout(); }
    void RefreshLayout();
    void CloseButtonClicked();

    Weak<ui::UIElement> uiRoot;
    Weak<ui::UIElement> portraitRef;
    Weak<ui::UIElement> landscapeRef;
    Weak<ui::UILabel> titleLabel;
    Weak<ui::UILabel> helpLabel;
    Weak<ui::UILabel> shortHelpLabel;
    Weak<ui::UIResourceQuad> characterTexture;
    Weak<ui::UIResourceQuad> explanationTexture;
};

/// A dialog about one booster, with its name as the title and its character.
class BoosterDialog : public ui::UIView
{
public:
    static void Describe(TypeBuilder<BoosterDialog>& type);

protected:
    void Present(const FZBoosterMetaData& booster);

private:
    Weak<ui::UILabel> titleLabel;
    Weak<SceneObject> presentingCharacterPivot;
    Weak<SceneObject> character;
};

/// Says that a booster is not for sale. Its parameter is the booster's InventoryItem.
class NonBuyableBoosterInfoView : public BoosterDialog
{
public:
    static void Describe(TypeBuilder<NonBuyableBoosterInfoView>& type);

private:
    void ViewLoad(const ui::ViewParameters&) override;
    void CloseButtonClicked() { Close(0); }
};

class BoosterUnlockedView : public BoosterDialog
{
public:
    struct BoosterUnlockedViewParameters
    {
        player_state::InventoryItem itemUnlocked;
        std::vector<player_state::ItemAmount> rewards;

        /// Called when the player has gone on and the rewards have arrived.
        std::function<void()> completed;
    };

    static void Describe(TypeBuilder<BoosterUnlockedView>& type);

private:
    void ViewLoad(const ui::ViewParameters&) override;
    void ViewDidAppear() override { celebrationState->SetActive(true); }
    void ContinueClicked();
    Routine HandOutRewards();

    Weak<SceneObject> celebrationState;
    Weak<ui::UILabel> descriptionLabel;
    Weak<ui::UILabel> amountLabel;

    /// Behind the presenting character, from where the rewards fly off.
    Weak<popups::RewardGrid> rewardGrid;
    BoosterUnlockedViewParameters unlock;
    bool continueIsClicked = false;
};

/// Says that a booster is still locked. Its parameter, if any, is the name of the booster's sprite.
class BoosterLockedView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<BoosterLockedView>& type);

private:
    void ViewLoad(const ui::ViewParameters&) override;
    void DismissClicked() { Close(0); }

    Weak<ui::UISprite> boosterIcon;
};

} // namespace fizzmere::board

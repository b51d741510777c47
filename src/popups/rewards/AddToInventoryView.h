#pragma once

#include "engine/animation/AnimationCurve.h"
#include "foundation/fibers/Fiber.h"
#include "player_state/inventory/ItemAmount.h"
#include "popups/rewards/IRewardTarget.h"
#include "ui/views/UIView.h"

// The view over everything while rewards fly into the player's inventory, and the places they fly to.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::ui {
class UISprite;
}

namespace fizzmere::popups {

class RewardItem;

/// Takes any item, and shows its icon.
class DefaultRewardTarget : public Component, public IRewardTarget
{
public:
    Weak<SceneObject> TryGetTransformTarget(const player_state::InventoryItem&) const override { return target; }
    Weak<ui::UILabel> TryGetAmountLabel(const player_state::InventoryItem&) const override { return amount; }

    Weak<SceneObject> target;
    Weak<ui::UILabel> amount;
};

/// Lies over everything while a RewardGrid animates, and holds the places that its rewards fly to.
class AddToInventoryView : public ui::UIView
{
public:
    enum class ScreenLocation
    {
        Top,
        Bottom,
    };

    /// A panel that slides in from an edge of the screen, with an IRewardTarget on it or inside it.
    struct InventoryRewardTarget
    {
        Ref<IRewardTarget> Target() const;

        Weak<ui::UIElement> panel;
        ScreenLocation screenLocation = ScreenLocation::Top;
    };

    /// One reward on its way into its display.
    struct Delivery
    {
        player_state::ItemAmount reward;

        /// The items before and after it; empty at the ends.
        std::string previousItem;
        std::string nextItem;
        int startAmount = 0;

        /// What stands for the reward until it leaves, and is then hidden.
        Weak<SceneObject> source;
    };

    /// Read from the view's template, so that no view has to exist.
    static Weak<RewardItem> RewardItemTemplate();

    void StartDimming(float duration, float sourceAlpha, float destAlpha);
    void PauseInventoryListeners();
    void ResumeInventoryListeners();
    void InitializeViewsWithPreviousAmounts(const std::string& item, int startAmount);

    /// Equal for items that go to the same panel: the key by which the rewards are compared (CompareItems).
    std::size_t TargetOrder(const std::string& item) const;

    Routine AnimateItem(Delivery delivery);

    static void RegisterTypes(TypeModule& module);

private:
    void ViewLoad(const ui::ViewParameters&) override;
    void ViewWillAppear() override;
    void Update() override { dimmedBackgroundFiber->Step(); }

    /// Null for an item that goes to the default target.
    const InventoryRewardTarget* TryGetRewardTarget(const std::string& item) const;
    const InventoryRewardTarget& TargetOf(const std::string& item) const;
    void FitBoosterBar(const InventoryRewardTarget& target) const;

    Routine AnimateCoins(Delivery delivery);
    /// Lives count up; unlimited lives fly one heart and show the unlimited look (AnimateUnlimitedLives).
    Routine AnimateLives(Delivery delivery);
    Routine AnimateIntoPanel(Delivery delivery);
    /// SlideIn or SlideOut, between the panel's in and out positions at its edge of the screen (GetInOutPositions).
    Routine Slide(InventoryRewardTarget target, bool in);
    Routine SpawnAndMove(Delivery delivery, Vector3 destination);
    /// One copy flies, shrinks to its own scale and grows to its own size (AnimateSize).
    Routine SpawnAndMoveSingle(Delivery delivery, Vector3 destination, float delay);

    Weak<ui::UISprite> flyingItemTemplate;
    AnimationCurve flyCurve;
    AnimationCurve itemHitCurve;
    Weak<ui::UISprite> dimmedBackground;
    InventoryRewardTarget defaultTarget;
    std::vector<InventoryRewardTarget> rewardTargets;
    float slidingDuration = 0.1f;
    Weak<RewardItem> rewardItemTemplate;
    Vector2 singleRowBoosterBarSize;
    Vector2 doubleRowBoosterBarSize;
    Ref<Fiber> dimmedBackgroundFiber = New<Fiber>(FiberBucket::Manual);
};

} // namespace fizzmere::popups

#pragma once

#include "core/routine/Routine.h"
#include "ui/views/UIView.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::board {
class LevelSession;
}

namespace fizzmere::board_view {
class CollectGoalPreview;
}

namespace fizzmere::popups {

class ButtonPurchase;
class CurrencyOverlay;

/// Shows a level's goals for a few seconds, or until a tap, and offers a freebie: a random booster on the board at
/// once, for coins. It is shown with SetupParameters, or with the session alone, and closes with a Result.
class LevelObjectiveView : public ui::UIView
{
public:
    enum class Result
    {
        FreebieBought,
        FreebieFromAd,
        NoFreebieObtained,
    };

    struct SetupParameters : Object
    {
        Ref<board::LevelSession> levelSession;
        /// Runs right after the view has closed by itself.
        std::function<void()> onClosed;
    };

    static constexpr float SecondsShown = 5;
    /// After a freebie that the player did not get.
    static constexpr float SecondsAfterFailure = 3;

    static void Describe(TypeBuilder<LevelObjectiveView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewDidDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;
    void ViewUnload() override;
    void OnDisabled() override { ViewUnload(); }

    void OnBuyButtonClick();
    void DismissClicked() { didDismiss = true; }

    Routine WaitForUserInputAndAnimateOffScreen(float timeout);
    Routine Buy();

    Weak<SceneObject> slideIn;
    Weak<SceneObject> freeBoostPivot;
    Weak<ButtonPurchase> freeBoosButtonWithCoins;
    Weak<board_view::CollectGoalPreview> collectGoalPreview;
    Weak<CurrencyOverlay> currencyOverlay;

    // TODO(ads): offer the freebie for a video too (placement "LevelObjective"), and show the offer only where that
    // placement meets its requirements.
    bool didDismiss = false;
    bool gotFreebie = false;
    bool wasBought = false;
    bool userInputBlocked = false;
    /// While the coin shop that the counter opens is in front.
    bool isTimerPaused = false;
    /// Counts down, or buys; one replaces the other.
    Ref<Fiber> animFiber;
    Ref<SetupParameters> parameters;
};

} // namespace fizzmere::popups

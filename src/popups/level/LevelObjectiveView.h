#pragma once

#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"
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

namespace fizzmere::purchases {
struct Context;
}

namespace fizzmere::ads {
struct RewardedVideoParameters;
}

namespace fizzmere::popups {

class ButtonPurchase;
class CurrencyOverlay;

/// Shows a level's goals for a few seconds, or until a tap, and offers a freebie: a random booster on the board at
/// once, for coins or for a rewarded video. It is shown with SetupParameters, or with the session alone, and closes
/// with a Result.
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
    void OnWatchAdButtonClick();
    void DismissClicked() { didDismiss = true; }

    Routine WaitForUserInputAndAnimateOffScreen(float timeout);
    Routine Buy();
    Routine BuyInCare(purchases::Context context, Ref<EnumeratorResult<bool>> bought);
    Routine ShowVideo();
    void RequestVideo();
    Routine WhileIsRequestingVideo();
    bool MeetsRequirementsForAds() const;
    ads::RewardedVideoParameters GetRewardedVideoParameters() const;

    Weak<SceneObject> slideIn;
    Weak<SceneObject> freeBoostPivot;
    Weak<ButtonPurchase> freeBoosButtonWithCoins;
    Weak<board_view::CollectGoalPreview> collectGoalPreview;
    Weak<CurrencyOverlay> currencyOverlay;
    /// The video offer as a whole, its play face and its loading face.
    Weak<SceneObject> watchAdButton;
    Weak<SceneObject> playVideoButton;
    Weak<SceneObject> loadingVideoButton;
    std::string rewardedVideoPlacement = "LevelObjective";
    /// What the video is said to pay, for analytics.
    std::string rewardItem = "Coin";
    bool didDismiss = false;
    bool gotFreebie = false;
    bool wasBought = false;
    bool userInputBlocked = false;
    /// While the coin shop that the counter opens is in front.
    bool isTimerPaused = false;
    /// Counts down, or buys; one replaces the other.
    Ref<Fiber> animFiber;
    /// Keeps the video offer's face up to date.
    Ref<Fiber> requestingVideoFiber = New<Fiber>();
    Ref<SetupParameters> parameters;
};

} // namespace fizzmere::popups

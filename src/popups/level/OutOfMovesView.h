#pragma once

#include "board/session/LevelSession.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "ui/views/UIView.h"

namespace fizzmere {
class Fiber;
class SkeletonPlayer;
} // namespace fizzmere

namespace fizzmere::board_view {
class SoundReference;
}

namespace fizzmere::purchases {
class Purchase;
struct CompletedPurchaseResult;
} // namespace fizzmere::purchases

namespace fizzmere::ui {
class UIElement;
}

namespace fizzmere::popups {

class ButtonPurchase;
class CurrencyOverlay;
class DialogFrame;

/// Offers more moves for coins. It is shown with the session, and leaves adding the moves to its caller.
class OutOfMovesView : public ui::UIView
{
public:
    // Its closing results.
    static constexpr int GaveUp = 0;
    static constexpr int Bought = 1;

    /// Shown only while the session is in its state.
    struct SessionStatePivot
    {
        board::LevelSession::SessionState state = board::LevelSession::SessionState::NoMoreMoves;
        Weak<SceneObject> pivot;

        void UpdateUI(board::LevelSession::SessionState current) const;
    };

    static void Describe(TypeBuilder<OutOfMovesView>& type);
    static void RegisterTypes(TypeModule& module);

private:
    void ViewLoad(const ui::ViewParameters&) override;
    void ViewWillAppear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;
    void ViewUnload() override;
    void OnDestroyed() override { ViewUnload(); }

    void BuyButton();
    void DismissButton();
    bool IsDecided() const;
    Routine TryPurchase();
    Routine PayInCare(Ref<purchases::Purchase> purchase,
                      Ref<EnumeratorResult<purchases::CompletedPurchaseResult>> paid);
    Routine GiveUp();
    /// Warns, on a main level, that giving up ends the running hot streak.
    void ShowHotStreakWarning() const;

    Weak<ButtonPurchase> buyButton;
    Weak<DialogFrame> dialog;
    Weak<SkeletonPlayer> cat;
    std::string catEndAnimation;
    float delayBeforeClosing = 0;
    Weak<board_view::SoundReference> sound;
    Weak<board_view::SoundReference> lostALifeSound;
    std::vector<SessionStatePivot> statePivots;
    Weak<SceneObject> speechBubble;
    /// Taller while the hot streak's warning shows.
    Weak<ui::UIElement> bannerFrame;

    Weak<CurrencyOverlay> currencyOverlay;
    Ref<board::LevelSession> session;
    /// Buys or gives up; while it does either, both buttons are ignored.
    Ref<Fiber> decisionFiber;
};

} // namespace fizzmere::popups

#pragma once

#include "ui/views/UIView.h"

namespace fizzmere {
class Fiber;
class SkeletonPlayer;
} // namespace fizzmere

namespace fizzmere::board {
class LevelSession;
}

namespace fizzmere::board_view {
class SoundReference;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::popups {

/// Offers more moves for coins. It is shown with the session, and leaves adding the moves to its caller.
class OutOfMovesView : public ui::UIView
{
public:
    // Its closing results.
    static constexpr int GaveUp = 0;
    static constexpr int Bought = 1;

    static void Describe(TypeBuilder<OutOfMovesView>& type);

private:
    void ViewLoad(const ui::ViewParameters&) override;
    void ViewWillAppear() override;
    void OnDestroyed() override;

    void BuyButton();
    void DismissButton();
    bool IsDecided() const;
    Routine TryPurchase();
    Routine GiveUp();

    Weak<ui::UILabel> buyLabel;
    Weak<ui::UILabel> title;
    Weak<SkeletonPlayer> cat;
    std::string catEndAnimation;
    float delayBeforeClosing = 0;
    Weak<board_view::SoundReference> sound;
    Weak<board_view::SoundReference> lostALifeSound;

    Ref<board::LevelSession> session;
    /// Buys or gives up; while it does either, both buttons are ignored.
    Ref<Fiber> decisionFiber;
};

} // namespace fizzmere::popups

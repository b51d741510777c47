#pragma once

#include "popups/widgets/CoinsAnimator.h"
#include "popups/widgets/LifeBar.h"
#include "ui/views/UIView.h"

namespace fizzmere::popups {

/// The shared overlay with the lives bar: `ObtainOverlay<LivesOverlay>()`.
class LivesOverlay : public ui::UIView
{
public:
    /// For lives that the inventory already holds: the number goes back, and returns when the hearts have landed.
    /// The callback does not run if the flight is cut short.
    void GiveLife(Vector3 from, int visibleHearts, bool isTournament, float duration,
                  std::function<void()> callback = {});

    void ChangeLivesType(const player_state::InventoryItem& livesType);
    void Refresh() { ChangeLivesType(lifeBar->LivesType()); }
    void OffsetLivesButton(Vector2 offset);
    void ForceChangeDisplayedLifeAmount(int amount) { lifeBar->ForceChangeDisplayedLifeAmount(amount); }

    static void Describe(TypeBuilder<LivesOverlay>& type);

    Weak<CoinsAnimator> heartAnimator;
    Weak<LifeBar> lifeBar;

    /// Set, and cleared again, by the view that wants to answer a tap on the bar.
    std::function<void()> OnLifeButtonClicked;

private:
    void ViewWillDisappear() override { animFiber->Terminate(); }
    void LifeButtonClicked();

    /// The flying hearts are those of the lives that the bar shows; other items keep the current ones.
    void ShowHeartsOfBar();

    AnimationCurve scaleCurve;
    Ref<Fiber> animFiber = New<Fiber>();
};

} // namespace fizzmere::popups

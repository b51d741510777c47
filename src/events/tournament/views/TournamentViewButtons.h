#pragma once

#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"

namespace fizzmere::popups {
class LivesOverlay;
}

namespace fizzmere::ui {
class UIElement;
class UIInstantiator;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::events {

class TournamentMapAvatarToBeat;

/// Above the tournament map while a tournament runs: the player's total, the time left, the next player to beat, the
/// tournament lives, and the ways to the rank's prizes, the standings and the main map.
class TournamentViewButtons : public ui::UIView
{
public:
    void UpdateUI();
    static void GoToMapView();

    static void Describe(TypeBuilder<TournamentViewButtons>& type);

private:
    void ViewWillAppear() override;
    void ViewDidDisappear() override;
    void ViewWillDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;
    void OnDisabled() override;
    void Update() override;

    void ShowRankRewardsClicked();
    void TournamentLeaderboardButtonClicked();
    void BackToMapViewClicked() { GoToMapView(); }
    void OnStateUpdated();

    Weak<ui::UILabel> totalScore;
    Weak<ui::UILabel> countdown;
    Weak<ui::UIInstantiator> rewardsButton;
    Weak<TournamentMapAvatarToBeat> nextPlayerToBeat;
    Weak<SceneObject> nextToBeatPivot;
    Ref<Fiber> showViewFiber = New<Fiber>();
    Weak<ui::UIElement> lifeButtonAnchor;
    Weak<popups::LivesOverlay> livesOverlay;
};

} // namespace fizzmere::events

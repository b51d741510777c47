#pragma once

#include "map/MapViewBase.h"
#include "ui/views/UIView.h"

namespace fizzmere::popups {
class LivesOverlay;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::events {

/// The hunt's own map: its trail of levels, played in order, and the chest at its end. Each arrival walks the avatar
/// to the level just reached and opens it, claims the chest once every level is won, and ends a hunt whose time ran
/// out. Shown without a parameter, or with map start data after a win.
class TreasureHuntMapView : public map::MapViewBase
{
public:
    static constexpr char LevelTypeName[] = "treasure-hunt";

    level::LevelProxy FarthestUnlockedLevel() const override;
    level::LevelProxy FarthestCompletedLevel() const override;

    /// The button on the map.
    void ReturnToMainMapClicked();

    static void Describe(TypeBuilder<TreasureHuntMapView>& type);

private:
    std::string_view LevelType() const override { return LevelTypeName; }
    Ref<map::MapAvatarController::IDataRetriever> GetMapAvatarDataRetriever() override;
    Ref<ui::UIViewState> ShowMapButtonView() override;
    Routine StartupSequence() override;
    void HandleScrollPanelClicked(map::MapDotBase& dot) override;
    void OnAndroidBackButton() override;

    void ViewWillAppear() override;
    void ViewWillDisappear() override;
    void OnApplicationWillEnterForeground();

    void ShowNoMoreLivesView();
    void ShowLevelStartView(const level::LevelProxy& level);
};

/// The bar over the hunt's map: the time left, the lives and the way back.
class TreasureHuntMapButtonView : public ui::UIView
{
public:
    void ExitButtonClicked();
    /// Offers lives when there are none.
    void LifeBarClicked();

    static void Describe(TypeBuilder<TreasureHuntMapButtonView>& type);

private:
    void ViewWillAppear() override;
    void ViewDidDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;
    void Update() override;

    Vector2 BarOffset() const;

    Weak<ui::UILabel> timeLeftLabel;
    Weak<SceneObject> topBarElement;
    Weak<popups::LivesOverlay> livesOverlay;
};

} // namespace fizzmere::events

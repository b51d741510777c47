#pragma once

#include "map/MapViewBase.h"
#include "map/features/FeatureMapButtonView.h"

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

/// The bar over the hunt's map.
class TreasureHuntMapButtonView : public map::FeatureMapButtonView
{
public:
    /// Offers lives when there are none.
    void LifeBarClicked();

    static void Describe(TypeBuilder<TreasureHuntMapButtonView>& type);

private:
    Ref<map::MapFeatureHandler> Feature() const override;
};

} // namespace fizzmere::events

#pragma once

#include "map/features/FeatureMapButtonView.h"
#include "map/features/FeatureMapView.h"

namespace fizzmere::events {

/// The hunt's own map: its trail of levels, played in order, and the chest at its end. Each arrival walks the avatar
/// to the level just reached and opens it, claims the chest once every level is won, and ends a hunt whose time ran
/// out. Shown without a parameter, or with map start data after a win.
class TreasureHuntMapView : public map::FeatureMapView
{
public:
    static constexpr char LevelTypeName[] = "treasure-hunt";

    level::LevelProxy FarthestUnlockedLevel() const override;
    level::LevelProxy FarthestCompletedLevel() const override;

    static void Describe(TypeBuilder<TreasureHuntMapView>& type);

private:
    std::string_view LevelType() const override { return LevelTypeName; }
    const level::MasterContext& AnalyticsContext() const override;
    Ref<map::MapAvatarController::IDataRetriever> GetMapAvatarDataRetriever() override;
    Ref<ui::UIViewState> ShowMapButtonView() override;
    Routine StartupSequence() override;
    void HandleScrollPanelClicked(map::MapDotBase& dot) override;
    void OnApplicationWillEnterForeground() override;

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

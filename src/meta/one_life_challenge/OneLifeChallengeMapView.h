#pragma once

#include "foundation/fibers/Fiber.h"
#include "map/features/FeatureMapButtonView.h"
#include "map/features/FeatureMapView.h"

namespace fizzmere::meta {

/// The Wafer Heist's own map: its row of levels, played in order on the main lives. Each arrival shows how the last
/// level went, walks on and opens the next level, pays the reward once the climb is done, and ends an event whose
/// time ran out. Shown without a parameter, or with map start data after a win.
class OneLifeChallengeMapView : public map::FeatureMapView
{
public:
    static constexpr char LevelTypeName[] = "one-life-challenge";

    level::LevelProxy FarthestUnlockedLevel() const override;
    level::LevelProxy FarthestCompletedLevel() const override;
    Vector2 CalculateViewSizeForScreen(Vector2 screenSize) override;

    /// Ends an event whose time is up and unclaimed, with its ended message, and returns to the main map.
    Routine DoTimeoutCheck();

    static void Describe(TypeBuilder<OneLifeChallengeMapView>& type);

private:
    std::string_view LevelType() const override { return LevelTypeName; }
    const level::MasterContext& AnalyticsContext() const override;
    Ref<map::MapAvatarController::IDataRetriever> GetMapAvatarDataRetriever() override;
    Ref<ui::UIViewState> ShowMapButtonView() override;
    Routine StartupSequence() override;
    void HandleScrollPanelClicked(map::MapDotBase& dot) override;
    void ViewWillDisappear() override;
    void OnApplicationWillEnterForeground() override;

    void ShowLevelStartView(const level::LevelProxy& level);

    Ref<Fiber> timeCheckFiber = New<Fiber>();
    bool openLevelWhenReturning = true;
};

/// The bar over the challenge's map.
class OneLifeChallengeMapButtonView : public map::FeatureMapButtonView
{
public:
    static void Describe(TypeBuilder<OneLifeChallengeMapButtonView>& type);

private:
    Ref<map::MapFeatureHandler> Feature() const override;
};

} // namespace fizzmere::meta

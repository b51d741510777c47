#pragma once

#include "map/MapViewBase.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::map {

/// The map of the main campaign, to which the player returns after every level.
class MainMapView : public MapViewBase, public MapStreamer::IDataProvider
{
public:
    /// While set, loading the map leaves the music alone.
    static inline bool dontStartMusic = false;

    /// Does nothing for a locked level. Without a life it first offers a refill.
    void TryOpenLevel(const level::LevelProxy& level);
    void RefreshMap();
    void UpdateAll() override;

    level::LevelProxy FarthestUnlockedLevel() const override;
    level::LevelProxy FarthestCompletedLevel() const override;
    int MaxAvailableLevel() const override;

private:
    std::string_view LevelType() const override { return "normal"; }
    Weak<MapStreamer::IDataProvider> GetMapStreamerDataProvider() override { return this; }
    Ref<ui::UIViewState> ShowMapButtonView() override;
    Routine StartupSequence() override;
    void HandleScrollPanelClicked(MapDotBase& dot) override;
    void OnAndroidBackButton() override;

    void ViewLoad(const ui::ViewParameters& showParameters) override;
    void ViewWillAppear() override;
    void ViewWillDisappear() override;

    void RefreshCrates(bool beforeProgress);
    void OnSettingsSynced();
    void OnNewSession();
    bool WillShowLevelStartView() const;

    /// Only on this object's first appearance.
    bool openLevelWhenReturning = true;
};

void RegisterMainMapTypes(TypeModule& module);

} // namespace fizzmere::map

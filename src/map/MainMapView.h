#pragma once

#include "map/MapViewBase.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::events {
class LevelDashMapAvatarHandler;
}

namespace fizzmere::liveops {
class ActivatedFeatureInstanceData;
}

namespace fizzmere::map {

class MapCrateController;
class PlayerAvatarMapLocation;

/// The map of the main campaign, to which the player returns after every level. With a pooling amount above 0 it is
/// built once and comes back from its pool after each level.
class MainMapView : public MapViewBase, public MapStreamer::IDataProvider
{
public:
    /// While set, loading the map leaves the music alone.
    static inline bool dontStartMusic = false;

    /// Does nothing for a locked level. Without a life it first offers a refill.
    void TryOpenLevel(const level::LevelProxy& level);
    void RefreshMap();
    void UpdateAll() override;

    /// Shows or hides the player's avatar and the flash.
    void ToggleAvatar(bool enabled);

    level::LevelProxy FarthestUnlockedLevel() const override;
    level::LevelProxy FarthestCompletedLevel() const override;
    int MaxAvailableLevel() const override;

    /// Made anew each time the map is about to appear.
    MapCrateController& MapCrates() const { return *mapCrateController; }

    static void Describe(TypeBuilder<MainMapView>& type);

private:
    std::string_view LevelType() const override { return "normal"; }
    Weak<MapStreamer::IDataProvider> GetMapStreamerDataProvider() override { return this; }
    Ref<MapAvatarController::IDataRetriever> GetMapAvatarDataRetriever() override;
    Ref<ui::UIViewState> ShowMapButtonView() override;
    Routine StartupSequence() override;
    void HandleScrollPanelClicked(MapDotBase& dot) override;
    void OnAndroidBackButton() override;

    void ViewLoad(const ui::ViewParameters& showParameters) override;
    void ViewWillAppear() override;
    void ViewWillDisappear() override;
    void ViewDidDisappear() override;

    Routine TryOpenLevelCr(level::LevelProxy level);
    void OnSettingsSynced();
    void OnFeatureDeactivated(const Ref<liveops::ActivatedFeatureInstanceData>& instance);
    void OnLoggedIn();
    void OnLoggedOut();
    void TryStartStartupSequence();
    bool WillShowLevelStartView() const;
    void UpdateLocationAvatar();

    bool isMapStreamerInitialized = false;

    /// Only on this object's first appearance.
    bool openLevelWhenReturning = true;
    /// Whether the last start-up after progress asked for a store rating.
    bool didShowReviewPrompt = false;
    Weak<PlayerAvatarMapLocation> playerAvatarMapLocation;
    Ref<MapCrateController> mapCrateController;
    /// While shown: the level dash's badges on the avatars of its prize ranks.
    Ref<events::LevelDashMapAvatarHandler> levelDashAvatars;
    std::optional<EventToken> afterLoginRefresh;
};

void RegisterMainMapTypes(TypeModule& module);

} // namespace fizzmere::map

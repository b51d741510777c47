#pragma once

#include "level/data/LevelProxy.h"
#include "map/avatars/MapAvatarController.h"
#include "map/streaming/MapStreamer.h"
#include "ui/views/UIViewState.h"

// The base of every map screen, and what a map is shown with.

namespace fizzmere {
class Fiber;
}

namespace fizzmere::map {

/// The one show parameter of a map.
struct MapViewInitData
{
    /// Opened once the map has settled.
    level::LevelProxy levelToShowAtStartup;
    level::LevelProxy levelToFocus;

    /// Such as "normal" or "gate".
    std::string lastLevelPlayedType;
    bool didProgress = false;
};

/// The part of a map that a screen of this size shows: 640 units across a standing screen and 960 across a lying one,
/// but never more than the map is high (when that is above 0), so that a tall screen shows no band beyond its ends.
Vector2 MapViewSizeForScreen(Vector2 screenSize, float mapHeight);

/// How high the map that the streamer is set to show is painted, whether or not the streamer has built it yet; 0 for a
/// map without a setup, or no streamer.
float PaintedMapHeight(const Weak<MapStreamer>& streamer);

/// The base of every map screen: streamed content, avatars, a layer of buttons, and a sequence that runs on each
/// arrival. Dots take no taps while the sequence runs.
class MapViewBase : public ui::UIView
{
public:
    Vector2 CalculateViewSizeForScreen(Vector2 screenSize) override;

    MapStreamer& Streamer() const { return *mapStreamer; }
    MapAvatarController& Avatars() const { return *mapAvatarController; }
    bool AllLevelsCompleted() const { return FarthestUnlockedLevel() == FarthestCompletedLevel(); }
    bool IsStartupSequenceRunning() const;
    bool StartupSequenceWasShown() const { return startupSequenceWasShown; }
    const level::LevelProxy& LevelFocused() const { return initData.levelToFocus; }
    const level::LevelProxy& LevelToShowAtStartup() const { return initData.levelToShowAtStartup; }

    virtual level::LevelProxy FarthestUnlockedLevel() const = 0;
    virtual level::LevelProxy FarthestCompletedLevel() const = 0;

    /// The dots, then all avatars.
    virtual void UpdateAll();
    void RefocusCamera();

    Routine MovePlayerAvatar(level::LevelProxy source, level::LevelProxy destination);

    static void Describe(TypeBuilder<MapViewBase>& type);

protected:
    virtual std::string_view LevelType() const = 0;
    virtual Weak<MapStreamer::IDataProvider> GetMapStreamerDataProvider() { return nullptr; }
    virtual Ref<MapAvatarController::IDataRetriever> GetMapAvatarDataRetriever() = 0;
    virtual Ref<ui::UIViewState> ShowMapButtonView() = 0;
    virtual Routine StartupSequence() = 0;
    virtual void HandleScrollPanelClicked(MapDotBase& dot) = 0;
    virtual void OnAndroidBackButton() = 0;

    /// Builds the map: a view from a pool may skip it when it comes back.
    void ViewLoad(const ui::ViewParameters& showParameters) override;
    void ViewWillAppear() override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;
    void Update() override;

    /// Unless it is running.
    void RunStartupSequence();
    Ref<ui::UIView> ButtonView() const { return buttonLayerViewState ? buttonLayerViewState->View() : nullptr; }
    bool LastPlayedLevelBelongsToCurrentMap() const { return initData.lastLevelPlayedType == LevelType(); }
    void UpdateDots();
    void InitializeDots();

    /// As if no level had just been played.
    void ResetLevelInitializationData() { initData = {}; }

    /// At most once, however often it is asked.
    void SubscribeDotClicks();
    void UnsubscribeDotClicks();

    /// Without a parameter, the farthest unlocked level is focused; a parameter of another kind changes nothing.
    void TakeInitData(const ui::ViewParameters& showParameters);

    /// Cleared when a start-up sequence has run to its end.
    MapViewInitData initData;

private:
    Routine StartupRunner();

    Weak<MapStreamer> mapStreamer;
    Weak<MapAvatarController> mapAvatarController;
    Ref<ui::UIViewState> buttonLayerViewState;
    Ref<Fiber> startupSequenceFiber;
    /// Hands the heap's freed pages back while the map stays on the screen.
    Ref<Fiber> freedPagesFiber;
    bool startupSequenceWasShown = false;
};

} // namespace fizzmere::map

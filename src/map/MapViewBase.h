#pragma once

#include "level/data/LevelProxy.h"
#include "map/streaming/MapStreamer.h"
#include "ui/views/UIViewState.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::map {

class MapAvatarController;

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

/// The base of every map screen: streamed content, an avatar, a layer of buttons, and a sequence that runs on arrival.
class MapViewBase : public ui::UIView
{
public:
    Vector2 CalculateViewSizeForScreen(Vector2 screenSize) override;

    MapStreamer& Streamer() const { return *mapStreamer; }
    MapAvatarController& Avatars() const { return *mapAvatarController; }
    bool AllLevelsCompleted() const { return FarthestUnlockedLevel() == FarthestCompletedLevel(); }
    bool IsStartupSequenceRunning() const;
    const level::LevelProxy& LevelToFocus() const { return initData.levelToFocus; }

    virtual level::LevelProxy FarthestUnlockedLevel() const = 0;
    virtual level::LevelProxy FarthestCompletedLevel() const = 0;
    virtual void UpdateAll();
    void RefocusCamera();

    static void Describe(TypeBuilder<MapViewBase>& type);

protected:
    virtual std::string_view LevelType() const = 0;
    virtual Weak<MapStreamer::IDataProvider> GetMapStreamerDataProvider() { return nullptr; }
    virtual Ref<ui::UIViewState> ShowMapButtonView() = 0;

    /// Dots take no taps while it runs.
    virtual Routine StartupSequence() = 0;
    virtual void HandleScrollPanelClicked(MapDotBase& dot) = 0;
    virtual void OnAndroidBackButton() = 0;

    /// A view that comes back from its pool keeps its map.
    void ViewLoad(const ui::ViewParameters& showParameters) override;
    void ViewWillAppear() override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;
    void Update() override;

    /// Unless it is running.
    void RunStartupSequence();
    Ref<ui::UIView> ButtonView() const { return buttonLayerViewState ? buttonLayerViewState->View() : nullptr; }

    /// Reset when a start-up sequence has run to its end.
    MapViewInitData initData;

private:
    void BuildMap();
    void UpdateDots();
    bool LastPlayedLevelBelongsToCurrentMap() const { return initData.lastLevelPlayedType == LevelType(); }
    Routine StartupRunner();

    Weak<MapStreamer> mapStreamer;
    Weak<MapAvatarController> mapAvatarController;
    Ref<ui::UIViewState> buttonLayerViewState;

    /// Exists once the map is built.
    Ref<Fiber> startupSequenceFiber;
};

} // namespace fizzmere::map

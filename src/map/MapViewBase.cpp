#include "map/MapViewBase.h"

#include "accounts/account/IAccount.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/workers/Workers.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "level/data/LevelDatabaseCollection.h"
#include "level/data/LevelStub.h"
#include "map/elements/MapDot.h"
#include "map/streaming/MapSettings.h"
#include "map/streaming/MapStreamerCollection.h"
#include "platform/host/Heap.h"
#include "platform/host/StartUpCode.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/views/UIViewManager.h"

#include <utility>

namespace fizzmere::map {

using foundation::ManagerRepository;

namespace {

/// Once the start-up sequence is over, the screen before, such as a level, is gone, and its pictures have left the
/// graphics card; those of the popups that the sequence showed leave a while after they closed. The heap keeps the
/// pages that they all freed, scattered between blocks that live on, where the pictures that the map takes in again
/// seldom fit: each return to the map would add them to the process, though the next level takes its memory afresh.
/// A worker hands them back, both times, since it walks the whole heap. A picture leaves the card only in a frame that
/// is shown, and the driver lets go of it in the next shown one, so the second time waits for two shown frames past the
/// undrawn ones, however seldom frames are shown; it first hands the heap the small blocks that it keeps for this
/// thread, the last that the screen before freed. The map's going, as a level opens, ends the wait: the level's frames
/// take memory, and would wait for the heap while the worker walks it. What the popups' pictures freed meanwhile goes
/// back at the next return to the map.
Routine HandBackFreedPages()
{
    Workers::Run(platform::ReturnFreedPages);
    for (const int last = Time::FrameCount() + GraphicsDevice::UndrawnFramesKept + 1; Time::FrameCount() <= last;)
        co_yield NextFrame;
    constexpr int FramesThatLetPicturesGo = 2;
    for (const int shown = Graphics::ShownFrames() + FramesThatLetPicturesGo;
         Graphics::AreFramesShown() && Graphics::ShownFrames() < shown;)
        co_yield NextFrame;
    platform::PassOnKeptSmallBlocks();
    Workers::Run(platform::ReturnFreedPages);
}

} // namespace

void MapViewBase::Describe(TypeBuilder<MapViewBase>& type)
{
    type.Name("MapViewBase")
        .Base<UIView>()
        .Field("mapStreamer", &MapViewBase::mapStreamer)
        .Field("mapAvatarController", &MapViewBase::mapAvatarController);
}

Vector2 MapViewSizeForScreen(Vector2 screenSize, float mapHeight)
{
    const float aspect = screenSize.x / screenSize.y;
    const float width = aspect > 1 ? 960 : 640;
    if (mapHeight > 0 && width / aspect > mapHeight)
        return {mapHeight * aspect, mapHeight};
    return {width, width / aspect};
}

float PaintedMapHeight(const Weak<MapStreamer>& streamer)
{
    if (!streamer)
        return 0;
    if (const float built = streamer->PaintedHeight(); built > 0)
        return built;
    if (!ManagerRepository::Has<IMapStreamerCollection>())
        return 0;
    const Ref<MapViewSetup> setup = ManagerRepository::Get<IMapStreamerCollection>()->GetMapViewSetupFromMapIdentifier(
        streamer->GetMapIdentifier());
    return setup ? setup->totalContentSize.y : 0;
}

Vector2 MapViewBase::CalculateViewSizeForScreen(Vector2 screenSize)
{
    return MapViewSizeForScreen(screenSize, PaintedMapHeight(mapStreamer));
}

bool MapViewBase::IsStartupSequenceRunning() const
{
    return startupSequenceFiber && !startupSequenceFiber->IsTerminated();
}

void MapViewBase::UpdateAll()
{
    UpdateDots();
    mapAvatarController->UpdateAllAvatars();
}

void MapViewBase::RefocusCamera()
{
    level::LevelProxy target = FarthestUnlockedLevel();
    if (initData.levelToShowAtStartup.IsValid() && LastPlayedLevelBelongsToCurrentMap())
        target = initData.levelToShowAtStartup;
    else if (initData.levelToFocus.IsValid())
        target = initData.levelToFocus;
    mapStreamer->FocusCameraOnLevel(target.Index());
}

Routine MapViewBase::MovePlayerAvatar(level::LevelProxy source, level::LevelProxy destination)
{
    co_yield mapAvatarController->MovePlayerAvatar(source.Index(), destination.Index());
}

void MapViewBase::ViewLoad(const ui::ViewParameters& showParameters)
{
    const auto maps = ManagerRepository::Get<IMapStreamerCollection>();
    ManagerRepository::Get<level::ILevelDatabaseCollection>()->UpdateLevelDatabasesIfAvailable();
    maps->UpdateLevelDatabasesIfAvailable();

    startupSequenceFiber = New<Fiber>();
    freedPagesFiber = New<Fiber>();
    mapStreamer->Initialize(MapIdentifier(mapStreamer->GetMapIdentifier()), *maps, GetMapStreamerDataProvider());
    SubscribeDotClicks();
    mapAvatarController->Initialize(GetMapAvatarDataRetriever());
    TakeInitData(showParameters);

    const Weak<ui::UIScrollablePanel> panel = mapStreamer->ScrollPanel();
    panel->CustomScrollChecker = [panel](Vector2 offset) {
        return Vector2(offset.x, std::min(offset.y, -ui::GetElementSize(*panel).y / 2));
    };
    Resources::UnloadUnused();
    level::LevelStub::UnloadAllLevels();
}

void MapViewBase::TakeInitData(const ui::ViewParameters&)
{
    const Any first = Parameter(0);
    if (first.IsNone())
        initData = {{}, FarthestUnlockedLevel(), {}, false};
    else if (const auto* given = first.TryGet<MapViewInitData>())
        initData = *given;
}

void MapViewBase::SubscribeDotClicks()
{
    UnsubscribeDotClicks();
    mapStreamer->MapDotClicked.Subscribe(this, &MapViewBase::HandleScrollPanelClicked);
}

void MapViewBase::UnsubscribeDotClicks()
{
    if (mapStreamer)
        mapStreamer->MapDotClicked.Unsubscribe(this, &MapViewBase::HandleScrollPanelClicked);
}

void MapViewBase::ViewWillAppear()
{
    // The map comes in behind a fill. What only the screen before it drew, such as a level, leaves the graphics card
    // before the map's segments come back, so that the card never holds both; and the fonts start over, so that the
    // glyphs that only that screen showed take no room that the map's labels need.
    Graphics::ReleaseUndrawnPictures();
    Font::StartAllOver();
    ManagerRepository::Get<accounts::IAccount>()->FriendsAndSettingsSynced.Subscribe(this, &MapViewBase::UpdateAll);
    UpdateDots();
    buttonLayerViewState = ShowMapButtonView();
    mapStreamer->ScrollPanel()->pixelPerfectCamera = ViewCamera();

    // The camera first, so that the avatars stand on the side of their dots that faces the middle of the screen.
    RefocusCamera();
    if (initData.didProgress && LastPlayedLevelBelongsToCurrentMap() && !AllLevelsCompleted())
    {
        // After a first win left through quit, neither level is set.
        level::LevelProxy target = initData.levelToShowAtStartup;
        if (!target.IsValid())
            target = initData.levelToFocus.IsValid() ? initData.levelToFocus : FarthestUnlockedLevel();
        mapAvatarController->UpdatePlayerAvatar(target.Index() - 1);
        mapAvatarController->LockPlayerAvatarPositionUntilAnimation();
    }
    else
        mapAvatarController->UpdatePlayerAvatar();
    mapAvatarController->UpdateOtherAvatars();
}

void MapViewBase::ViewDidAppear()
{
    RunStartupSequence();
    InitializeDots();
}

void MapViewBase::ViewWillDisappear()
{
    ManagerRepository::Get<accounts::IAccount>()->FriendsAndSettingsSynced.UnsubscribeAll(this);
    UnsubscribeDotClicks();
    startupSequenceFiber->Terminate();
    freedPagesFiber->Terminate();
}

void MapViewBase::Update()
{
    const Ref<UIView> buttons = ButtonView();
    if (buttons && buttons->ViewCamera() &&
        ui::UIViewManager::Instance()->IsEscapeKeyDownAndAvailable(buttons->Owner()->Layer()))
        OnAndroidBackButton();
}

void MapViewBase::RunStartupSequence()
{
    if (!IsStartupSequenceRunning())
        startupSequenceFiber->Start(StartupRunner());
}

void MapViewBase::UpdateDots()
{
    for (const Weak<MapDotBase>& dot : Owner()->GetComponentsInChildren<MapDotBase>(Inactive::Include))
        dot->UpdateUI();
}

void MapViewBase::InitializeDots()
{
    for (const Weak<MapDotBase>& dot : Owner()->GetComponentsInChildren<MapDotBase>(Inactive::Include))
        dot->Initialize();
}

Routine MapViewBase::StartupRunner()
{
    co_yield StartupSequence();
    // The game's start ends with the first map's start-up sequence; what only the start ran need not stay in memory.
    static bool isStartOver = false;
    if (!std::exchange(isStartOver, true))
        platform::LetGoOfStartUpCode();
    freedPagesFiber->Start(HandBackFreedPages());
    startupSequenceWasShown = true;
    ResetLevelInitializationData();
}

} // namespace fizzmere::map

#include "map/MapViewBase.h"

#include "accounts/account/IAccount.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "level/data/LevelDatabaseCollection.h"
#include "map/avatars/MapAvatarController.h"
#include "map/elements/MapDot.h"
#include "map/streaming/MapStreamerCollection.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::map {

using foundation::ManagerRepository;

void MapViewBase::Describe(TypeBuilder<MapViewBase>& type)
{
    type.Name("MapViewBase")
        .Base<UIView>()
        .Field("mapStreamer", &MapViewBase::mapStreamer)
        .Field("mapAvatarController", &MapViewBase::mapAvatarController);
}

Vector2 MapViewBase::CalculateViewSizeForScreen(Vector2 screenSize)
{
    const float aspect = screenSize.x / screenSize.y;
    const float width = aspect > 1 ? 960 : 640;
    return {width, width / aspect};
}

bool MapViewBase::IsStartupSequenceRunning() const
{
    return !startupSequenceFiber->IsTerminated();
}

void MapViewBase::UpdateAll()
{
    UpdateDots();
    mapAvatarController->UpdatePlayerAvatar();
}

void MapViewBase::RefocusCamera()
{
    const level::LevelProxy target = initData.levelToShowAtStartup.IsValid() && LastPlayedLevelBelongsToCurrentMap()
                                         ? initData.levelToShowAtStartup
                                         : initData.levelToFocus;
    mapStreamer->FocusCameraOnLevel((target.IsValid() ? target : FarthestUnlockedLevel()).Index());
}

void MapViewBase::ViewLoad(const ui::ViewParameters&)
{
    if (startupSequenceFiber)
        mapStreamer->HandleMainMapViewBackFromPool();
    else
        BuildMap();

    const Any first = Parameter(0);
    const auto* given = first.TryGet<MapViewInitData>();
    initData = given ? *given : MapViewInitData{};
}

void MapViewBase::BuildMap()
{
    const auto maps = ManagerRepository::Get<IMapStreamerCollection>();
    ManagerRepository::Get<level::ILevelDatabaseCollection>()->UpdateLevelDatabasesIfAvailable();
    maps->UpdateLevelDatabasesIfAvailable();

    startupSequenceFiber = New<Fiber>();
    mapStreamer->Initialize(MapIdentifier(mapStreamer->GetMapIdentifier()), *maps, GetMapStreamerDataProvider());
    mapStreamer->MapDotClicked.Subscribe(this, [this](MapDotBase& dot) {
        if (!IsStartupSequenceRunning())
            HandleScrollPanelClicked(dot);
    });
    mapAvatarController->Initialize(mapStreamer, [this] { return FarthestUnlockedLevel().Index(); });

    const Weak<ui::UIScrollablePanel> panel = mapStreamer->ScrollPanel();
    panel->customScrollChecker = [panel](Vector2 offset) {
        return Vector2(offset.x, std::min(offset.y, -ui::GetElementSize(*panel).y / 2));
    };
    Resources::UnloadUnused();
}

void MapViewBase::ViewWillAppear()
{
    ManagerRepository::Get<accounts::IAccount>()->FriendsAndSettingsSynced.Subscribe(this, &MapViewBase::UpdateAll);
    UpdateDots();
    buttonLayerViewState = ShowMapButtonView();
    mapStreamer->ScrollPanel()->pixelPerfectCamera = ViewCamera();
    RefocusCamera();

    if (initData.didProgress && LastPlayedLevelBelongsToCurrentMap() && !AllLevelsCompleted())
    {
        mapAvatarController->UpdatePlayerAvatar(FarthestUnlockedLevel().Index() - 1);
        mapAvatarController->LockPlayerAvatarPositionUntilAnimation();
    }
    else
        mapAvatarController->UpdatePlayerAvatar();
}

void MapViewBase::ViewDidAppear()
{
    RunStartupSequence();
    for (const Weak<MapDotBase>& dot : Owner()->GetComponentsInChildren<MapDotBase>(Inactive::Include))
        dot->Initialize();
}

void MapViewBase::ViewWillDisappear()
{
    ManagerRepository::Get<accounts::IAccount>()->FriendsAndSettingsSynced.UnsubscribeAll(this);
    startupSequenceFiber->Terminate();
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

Routine MapViewBase::StartupRunner()
{
    co_yield StartupSequence();
    initData = {};
}

} // namespace fizzmere::map

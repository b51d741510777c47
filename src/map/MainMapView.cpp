#include "map/MainMapView.h"

#include "ads/placements/Placement.h"
#include "board/session/GameEventManager.h"
#include "board_view/audio/AudioManager.h"
#include "content/localization/L.h"
#include "core/types/TypeRegistry.h"
#include "device/session/GameSessionManager.h"
#include "engine/Engine.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "level/data/GateManager.h"
#include "level/data/LevelMetaData.h"
#include "level/data/MainProgressionManager.h"
#include "level/data/SoundDatabase.h"
#include "level/flows/NormalLevelFlow.h"
#include "map/MainMapButtonsView.h"
#include "map/avatars/MapAvatarController.h"
#include "map/avatars/PlayerAvatarMapLocation.h"
#include "map/elements/MapCrate.h"
#include "map/elements/MapDot.h"
#include "map/popups/MapPopupManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/IUserSettings.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/gate/GateView.h"
#include "popups/lives/NoMoreLivesView.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::map {

using namespace level;
using foundation::ManagerRepository;

namespace {

Ref<IMainProgression> Progression()
{
    return ManagerRepository::Get<IMainProgression>();
}

Routine AskToQuit()
{
    const auto dialog = ui::UIViewManager::Instance()->ShowView<popups::MessageBoxView>(
        {L::Get("Quit Game"), L::Get("Do you want to quit playing Fizzmere?"), L::Get("Quit"), L::Get("Cancel")});
    co_yield dialog->WaitForClose();
    if (dialog->ClosedWith(0))
        Engine::Quit();
}

class PopupManagerProvider : public IPopupManagerProvider
{
public:
    explicit PopupManagerProvider(Weak<MainMapView> map) : map(std::move(map)) {}

    Routine AnimateProgress() override
    {
        const int target = map->FarthestUnlockedLevel().Index();
        if (!map->AllLevelsCompleted())
            co_yield map->Avatars().MovePlayerAvatar(target - 1, target);
    }

    PopupConfig GetPopupConfig() const override
    {
        return *ManagerRepository::Get<runtime::IConfigurationManager>()->GetConfig<PopupConfig>();
    }

private:
    Weak<MainMapView> map;
};

Routine OpenAfterRefill(Weak<MainMapView> map, LevelProxy level)
{
    const auto offer = ui::UIViewManager::Instance()->ShowView<popups::NoMoreLivesView>();
    co_yield offer->WaitForClose();
    if (map && offer->HasResult() && player_state::InventoryManager::Instance()->Lives() > 0)
        map->TryOpenLevel(level);
}

} // namespace

void RegisterMainMapTypes(TypeModule& module)
{
    module.Add<MapAvatar, FlashAtCurrentLevel, MapAvatarController, PlayerAvatarMapLocation, MapViewBase,
               MainMapButtonsView>();
    module.Add<MainMapView>("MainMapView").Base<MapViewBase>();
}

void MainMapView::TryOpenLevel(const LevelProxy& level)
{
    if (level.Index() > FarthestUnlockedLevel().Index())
        return;
    if (player_state::InventoryManager::Instance()->Lives() < 1)
        return FiberCtrl::Pool().Run(OpenAfterRefill(this, level), true);

    const Ref<LevelMetaData> kind = level.GetLevelMetaData();
    if (As<GateMetaData>(kind) && ManagerRepository::Get<IGateManager>()->GetCurrentGate() == level)
        ui::UIViewManager::Instance()->ShowView<popups::GateView>();
    // TODO(story): the first level starts the StoryFlow.
    else if (As<NormalLevelMetaData>(kind))
        Flow::Start(New<NormalLevelFlow>(level, false));
}

void MainMapView::RefreshMap()
{
    Streamer().ForceRespawn();
    Avatars().UpdatePlayerAvatar();
    ManagerRepository::Get<IGateManager>()->UpdateGate();
}

void MainMapView::UpdateAll()
{
    MapViewBase::UpdateAll();
    RefreshCrates(false);
}

LevelProxy MainMapView::FarthestUnlockedLevel() const
{
    return Progression()->GetFarthestUnlockedLevelProxy();
}

LevelProxy MainMapView::FarthestCompletedLevel() const
{
    return Progression()->GetFarthestCompletedLevelProxy();
}

int MainMapView::MaxAvailableLevel() const
{
    return Progression()->MaxAvailableLevel();
}

Ref<ui::UIViewState> MainMapView::ShowMapButtonView()
{
    return ui::UIViewManager::Instance()->ShowView<MainMapButtonsView>();
}

Routine MainMapView::StartupSequence()
{
    // TODO(ads): try an interstitial, and wait for it.
    while (Flow::Current())
        co_yield NextFrame;
    // TODO(crash-restore): tell the player about the items that were given back.
    // TODO(review-prompt): after progress, count the run and perhaps ask for a review.

    const auto placements = ManagerRepository::Get<ads::IPlacementRunner>();
    const auto wasBroken = New<EnumeratorResult<bool>>();
    co_yield placements->Run(ads::Placements::PreAnimateAvatar);
    co_yield placements->Run(ads::Placements::MapIdle, wasBroken);
    if (wasBroken->value)
        co_return;

    const Ref<MapPopupManager> popups = MapPopupManager::Instance();
    co_yield popups->Run(New<PopupManagerProvider>(this), WillShowLevelStartView(),
                         initData.didProgress ? FarthestUnlockedLevel().Index() : -1);
    if (popups->GetPopupResult().ShouldShowLevelStartView() && openLevelWhenReturning &&
        initData.levelToShowAtStartup.IsValid())
        TryOpenLevel(LevelProxy(initData.levelToShowAtStartup));
}

void MainMapView::HandleScrollPanelClicked(MapDotBase& dot)
{
    if (const auto levelDot = dot.Owner()->GetComponent<MapDot>())
        TryOpenLevel(levelDot->Level());
}

void MainMapView::OnAndroidBackButton()
{
    FiberCtrl::Pool().Run(AskToQuit());
}

void MainMapView::ViewLoad(const ui::ViewParameters& showParameters)
{
    // TODO(level-release): a release takes a pooled map out of its pool.
    MapViewBase::ViewLoad(showParameters);
    if (!dontStartMusic)
        board_view::AudioManager::Instance()->SetMusic(SoundDatabase::Instance()->menuMusic, true);
}

void MainMapView::ViewWillAppear()
{
    MapViewBase::ViewWillAppear();
    // TODO(analytics-context): the master context becomes Main.
    // TODO(live-features): spawn the level-rush presents and the piggy bank's indicator; follow features and scores.
    RefreshCrates(initData.didProgress);
    ManagerRepository::Get<IGateManager>()->UpdateGate();

    ManagerRepository::Get<player_state::IUserSettings>()->SettingsSynced.Subscribe(this,
                                                                                    &MainMapView::OnSettingsSynced);
    device::GameSessionManager::Instance()->NewSessionStarted.Subscribe(this, &MainMapView::OnNewSession);
    board::GameEventManager::Instance()->OnGameEvent.Subscribe(this, [this](const board::GameEvent& event) {
        if (event.type == board::GameEventType::DeveloperCheated)
            RefreshMap();
    });
}

void MainMapView::ViewWillDisappear()
{
    MapViewBase::ViewWillDisappear();
    ManagerRepository::Get<player_state::IUserSettings>()->SettingsSynced.UnsubscribeAll(this);
    device::GameSessionManager::Instance()->NewSessionStarted.UnsubscribeAll(this);
    board::GameEventManager::Instance()->OnGameEvent.UnsubscribeAll(this);
    openLevelWhenReturning = false;
}

void MainMapView::RefreshCrates(bool beforeProgress)
{
    for (const Weak<MapCrate>& crate : Owner()->GetComponentsInChildren<MapCrate>(Inactive::Include))
        crate->UpdateUI(beforeProgress);
}

void MainMapView::OnSettingsSynced()
{
    RefreshMap();
    UpdateAll();
    initData.levelToFocus = FarthestUnlockedLevel();
    RefocusCamera();
}

void MainMapView::OnNewSession()
{
    const Weak<UIView> top = ui::UIViewManager::Instance()->GetTopLayerView();
    if ((top.Get() == this || top.Get() == ButtonView().Get()) && !IsStartupSequenceRunning())
        RunStartupSequence();
    else
        MapPopupManager::Instance()->ConsumeNewSession();
}

bool MainMapView::WillShowLevelStartView() const
{
    return initData.levelToShowAtStartup.IsValid() ||
           (initData.lastLevelPlayedType == "gate" && initData.didProgress) || FarthestUnlockedLevel().Index() < 1;
}

} // namespace fizzmere::map

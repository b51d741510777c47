/*
 * Runs the main campaign's map on top of MapViewBase, which owns the start-up fiber, the dots and
 * the camera focus. ViewLoad builds the streamed map, or with pooling takes up the one already
 * built, and ViewWillAppear then attaches what belongs to one showing. The two disappearance
 * methods undo this in mirrored pairs: ViewWillDisappear for ViewWillAppear, ViewDidDisappear for
 * what ViewLoad subscribes on every load. Once the map has appeared, StartupSequence works through
 * ads, messages and popups with the dot clicks off. Clicks and the sequence both open levels
 * through TryOpenLevel.
 */
#include "map/MainMapView.h"

#include "accounts/account/IAccount.h"
#include "ads/placements/Placement.h"
#include "ads/rules/InterstitialController.h"
#include "board/session/GameEventManager.h"
#include "board_view/audio/AudioManager.h"
#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "device/session/GameSessionManager.h"
#include "engine/Engine.h"
#include "events/leaderboards/LeaderboardManager.h"
#include "events/level_dash/LevelDashMapButton.h"
#include "events/level_rush/LevelRushManager.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "level/analytics/Analytics.h"
#include "level/data/GateManager.h"
#include "level/data/LevelMetaData.h"
#include "level/data/MainProgressionManager.h"
#include "level/data/SoundDatabase.h"
#include "level/flows/NormalLevelFlow.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/hard_levels/HardLevelsFeatureHandler.h"
#include "liveops/level_release/LevelReleaseFeatureActivation.h"
#include "map/MainMapButtonsView.h"
#include "map/avatars/MapAvatarDataRetrievers.h"
#include "map/avatars/PlayerAvatarMapLocation.h"
#include "map/elements/MapCrate.h"
#include "map/elements/MapDot.h"
#include "map/popups/PopupManagerProvider.h"
#include "meta/review/ReviewManager.h"
#include "meta/stats/UserCareManager.h"
#include "meta/story/StoryFlow.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/IUserSettings.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/gate/GateView.h"
#include "popups/lives/NoMoreLivesView.h"
#include "purchases/piggy_bank/PiggyBankManager.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::map {

using namespace level;
using foundation::ManagerRepository;

namespace {

// Null without a feature manager, so both callers test the result before they use it.
Ref<events::LevelRushManager> LevelRush()
{
    return liveops::FeatureManager::Instance() ? liveops::FeatureManager::GetFeatureHandler<events::LevelRushManager>()
                                               : nullptr;
}

/// The presents of a running rush stand anew on the map as it is now.
void RespawnLevelRushPresents()
{
    if (const auto rush = LevelRush())
    {
        // The old presents go first, since this also runs after a settings sync, when some may
        // already stand.
        rush->Provider()->DestroyAllPresents();
        (void)rush->SpawnPresentsIfNeeded();
    }
}

Ref<IMainProgression> Progression()
{
    return ManagerRepository::Get<IMainProgression>();
}

/// Only the "Quit" button quits; a dialog that is closed any other way leaves the game running.
Routine AskToQuit()
{
    const auto dialog = ui::UIViewManager::Instance()->ShowView<popups::MessageBoxView>(
        {L::Get("Quit Game"), L::Get("Do you want to quit playing Fizzmere?"), L::Get("Quit"), L::Get("Cancel")});
    co_yield dialog->WaitForClose();
    // Buttons count from 0 in the order of their labels above, so swapping the labels would make
    // "Cancel" quit.
    if (dialog->ClosedWith(0))
        Engine::Quit();
}

int Lives()
{
    return player_state::InventoryManager::Instance()->Lives();
}

} // namespace

void MainMapView::Describe(TypeBuilder<MainMapView>& type)
{
    type.Name("MainMapView")
        .Base<MapViewBase>()
        .Field("playerAvatarMapLocation", &MainMapView::playerAvatarMapLocation);
}

void RegisterMainMapTypes(TypeModule& module)
{
    module.Add<MapAvatar, ExtraAvatar, FlashAtCurrentLevel, MapAvatarController, PlayerAvatarMapLocation, MapViewBase,
               MainMapButtonsView, MainMapView>();
}

void MainMapView::TryOpenLevel(const LevelProxy& level)
{
    FiberCtrl::Pool().Run(TryOpenLevelCr(level), true);
}

// Takes the level by value: the routine can wait on a popup long after the caller's reference has
// gone.
Routine MainMapView::TryOpenLevelCr(LevelProxy level)
{
    if (level.Index() > FarthestUnlockedLevel().Index())
        co_return;
    // Lives are checked before the kind of level, so a click on a gate needs a life too.
    if (Lives() < 1)
        co_yield ui::UIViewManager::Instance()->ShowView<popups::NoMoreLivesView>()->WaitForClose();
    // Counted again, because the popup can close with or without a refill: 0 still stops here, 1
    // goes on.
    if (Lives() <= 0)
        co_return;

    const Ref<LevelMetaData> kind = level.GetLevelMetaData();
    if (As<GateMetaData>(kind))
    {
        // Only the gate manager's current gate opens its popup; a click on another gate ends
        // without effect.
        if (ManagerRepository::Get<IGateManager>()->GetCurrentGate() == level)
            ui::UIViewManager::Instance()->ShowView<popups::GateView>();
        co_return;
    }
    if (!As<NormalLevelMetaData>(kind))
        co_return;
    // Index 0 starts with the story, index 1 and above go straight to the normal flow.
    // WillShowLevelStartView relies on the same bound.
    if (level.Index() < 1)
        Flow::Start(New<meta::StoryFlow>(level));
    else
        Flow::Start(New<NormalLevelFlow>(level, false));
}

void MainMapView::RefreshMap()
{
    // The respawn comes first, so that the avatars and the gate are updated on the map as it
    // stands afterwards.
    Streamer().ForceRespawn();
    Avatars().UpdateAllAvatars();
    ManagerRepository::Get<IGateManager>()->UpdateGate();
}

void MainMapView::UpdateAll()
{
    MapViewBase::UpdateAll();
    UpdateLocationAvatar();
    // The base subscribes UpdateAll to the friends' sync before ViewWillAppear has made the
    // controller, so on the first showing a call can find none.
    if (mapCrateController)
        mapCrateController->RefreshMapCrates(false);
}

void MainMapView::ToggleAvatar(bool enabled)
{
    const Weak<SceneObject> avatars = Avatars().Owner();
    // Showing what is already shown changes nothing. StartupSequence can therefore call this on
    // every run without moving an avatar that the base has placed one level back for its
    // animation.
    if (avatars->IsActiveSelf() && enabled)
        return;
    avatars->SetActive(enabled);
    Avatars().SetPlayerAvatarActive(enabled);
    if (!enabled)
        return;
    Avatars().UpdateAllAvatars();
    Avatars().UpdatePlayerAvatarPosition();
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

Ref<MapAvatarController::IDataRetriever> MainMapView::GetMapAvatarDataRetriever()
{
    // The index is read through a function at each request, so the retriever follows progress made
    // after it was built.
    return New<MapAvatarControllerDataRetriever>(
        &Streamer(), [] { return Progression()->GetFarthestUnlockedLevelIndex(); }, true);
}

Ref<ui::UIViewState> MainMapView::ShowMapButtonView()
{
    return ui::UIViewManager::Instance()->ShowView<MainMapButtonsView>();
}

Routine MainMapView::StartupSequence()
{
    UnsubscribeDotClicks();
    // Brings the clicks back whichever way the sequence ends, including the early return after the
    // MapIdle placement.
    co_yield Fiber::OnExit{[this] { SubscribeDotClicks(); }};

    const auto interstitials = ManagerRepository::Get<ads::IInterstitialController>();
    interstitials->TryShowInterstitial();
    while (!interstitials->IsTerminated())
        co_yield NextFrame;
    // A flow may still be running once the interstitial is over; the messages and popups below
    // wait for it to finish.
    while (Flow::Current())
        co_yield NextFrame;
    if (const auto care = meta::UserCareManager::Instance(); care->CrashedInLastSession())
    {
        co_yield ui::UIViewManager::Instance()
            ->ShowView<popups::MessageBoxView>(
                {L::Get("Whoops!"),
                 L::Get("Looks like Fizzmere crashed the last time you played. But don't worry, we have returned any "
                        "coins and boosters you might have lost!"),
                 L::Get("OK")})
            ->WaitForClose();
        // Reset only after the message has closed: a sequence cut short while it is open leaves
        // the mark, and the next run shows it again.
        care->ResetCrashCheck();
    }
    ToggleAvatar(true);
    // -1 stands for a return without progress, since 0 is the index of a real level.
    const int unlockedIndex = initData.didProgress ? Progression()->GetFarthestUnlockedLevelIndex() : -1;
    if (initData.didProgress && ManagerRepository::Has<meta::ReviewManager>())
        co_yield ManagerRepository::Get<meta::ReviewManager>()->MarkRun(
            [this](bool didShow) { didShowReviewPrompt = didShow; });

    const auto placements = ManagerRepository::Get<ads::IPlacementRunner>();
    const auto wasBroken = New<EnumeratorResult<bool>>();
    co_yield placements->Run(ads::Placements::PreAnimateAvatar);
    co_yield placements->Run(ads::Placements::MapIdle, wasBroken);
    // A broken MapIdle placement ends the sequence here, so neither the popups nor the level to
    // show at start-up follow.
    if (wasBroken->value)
        co_return;

    const Ref<MapPopupManager> popups = MapPopupManager::Instance();
    co_yield popups->Run(New<PopupManagerProvider>(this), WillShowLevelStartView(), unlockedIndex);
    // The popups have the first say, and TryOpenLevel still applies its own checks for locked
    // levels and lives.
    if (popups->GetPopupResult().ShouldShowLevelStartView() && openLevelWhenReturning &&
        initData.levelToShowAtStartup.IsValid())
        TryOpenLevel(initData.levelToShowAtStartup);
}

// The kind of dot is found from the components on its object; a dot with neither component is
// ignored. Both kinds take the same path, since TryOpenLevelCr tells gates from levels by their
// metadata.
void MainMapView::HandleScrollPanelClicked(MapDotBase& dot)
{
    if (const auto levelDot = dot.Owner()->GetComponent<LevelDot>())
        TryOpenLevel(levelDot->Level());
    else if (const auto gateDot = dot.Owner()->GetComponent<GateDot>())
        TryOpenLevel(gateDot->Level());
}

void MainMapView::OnAndroidBackButton()
{
    FiberCtrl::Pool().Run(AskToQuit());
}

// There are three ways in. Without pooling, each load is a full one; with pooling, the first load
// is full and also sets up what lasts as long as the object, and later loads only refresh. The
// music and the subscriptions at the end follow in all three.
void MainMapView::ViewLoad(const ui::ViewParameters& showParameters)
{
    if (poolingAmount < 1)
        MapViewBase::ViewLoad(showParameters);
    else if (!isMapStreamerInitialized)
    {
        // Any larger amount, say 3, is cut down to 1.
        poolingAmount = 1;
        MapViewBase::ViewLoad(showParameters);
        Streamer().ScrollPanel()->forceVisibilityUpdate = true;
        // A release may open levels that the streamed map does not show yet: the next showing builds a fresh map.
        ManagerRepository::Get<liveops::ILevelReleaseFeatureActivation>()->FeatureActivated.Subscribe(
            this, [](const liveops::IFeatureManager::ActivatedInstance&) {
                ui::UIViewManager::Instance()->Pools().RemoveViewFromPooling(TypeOf<MainMapView>());
                Progression()->GetDatabase()->Save();
            });
        // Stays set while the object lives, so the release subscription above, which no
        // disappearance removes, is made only once.
        isMapStreamerInitialized = true;
    }
    else
    {
        // The base's load is skipped here, so its parts that belong to one showing are repeated:
        // the parameters of this return, and the dot clicks that the last ViewWillDisappear
        // dropped.
        TakeInitData(showParameters);
        SubscribeDotClicks();
        Streamer().HandleMainMapViewBackFromPool();
        ManagerRepository::Get<IGateManager>()->UpdateGate();
    }

    if (!dontStartMusic)
        board_view::AudioManager::Instance()->SetMusic(SoundDatabase::Instance()->menuMusic, true);
    // What is subscribed from here on is taken back in ViewDidDisappear. A subscription added here
    // needs its counterpart there, or a pooled map would still hold the old one when it loads
    // again.
    board::GameEventManager::Instance()->OnGameEvent.Subscribe(this, [this](const board::GameEvent& event) {
        if (event.type == board::GameEventType::DeveloperCheated)
            RefreshMap();
    });
    ManagerRepository::Get<player_state::IUserSettings>()->SettingsSynced.Subscribe(this,
                                                                                    &MainMapView::OnSettingsSynced);
    device::GameSessionManager::Instance()->NewSessionStarted.Subscribe(this, &MainMapView::TryStartStartupSequence);
}

void MainMapView::ViewWillAppear()
{
    MapViewBase::ViewWillAppear();
    level::Analytics::ChangeContexts(&level::MasterContext::Main);
    playerAvatarMapLocation->Initialize(GetMapAvatarDataRetriever());
    levelDashAvatars =
        New<events::LevelDashMapAvatarHandler>(&Avatars(), New<events::LevelDashMapAvatarModifierProvider>());
    // A pooled scroll panel outlives a showing, so it gets the view's camera at each appearance.
    if (poolingAmount > 0)
        Streamer().ScrollPanel()->viewCamera = ViewCamera();
    RespawnLevelRushPresents();
    if (const auto features = liveops::FeatureManager::Instance())
        features->OnFeatureDeactivated.Subscribe(this, &MainMapView::OnFeatureDeactivated);
    events::LeaderboardManager::Instance()->CachedCloudScoresChanged.Subscribe(this, &MainMapView::UpdateAll);

    const auto account = ManagerRepository::Get<accounts::IAccount>();
    account->LoggedIn.Subscribe(this, &MainMapView::OnLoggedIn);
    account->LoggedOut.Subscribe(this, &MainMapView::OnLoggedOut);

    mapCrateController = New<MapCrateController>(*Streamer().ScrollPanel()->Owner());
    // Only this call passes on the progress; later refreshes through UpdateAll pass false, so the
    // crates are not told of the same win twice.
    mapCrateController->RefreshMapCrates(initData.didProgress);
    ManagerRepository::Get<IGateManager>()->UpdateGate();
    // The piggy bank's manager may not be registered at all, hence the question before it is
    // fetched.
    if (ManagerRepository::Has<purchases::piggy_bank::PiggyBankManager>())
        if (const auto piggyBank = ManagerRepository::Get<purchases::piggy_bank::PiggyBankManager>();
            piggyBank->IsActive())
            piggyBank->SpawnMapIndicator();
}

void MainMapView::ViewWillDisappear()
{
    MapViewBase::ViewWillDisappear();
    // Still set if no sync came after a login. This subscription is held by its token, so the
    // calls that unsubscribe by owner and method do not cover it.
    if (afterLoginRefresh)
        ManagerRepository::Get<player_state::IUserSettings>()->SettingsSynced.Unsubscribe(
            *std::exchange(afterLoginRefresh, std::nullopt));
    const auto account = ManagerRepository::Get<accounts::IAccount>();
    account->LoggedIn.Unsubscribe(this, &MainMapView::OnLoggedIn);
    account->LoggedOut.Unsubscribe(this, &MainMapView::OnLoggedOut);
    events::LeaderboardManager::Instance()->CachedCloudScoresChanged.Unsubscribe(this, &MainMapView::UpdateAll);
    if (const auto features = liveops::FeatureManager::Instance())
        features->OnFeatureDeactivated.Unsubscribe(this, &MainMapView::OnFeatureDeactivated);
    openLevelWhenReturning = false;
    // The field is emptied before the handler is disposed, so the same step in ViewDidDisappear
    // finds null and does not dispose it twice.
    if (const Ref<events::LevelDashMapAvatarHandler> handler = std::exchange(levelDashAvatars, nullptr))
        handler->Dispose();
}

void MainMapView::ViewDidDisappear()
{
    // The handler is a lambda that cannot be named again, so everything this view subscribed here
    // is dropped at once.
    board::GameEventManager::Instance()->OnGameEvent.UnsubscribeAll(this);
    ManagerRepository::Get<player_state::IUserSettings>()->SettingsSynced.Unsubscribe(this,
                                                                                      &MainMapView::OnSettingsSynced);
    device::GameSessionManager::Instance()->NewSessionStarted.Unsubscribe(this, &MainMapView::TryStartStartupSequence);
    openLevelWhenReturning = false;
    if (const Ref<events::LevelDashMapAvatarHandler> handler = std::exchange(levelDashAvatars, nullptr))
        handler->Dispose();
}

void MainMapView::OnSettingsSynced()
{
    RefreshMap();
    UpdateAll();
    // The sync may have changed the progress, so the level to focus is read again; a later
    // RefocusCamera uses it too. A valid level to show still wins: with 12 to show and 20
    // unlocked, the camera goes to 12.
    initData.levelToFocus = FarthestUnlockedLevel();
    const LevelProxy& focus =
        initData.levelToShowAtStartup.IsValid() ? initData.levelToShowAtStartup : initData.levelToFocus;
    Streamer().FocusCameraOnLevel(focus.Index());
    RespawnLevelRushPresents();
}

void MainMapView::OnFeatureDeactivated(const Ref<liveops::ActivatedFeatureInstanceData>& instance)
{
    const Ref<liveops::FeatureData> feature = instance ? instance->GetFeatureData() : nullptr;
    if (!feature)
        return;
    // The presents are only destroyed, not respawned, since their rush has ended.
    if (const auto rush = LevelRush(); rush && feature->Type() == events::LevelRushManager::Type)
        rush->Provider()->DestroyAllPresents();
    // The levels that the feature made hard are normal again.
    if (feature->Type() == liveops::hard_levels::HardLevelsFeatureHandler::Type)
        UpdateDots();
}

void MainMapView::OnLoggedIn()
{
    Avatars().UpdateAllAvatars();
    UpdateLocationAvatar();
    const auto settings = ManagerRepository::Get<player_state::IUserSettings>();
    // A second login before any sync replaces the earlier wait, so only one refresh stays pending.
    if (afterLoginRefresh)
        settings->SettingsSynced.Unsubscribe(*afterLoginRefresh);
    // Refreshes once, at the first sync after the login. The view is held weakly because the
    // subscription does not name it as owner and must not act on a destroyed one.
    afterLoginRefresh = settings->SettingsSynced.Subscribe([view = Weak<MainMapView>(this)] {
        if (!view)
            return;
        // Without this, each later sync would pull the camera away from where the player has
        // scrolled.
        if (view->afterLoginRefresh)
            ManagerRepository::Get<player_state::IUserSettings>()->SettingsSynced.Unsubscribe(
                *std::exchange(view->afterLoginRefresh, std::nullopt));
        view->UpdateAll();
        view->RefocusCamera();
    });
}

void MainMapView::OnLoggedOut()
{
    Avatars().UpdateAllAvatars();
    UpdateLocationAvatar();
}

void MainMapView::TryStartStartupSequence()
{
    const Weak<UIView> top = ui::UIViewManager::Instance()->GetTopLayerView();
    // The button layer lies over the map, so the map also counts as on top when that layer is.
    // Under another screen, or during a running sequence, the popup manager consumes the new
    // session instead.
    if ((top.Get() == this || top.Get() == ButtonView().Get()) && !IsStartupSequenceRunning())
        RunStartupSequence();
    else
        MapPopupManager::Instance()->ConsumeNewSession();
}

// Forecasts for the popup manager whether a level start will follow: a level is set, a gate was
// just passed, or the player is still at index 0. A gate left without progress, with index 8
// unlocked and no level set, gives false.
bool MainMapView::WillShowLevelStartView() const
{
    return initData.levelToShowAtStartup.IsValid() ||
           (initData.lastLevelPlayedType == "gate" && initData.didProgress) || FarthestUnlockedLevel().Index() < 1;
}

void MainMapView::UpdateLocationAvatar()
{
    if (playerAvatarMapLocation)
        playerAvatarMapLocation->UpdatePlayerAvatar();
}

} // namespace fizzmere::map

#include "game/boot/BootNormal.h"

#include "accounts/account/IAccount.h"
#include "analytics/consent/AgeInfoManager.h"
#include "analytics/consent/PlayerConsents.h"
#include "board/boosters/BoosterViews.h"
#include "board_view/audio/Songs.h"
#include "core/types/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/time/Time.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "game/boot/RequestControl.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/Flow.h"
#include "level/game_screen/GameView.h"
#include "level/game_screen/TutorialStepView.h"
#include "map/MainMapButtonsView.h"
#include "map/MainMapView.h"
#include "map/popups/MapPopupManager.h"
#include "meta/achievements/AchievementsNotificationView.h"
#include "meta/story/StoryFlow.h"
#include "player_state/settings/UserSettingsManager.h"
#include "popups/dialogs/FizzmereLogoView.h"
#include "popups/dialogs/LoadingScreenView.h"
#include "popups/level/LevelFailedView.h"
#include "popups/level/OutOfMovesView.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewLayer.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/modifiers/UIFillModifier.h"

namespace fizzmere::game {

using analytics::IPlayerConsentsPresenter;

namespace {

/// Asks on the map for whatever is still unanswered.
class PlayerConsentPopup : public map::IMapPopup
{
public:
    explicit PlayerConsentPopup(Ref<IPlayerConsentsPresenter> presenter) : presenter(std::move(presenter)) {}

    void TryShowPopup(int, map::PopupFlow& flow) override { flow.AddPopup(presenter->Show()); }

private:
    Ref<IPlayerConsentsPresenter> presenter;
};

/// What a level first shows: its views' templates with their pictures and music. Loaded ahead, so that the frames
/// of the first level that show them do not wait for them.
const std::array<const Type*, 8>& TheLevelsViews()
{
    static const std::array<const Type*, 8> views{&TypeOf<popups::LoadingScreenView>(),
                                                  &TypeOf<level::GameView>(),
                                                  &TypeOf<level::TutorialStepView>(),
                                                  &TypeOf<board::BoosterView>(),
                                                  &TypeOf<meta::AchievementsNotificationView>(),
                                                  &TypeOf<popups::OutOfMovesView>(),
                                                  &TypeOf<popups::LevelFailedView>(),
                                                  &TypeOf<popups::FizzmereLogoView>()};
    return views;
}

/// Behind the loading view, with the level's songs of victory: the story's first level follows at once.
void PrepareTheLevelsViews(ui::ViewPools& pools)
{
    for (const Type* view : TheLevelsViews())
        pools.Prepare(*view);
    board_view::MultiTrackDatabase::Instance();
}

/// Once the map has shown what it shows at the start and stands still, one view a frame, so that the map appears
/// without waiting for them and no frame takes them all. A level opened before then loads what it shows itself.
Routine PrepareTheLevelsViewsOnTheIdleMap(Weak<ui::UIViewManager> views)
{
    const auto isIdle = [&views] {
        const Weak<map::MainMapView> map = views ? views->FindView<map::MainMapView>() : nullptr;
        return map && map->StartupSequenceWasShown() && !map->IsStartupSequenceRunning() &&
               !views->AnyViewsAnimating() && !views->IsFading();
    };
    while (!isIdle())
        co_yield NextFrame;
    for (const Type* view : TheLevelsViews())
    {
        co_yield NextFrame;
        if (views)
            views->Pools().Prepare(*view);
    }
    co_yield NextFrame;
    board_view::MultiTrackDatabase::Instance();
}

/// The loading screen stays in front of everything while the map comes in behind it and shows what it shows at a
/// start, so that the fades and entrances that it would cover are not drawn, and the player meets the map ready. It
/// goes once the player has seen it and the screen behind stands still: the map has shown its start, or a popup on
/// it waits for the player. Input waits with it.
Routine KeepTheLoadingScreenInFront(Weak<ui::UIViewManager> views)
{
    ui::UICamera::DisableInput();
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};

    constexpr float InFront = 1000;
    constexpr float LongestWait = 5;
    const Weak<LoadingView> loading = views ? views->FindView<LoadingView>() : nullptr;
    const auto standsStill = [&views] {
        const Weak<map::MainMapView> map = views->FindView<map::MainMapView>();
        if (!map || views->IsSwitching() || views->IsFading() || views->AnyViewsAnimating())
            return false;
        const Weak<ui::UIView> top = views->GetTopLayerView();
        const bool isMapOnTop = top.Get() == map.Get() || top.Get() == views->FindView<map::MainMapButtonsView>().Get();
        return (map->StartupSequenceWasShown() && !map->IsStartupSequenceRunning()) || !isMapOnTop;
    };
    for (float waited = 0; loading && views && waited < LongestWait; waited += Time::DeltaTime())
    {
        if ((Graphics::ShownFrames() > 0 || !Graphics::AreFramesShown()) && standsStill())
            break;
        // Every change of the stack numbers the layers anew.
        if (const Weak<Camera> camera = loading->ViewCamera())
            camera->depth = InFront;
        co_yield NextFrame;
    }
    // At once, so that the next frame shows the map.
    if (const Weak<ui::UIViewLayer> layer = loading && views ? views->GetViewLayer(*loading) : nullptr)
        layer->CloseInstantly();
}

/// Takes a new player into the story, and anybody else to the map at the farthest level they may play.
class BootFlow : public level::Flow
{
public:
    BootFlow(Ref<accounts::IAccount> account, Ref<player_state::IUserSettings> userSettings,
             Ref<level::IMainProgression> progression, Weak<ui::UIViewManager> views,
             Ref<analytics::AgeInfoManager> ageInfoManager)
        : account(std::move(account)),
          userSettings(std::move(userSettings)),
          progression(std::move(progression)),
          views(std::move(views)),
          ageInfoManager(std::move(ageInfoManager))
    {}

private:
    Routine Logic() override
    {
        RequestControl::IsRequestsBlocked += true;
        co_yield Fiber::OnExit{[] { RequestControl::IsRequestsBlocked += false; }};

        const level::LevelProxy storyLevel = progression->GetDatabase()->GetLevel(0);
        if (storyLevel.IsCompleted())
        {
            ShowMap(progression->GetFarthestUnlockedLevelProxy());
            FiberCtrl::Pool().Run(PrepareTheLevelsViewsOnTheIdleMap(views));
        }
        else
        {
            PrepareTheLevelsViews(views->Pools());
            StartStory(storyLevel);
        }
    }

    /// It runs once this flow has ended.
    static void StartStory(const level::LevelProxy& storyLevel)
    {
        level::Flow::Enqueue(New<meta::StoryFlow>(storyLevel));
    }

    void ShowMap(const level::LevelProxy& farthest)
    {
        const Any initData(map::MapViewInitData{.levelToShowAtStartup = farthest, .levelToFocus = farthest});
        if (!views->FindView<LoadingView>())
        {
            views->FadeAndSwitchView<map::MainMapView>({initData});
            return;
        }
        // What waits for the old screen to be hidden may go now, as it would at the black of a fade.
        views->OnFadedToBlack.Raise();
        views->SwitchView(TypeOf<map::MainMapView>(), {initData});
        FiberCtrl::Pool().Run(KeepTheLoadingScreenInFront(views));
    }

    Ref<accounts::IAccount> account;
    Ref<player_state::IUserSettings> userSettings;
    Ref<level::IMainProgression> progression;
    Weak<ui::UIViewManager> views;
    Ref<analytics::AgeInfoManager> ageInfoManager;
};

Routine TryShowAgeDialog(Ref<IPlayerConsentsPresenter> presenter)
{
    co_yield presenter->Show();
    map::MapPopupManager::Instance()->RegisterPopupObject(New<PlayerConsentPopup>(presenter));
}

} // namespace

void LoadingView::SetProgress(float progress)
{
    progressBar->SetFillAmount(progress);
}

Routine LoadingView::Load(Routine loading, int maxSteps)
{
    SetProgress(0);
    const auto fiber = New<Fiber>(FiberBucket::Manual);
    fiber->Start(std::move(loading));
    for (int step = 1; fiber->Step(); ++step)
    {
        co_yield NextFrame;
        SetProgress(static_cast<float>(step) / static_cast<float>(maxSteps));
    }
}

void BootNormal::RegisterTypes(TypeModule& module)
{
    module.Add<BootNormal>("BootNormal").Base<Boot>();
    module.Add<LoadingView>("LoadingView").Base<ui::UIView>().Field("progressBar", &LoadingView::progressBar);
    module.Add<PlayerConsentPopup>("PlayerConsentPopup");
}

Routine BootNormal::LoadingStarted()
{
    loadingView = GetBuildResult<ui::UIViewManager>()->ShowView<LoadingView>()->View();
    RequestControl::IsRequestsBlocked += true;
    co_yield NextFrame;
}

void BootNormal::LoadingProgress()
{
    loadingView->SetProgress(static_cast<float>(++loadingStepCounter) / LoadingStepCount);
}

void BootNormal::LoadingCompleted()
{
    RequestControl::IsRequestsBlocked += false;

    // A quit during the boot ends the registration too, and then there is nothing to start.
    if (Engine::IsShuttingDown())
        return;
    FiberCtrl::Pool().Run(TryShowAgeDialog(GetBuildResult<IPlayerConsentsPresenter>()));
    using foundation::ManagerRepository;
    const Ref<analytics::AgeInfoManager> ageInfoManager = ManagerRepository::Has<analytics::AgeInfoManager>()
                                                              ? ManagerRepository::Get<analytics::AgeInfoManager>()
                                                              : nullptr;
    level::Flow::Start(
        New<BootFlow>(GetBuildResult<accounts::IAccount>(), GetBuildResult<player_state::IUserSettings>(),
                      GetBuildResult<level::IMainProgression>(), ui::UIViewManager::Instance(), ageInfoManager));
}

} // namespace fizzmere::game

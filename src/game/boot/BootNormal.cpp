#include "game/boot/BootNormal.h"

#include "accounts/account/IAccount.h"
#include "analytics/consent/AgeInfoManager.h"
#include "analytics/consent/PlayerConsents.h"
#include "board/boosters/BoosterViews.h"
#include "board_view/audio/Songs.h"
#include "core/types/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "game/boot/RequestControl.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/Flow.h"
#include "level/game_screen/GameView.h"
#include "level/game_screen/TutorialStepView.h"
#include "map/MainMapView.h"
#include "map/popups/MapPopupManager.h"
#include "meta/achievements/AchievementsNotificationView.h"
#include "meta/story/StoryFlow.h"
#include "player_state/settings/UserSettingsManager.h"
#include "popups/dialogs/FizzmereLogoView.h"
#include "popups/dialogs/LoadingScreenView.h"
#include "popups/level/LevelFailedView.h"
#include "popups/level/OutOfMovesView.h"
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

/// Once the map has shown what it shows at the start and stands still, and a screen, if there is one, has shown a
/// frame, one view a frame, so that the map appears without waiting for them and no frame takes them all: a map that
/// comes to rest before the window has opened would otherwise keep its first shown frame waiting for the one that
/// builds the level's screen. A level opened before then loads what it shows itself.
Routine PrepareTheLevelsViewsOnTheIdleMap(Weak<ui::UIViewManager> views)
{
    const auto isIdle = [&views] {
        const Weak<map::MainMapView> map = views ? views->FindView<map::MainMapView>() : nullptr;
        return map && map->StartupSequenceWasShown() && !map->IsStartupSequenceRunning() &&
               !views->AnyViewsAnimating() && !views->IsFading() &&
               (!Graphics::AreFramesShown() || Graphics::ShownFrames() > 0);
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
        views->FadeAndSwitchView<map::MainMapView>(
            {Any(map::MapViewInitData{.levelToShowAtStartup = farthest, .levelToFocus = farthest})});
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

/*
 * Carries one attempt at a main map level from start to finish in a single routine: start popup,
 * streak bonus, play, cloud sync, then the map. Logic hands the play step two callbacks,
 * StoreResult for a completed session and PresentHotStreakBonus for the moment the HUD is ready.
 * TakeHotStreakBonus has to run before play begins, because it fills the two members that
 * PresentHotStreakBonus reads later. A declined popup ends the routine before any bonus is taken
 * or the map is opened.
 */
#include "level/flows/NormalLevelFlow.h"

#include "accounts/sync/CloudSynchronizationHandler.h"
#include "board/session/GameEventManager.h"
#include "board/session/LevelSession.h"
#include "board_view/effects/EffectNames.h"
#include "board_view/effects/EffectPool.h"
#include "engine/scene/SceneObject.h"
#include "events/leaderboards/LeaderboardManager.h"
#include "events/level_rush/LevelRushManager.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/analytics/Analytics.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/FlowHelper.h"
#include "level/game_screen/GameView.h"
#include "level/game_screen/HotStreakLifeSaverUI.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/hot_streak/HotStreakManager.h"
#include "map/MainMapView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::level {

namespace {

using liveops::hot_streak::HotStreakManager;

/// How long the streak's greeting shows before its bonus comes in.
constexpr float HotStreakEffectDuration = 1.75f;

void StoreResult(const board::LevelSession& session)
{
    MainProgressionManager::Instance()->StoreLevelResult(session.Level(), session.Points());
    const auto& leaderboards = events::LeaderboardManager::Instance();
    const int leaderboard = session.Level().Index();
    leaderboards->SubmitScore(session.Points(), leaderboard);
    // Only a level's first completion moves the streak on, so replaying a won level adds nothing
    // to it.
    if (session.FirstTimeCompleted())
        if (const auto streak = HotStreakManager::Find())
            streak->IncreaseProgress(session.Level().HumanNumber());
    // With a single score on the leaderboard first place is no feat, so at least two are needed.
    // The new score is submitted before the placement is read.
    if (leaderboards->GetNumberOfScores(leaderboard) > 1 && leaderboards->GetPlacement(leaderboard) == 1)
        board::GameEventManager::Instance()->Emit(board::GameEventType::GotFirstPlaceOnHighscore, leaderboard);
}

} // namespace

NormalLevelFlow::NormalLevelFlow(LevelProxy level, bool skipStartView)
    : LevelFlowBase(std::move(level)), skipStartView(skipStartView)
{}

Routine NormalLevelFlow::Logic()
{
    Analytics::EnterLevelFlow(levelToPlay, "Level", &MasterContext::Main);
    // Registered ahead of the early returns, so that a declined popup leaves the analytics flow
    // too.
    co_yield Fiber::OnExit{[] { Analytics::LeaveLevelFlow("Level", nullptr); }};
    // Made even if the popup is skipped, since its boosters are read below in both cases; the
    // default result then stands.
    const auto start = New<EnumeratorResult<LevelStartResult>>();
    if (!skipStartView)
    {
        if (!MainProgressionManager::Instance()->IsLevelAvailable(levelToPlay))
            co_return;
        co_yield FlowHelper::WaitForLevelStartView(levelToPlay, start);
        if (!start->value.wantToPlay)
            co_return;
    }

    TakeHotStreakBonus();
    // A copy, because this list is moved into the parameters, while PresentHotStreakBonus still
    // checks whether hotStreakBoosters is empty.
    std::vector<SelectedBooster> boosters = hotStreakBoosters;
    boosters.insert(boosters.end(), start->value.selectedBoosters.begin(), start->value.selectedBoosters.end());
    const auto played = New<EnumeratorResult<LevelPlayed>>();
    // The HUD callback holds a Ref to this flow, which keeps the flow alive for as long as the
    // callback may be called.
    co_yield FlowHelper::WaitForLevelPlayed(
        levelToPlay,
        {.pregameBoosters = std::move(boosters),
         .onComplete = StoreResult,
         .onGameViewUIReady = [self = Ref<NormalLevelFlow>(this)] { return self->PresentHotStreakBonus(); }},
        played);

    foundation::ManagerRepository::Get<accounts::CloudSynchronizationHandler>()->SynchronizeCloud();
    if (liveops::FeatureManager::Instance())
        if (const auto rush = liveops::FeatureManager::GetFeatureHandler<events::LevelRushManager>())
            rush->RefreshPlayerProgress();
    ReturnToMap(played->value);
}

void NormalLevelFlow::TakeHotStreakBonus()
{
    // Both members are reset first, so that the early returns cannot leave an earlier bonus
    // behind.
    hotStreakBoosters.clear();
    lifeSaverMoves = 0;
    const auto streak = HotStreakManager::Find();
    if (!streak || !streak->IsHotStreakActive())
        return;
    // The two kinds of bonus exclude each other: a streak of extra moves fills only the reserve
    // and returns before any booster is gathered.
    if (streak->GetHotStreakType() == std::optional<std::string>(liveops::hot_streak::HotStreakType::ExtraMoves))
    {
        lifeSaverMoves = streak->CurrentTier().lifeSaverExtraMoves;
        return;
    }
    // An amount becomes separate entries: an item with amount 2 adds two free boosters with the
    // same id, and one with amount 0 adds none.
    for (const player_state::ItemAmount& bonus : streak->CurrentTierBonus())
        for (int i = 0; i < bonus.amount; ++i)
            hotStreakBoosters.push_back({.id = bonus.itemId, .isFree = true});
}

Routine NormalLevelFlow::PresentHotStreakBonus()
{
    if (hotStreakBoosters.empty() && lifeSaverMoves < 1)
        co_return;
    const Weak<GameView> gameView = ui::UIViewManager::Instance()->FindView<GameView>();
    if (!gameView)
        co_return;
    // This also stops the check for the level's end. While the view lives, the routine has to
    // reach BindEvents below, or the board would stay deaf to taps.
    gameView->UnbindEvents();
    board_view::EffectPool::Instance()->SpawnEffect(board_view::EffectNames::HotStreakEffect, Vector3(0),
                                                    gameView->Owner()->Layer(), {});
    co_yield FiberHelper::Wait(HotStreakEffectDuration);
    // The view may have closed during the wait, so the weak reference is tested again here, and
    // once more after the animation.
    if (lifeSaverMoves > 0 && gameView && gameView->HotStreakLifeSaverUI())
        co_yield gameView->HotStreakLifeSaverUI()->AnimateInLifeSaverMoves(lifeSaverMoves);
    if (gameView)
        gameView->BindEvents();
}

void NormalLevelFlow::ReturnToMap(const LevelPlayed& played) const
{
    // A level at the front that was not won is offered again; one behind it leads on to the level chosen after it.
    const LevelProxy farthest = MainProgressionManager::Instance()->GetFarthestUnlockedLevelProxy();
    // Played level 12 with the farthest at 12 is at the front, so the map shows 12 without
    // progress. With the farthest at 13 it lies behind, so the map shows played.nextLevel, with
    // progress if this was the first completion.
    const bool isAtTheFront = levelToPlay.Index() >= farthest.Index();
    const LevelProxy shown = isAtTheFront ? farthest : played.nextLevel;
    const bool didProgress = !isAtTheFront && played.session->FirstTimeCompleted();
    const map::MapViewInitData arrival{shown, shown, LEVEL_TYPE_NORMAL, didProgress};
    ui::UIViewManager::Instance()->FadeAndSwitchView<map::MainMapView>({Any(arrival)});
}

} // namespace fizzmere::level

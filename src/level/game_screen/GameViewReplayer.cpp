/*
 * Plays a recorded list of clicks back on a game screen, with a finger that travels to each cell
 * before it is hit. Start launches Play on the replayer's fiber; Play rebuilds the level from the
 * seed, starts it in replay mode, and lets the tutorial and boosters finish before the first
 * click. Hits go straight to the simulation, so each step first waits until the board is at rest.
 * ValidateClicks works apart from this and compares a session's clicks with a record.
 */
#include "level/game_screen/GameViewReplayer.h"

#include "board/rules/LevelSimulation.h"
#include "board/session/LevelSession.h"
#include "board_view/effects/EffectNames.h"
#include "board_view/effects/EffectPool.h"
#include "board_view/effects/ReplayFingerEffect.h"
#include "board_view/systems/CameraSystem.h"
#include "core/math/Scalar.h"
#include "engine/animation/AnimationCurve.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/game_screen/GameView.h"
#include "level/game_screen/GameViewUI.h"

namespace fizzmere::level {

using board::LevelSessionClicks;
using board_view::ReplayFingerEffect;

namespace {

constexpr int FramesBeforeFirstClick = 10;
// A click without a booster takes at least 0.4 + 0.3 + 0.35 + 1 = 2.05 seconds, plus the time the
// board is moving.
constexpr float FingerMoveDuration = 0.4f;
constexpr float PauseBeforeTap = 0.3f;
constexpr float TapDuration = 0.35f;
constexpr float PauseAfterClick = 1;

/// The finger is drawn this far in front of the board.
constexpr float FingerDepth = 100;

// Takes its handle by value, because a coroutine keeps its parameters across yields, whereas a
// reference could outlive its target.
Routine WhileBoosterRuns(Weak<GameViewUI> ui)
{
    while (ui->IsBoosterRunning())
        co_yield NextFrame;
}

Routine WhileBoardMoves(Ref<board::LevelSimulation> simulation)
{
    while (simulation->IsRunning())
        co_yield NextFrame;
}

} // namespace

GameViewReplayer::GameViewReplayer() : logicFiber(New<Fiber>()) {}

void GameViewReplayer::Start(Weak<GameView> screen, int levelSeed, LevelSessionClicks record)
{
    camera = screen->Simulation()->GetWorld().GetSystem<board_view::CameraSystem>();
    logicFiber->Start(Play(std::move(screen), levelSeed, std::move(record)));
}

bool GameViewReplayer::IsPlaying() const
{
    return !logicFiber->IsTerminated();
}

Vector3 GameViewReplayer::MousePositionFromBoardPosition(board::Point cell) const
{
    // Cell (3, 2) becomes (3 * SCALE, 2 * SCALE) in the board root's space, and then a world
    // position.
    return camera->RootToWorld(Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y)) *
                               board_view::CameraSystem::SCALE);
}

bool GameViewReplayer::ValidateClicks(const board::LevelSession& session, const LevelSessionClicks& record)
{
    const auto& played = session.Stats().clicks.clicks;
    // The played clicks must be a beginning of the record: 3 matching clicks out of 5 pass, as do
    // none at all, but a sixth fails. Only locations are compared, not boosters.
    if (played.size() > record.clicks.size())
        return false;
    for (std::size_t i = 0; i < played.size(); ++i)
        if (played[i].location != record.clicks[i].location)
            return false;
    return true;
}

Routine GameViewReplayer::Play(Weak<GameView> screen, int levelSeed, LevelSessionClicks record)
{
    // Shared with the spawned effect: Play steers the finger by writing to this object.
    const auto finger = New<ReplayFingerEffect::Parameters>();
    const Weak<board_view::SpawnedEffect> effect = board_view::EffectPool::Instance()->SpawnEffect(
        board_view::EffectNames::ReplayFingerEffect, Vector3(0), screen->Owner()->Layer(), {Any(finger)});
    if (effect)
        effect->Owner()->SetPosition(effect->Owner()->Position() - Vector3(0, 0, FingerDepth));
    // Hides the finger also when the fiber is ended halfway. The captured Ref keeps the parameters
    // alive until then.
    co_yield Fiber::OnExit{[finger] { finger->enabled = false; }};

    screen->RebuildLevel(false, levelSeed);
    // Set between rebuilding and starting, so that the level starts with the recorded boosters. An
    // empty record leaves the session's own choice in place.
    if (!record.pregameBoosters.empty())
        screen->Session()->startingBoosters = record.pregameBoosters;
    screen->StartLevel(true, false);
    screen->EnableReplayMode();
    co_yield FiberHelper::WaitForFrames(FramesBeforeFirstClick);

    const Weak<GameViewUI> ui = screen->UI();
    const Ref<board::LevelSimulation> simulation = screen->Simulation();
    while (ui->IsTutorialRunning())
        co_yield NextFrame;
    co_yield WhileBoosterRuns(ui);
    if (record.freebieReceived)
    {
        ui->StartFreebieBooster();
        co_yield WhileBoosterRuns(ui);
    }

    for (const LevelSessionClicks::ClickInfo& click : record.clicks)
    {
        co_yield WhileBoardMoves(simulation);
        // Each movement starts where the previous one ended.
        const Vector3 from = finger->position;
        const Vector3 to = MousePositionFromBoardPosition(click.location);
        co_yield FiberAnimation::Animate(FingerMoveDuration, AnimationCurve::EaseInOut(0, 0, 1, 1),
                                         [finger, from, to](float t) { finger->position = Lerp(from, to, t); });
        co_yield FiberHelper::Wait(PauseBeforeTap);
        // Checked again, since the board may have begun to move during the finger's travel and the
        // pause.
        co_yield WhileBoardMoves(simulation);
        finger->Click();
        co_yield FiberHelper::Wait(TapDuration);
        co_yield WhileBoardMoves(simulation);

        if (const auto booster = click.Booster(); booster.value.empty())
            simulation->Hit(click.location);
        else
        {
            ui->StartBooster(booster);
            // The hit picks the booster's target, so it has to wait for the selection phase.
            while (!ui->IsBoosterSelectionPhaseActive())
                co_yield NextFrame;
            co_yield WhileBoardMoves(simulation);
            simulation->Hit(click.location);
            // The next click must not begin while this booster is still at work.
            co_yield WhileBoosterRuns(ui);
        }
        co_yield FiberHelper::Wait(PauseAfterClick);
    }
    finger->enabled = false;
}

} // namespace fizzmere::level

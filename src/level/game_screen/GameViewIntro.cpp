/*
 * Plays the opening of a level as a single fiber that the caller advances by hand. Initialize
 * creates the fiber and has to come before Step, which then drives Logic and, through it, the
 * camera flight, the characters' reactions and the board's entrance side by side. The flight and
 * the waits read the same scaled frame time, so one multiplier speeds them up together. The
 * routines record the framings and the board's scale before changing them, and Finish uses these
 * records to jump to the last picture.
 */
#include "level/game_screen/GameViewIntro.h"

#include "board_view/goals/CollectGoalCharacter.h"
#include "board_view/goals/CollectGoalCreator.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/game_screen/GameViewUI.h"
#include "ui/widgets/UIWidget.h"

#include <algorithm>

namespace fizzmere::level {

using board_view::CollectGoalCharacter;

namespace {

constexpr float TopSpeed = 8;
constexpr float SecondsToTopSpeed = 0.35f;

} // namespace

GameViewIntro::Framing GameViewIntro::Framing::Of(const Camera& camera)
{
    return {Vector2(camera.Owner()->Position()), camera.orthographicSize};
}

void GameViewIntro::Describe(TypeBuilder<GameViewIntro>& type)
{
    type.Name("GameViewIntro")
        .Base<Component>()
        .Field("goals", &GameViewIntro::goals)
        .Field("gameBoard", &GameViewIntro::gameBoard)
        .Field("zoomedCamera", &GameViewIntro::zoomedCamera)
        .Field("cameraCurve", &GameViewIntro::cameraCurve)
        .Field("boardScaleCurve", &GameViewIntro::boardScaleCurve)
        .Field("delayBeforeCharacterAnimations", &GameViewIntro::delayBeforeCharacterAnimations)
        .Field("delayBeforeProtagonistsAnimations", &GameViewIntro::delayBeforeProtagonistsAnimations)
        .Field("uiFadeInCurve", &GameViewIntro::uiFadeInCurve);
}

void GameViewIntro::Initialize(Weak<Camera> camera, Weak<GameViewUI> hud)
{
    viewCamera = std::move(camera);
    ui = std::move(hud);
    deltaTimeMultiplier = 1;
    fiber = New<Fiber>(Logic(), FiberBucket::Manual);
}

bool GameViewIntro::Step()
{
    // Stepped before the intro itself, so that this frame already uses the new multiplier.
    if (fastforwardFiber)
        fastforwardFiber->Step();
    return fiber->Step();
}

bool GameViewIntro::IsRunning() const
{
    return fiber && !fiber->IsTerminated();
}

void GameViewIntro::Fastforward()
{
    // The ramp is made once; further calls neither restart it nor slow the intro down again.
    if (fastforwardFiber)
        return;
    // A t of 0.5 gives a multiplier of 4.5. The clamp keeps it between 1 and TopSpeed.
    const auto speedUp = [this](float t) { deltaTimeMultiplier = glm::mix(1.0f, TopSpeed, std::clamp(t, 0.0f, 1.0f)); };
    fastforwardFiber = New<Fiber>(FiberAnimation::Animate(SecondsToTopSpeed, speedUp), FiberBucket::Manual);
}

void GameViewIntro::Finish()
{
    // Before the camera routine has recorded its framings, MoveCamera would read empty optionals.
    // Checking one is enough, as both are set without a yield in between.
    if (!IsRunning() || !normalFraming)
        return;
    Terminate();
    MoveCamera(1);
    ShowGoals();
    gameBoard->SetActive(true);
    // While the board grows, its current scale is only part of the way, so the recorded one is
    // used. With nothing recorded, the intro has not touched the scale yet.
    gameBoard->SetLocalScale(boardScale.value_or(gameBoard->LocalScale()));
    ui->ShowAtOnce();
}

void GameViewIntro::Terminate()
{
    Fiber::TerminateIfAble(fiber);
}

void GameViewIntro::ShowGoals() const
{
    for (const Weak<CollectGoalCharacter>& character : goals->Characters())
        character->SetGoalsVisible(true);
}

float GameViewIntro::DeltaTime() const
{
    return Time::DeltaTime() * deltaTimeMultiplier;
}

void GameViewIntro::MoveCamera(float progress) const
{
    const Weak<SceneObject>& object = viewCamera->Owner();
    // Progress 0 is the close-up and 1 the normal view; the camera keeps its own z.
    object->SetPosition({glm::mix(closeUp->position, normalFraming->position, progress), object->Position().z});
    viewCamera->orthographicSize = glm::mix(closeUp->size, normalFraming->size, progress);
}

Routine GameViewIntro::Logic()
{
    co_yield Fiber::OnExit{[] { Time::SetScale(1); }};
    ui->Owner()->SetActive(false);
    gameBoard->SetActive(false);
    co_yield FiberHelper::RunParallel(PlayCameraAnimation(), PlayReactionAnimations(), BringInBoard());
}

Routine GameViewIntro::Wait(float seconds)
{
    // Zero or less returns without spending a frame. With 0.1 seconds and frames of 0.04, it
    // yields three times.
    while (seconds > 0)
    {
        seconds -= DeltaTime();
        co_yield NextFrame;
    }
}

Routine GameViewIntro::PlayCameraAnimation()
{
    // Must be read before the first MoveCamera, which overwrites the camera's position and size.
    normalFraming = Framing::Of(*viewCamera);
    closeUp = Framing::Of(*zoomedCamera);
    const float duration = cameraCurve.Duration();
    for (float timer = 0; timer <= duration;)
    {
        MoveCamera(cameraCurve.Evaluate(timer));
        timer += DeltaTime();
        co_yield NextFrame;
    }
    // The loop seldom lands on the end: with a duration of 1 and steps of 0.3 it draws 0, 0.3, 0.6
    // and 0.9, then leaves at 1.2.
    MoveCamera(cameraCurve.Evaluate(duration));
}

Routine GameViewIntro::PlayReactionAnimations()
{
    if (goals->Characters().size() == 1 || !goals->HasAntagonist())
        co_return;

    // A copy, so that sorting the antagonist to the front leaves the order in goals alone.
    std::vector<Weak<CollectGoalCharacter>> cast = goals->Characters();
    std::ranges::stable_partition(cast, &CollectGoalCharacter::IsAntagonist);

    co_yield Wait(delayBeforeCharacterAnimations);
    cast.front()->PlayReactionAnimation();
    co_yield Wait(delayBeforeProtagonistsAnimations);
    for (std::size_t i = 1; i < cast.size(); ++i)
        cast[i]->PlayReactionAnimation();
}

Routine GameViewIntro::BringInBoard()
{
    // The board's pictures are filled while the camera flies in, so that the frame that brings the board in need not
    // fill them; any that change meanwhile are filled again then.
    ui::UIWidget::UpdateGeometryAhead(*gameBoard);
    // Starts the board late enough to finish with the camera: for curves of 3 and 0.5 seconds it
    // waits 2.5. A board curve longer than the camera's starts at once.
    co_yield Wait(cameraCurve.Duration() - boardScaleCurve.Duration());
    ShowGoals();
    gameBoard->SetActive(true);
    boardScale = gameBoard->LocalScale();
    co_yield FiberHelper::RunParallel(
        FiberAnimation::ScaleTransform(gameBoard, Vector3(0), *boardScale, boardScaleCurve, 0),
        ui->AnimateIn(uiFadeInCurve));
}

} // namespace fizzmere::level

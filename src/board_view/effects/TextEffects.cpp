/*
 * Shows text over the board: an effect fills its labels from the parameters, if it uses them, and
 * then plays curves for scale, movement and alpha until they have run out. Three of the effects
 * combine shared steps that run in parallel, while the drifting points advance two clocks by hand
 * in a single loop. Text that comes from a parameter is set before the first wait, so the
 * animation does not start on an old text.
 */
#include "board_view/effects/TextEffects.h"

#include "board_view/effects/EffectSteps.h"
#include "core/types/TypeBuilder.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/text/UILabel.h"

namespace fizzmere::board_view {

using namespace EffectSteps;

void GameMessageEffect::Describe(TypeBuilder<GameMessageEffect>& type)
{
    type.Name("GameMessageEffect")
        .Base<SpawnedEffect>()
        .Field("animatedRoot", &GameMessageEffect::animatedRoot)
        .Field("curve", &GameMessageEffect::curve)
        .Field("fade", &GameMessageEffect::fade)
        .Field("labels", &GameMessageEffect::labels)
        .Field("shadow", &GameMessageEffect::shadow)
        .Field("particles", &GameMessageEffect::particles)
        .Field("randomRotation", &GameMessageEffect::randomRotation);
}

Routine GameMessageEffect::AnimationLogic(EffectParameters parameters)
{
    // The shadow and the labels go into one list, so that a single Fade moves them all along the
    // same curve.
    std::vector<Weak<ui::UIWidget>> fading{shadow};
    for (const Weak<ui::UILabel>& label : labels)
    {
        label->SetText(At(parameters, 0).ToString());
        fading.emplace_back(label);
    }
    // Tilts the message by up to 10 degrees to either side. Without the flag the object keeps
    // whatever rotation it has.
    if (randomRotation)
        animatedRoot->SetLocalEulerAngles({0, 0, Random::Range(-10, 10)});
    if (particles)
        particles->Play();

    co_yield FiberHelper::RunParallel(PopIn(animatedRoot, curve), Fade(std::move(fading), fade));
    // The emitter runs for as long as the pop and the fade together, and is stopped only after
    // both.
    if (particles)
        particles->Stop();
}

void DriftingPointsEffect::Describe(TypeBuilder<DriftingPointsEffect>& type)
{
    type.Name("DriftingPointsEffect")
        .Base<SpawnedEffect>()
        .Field("curve", &DriftingPointsEffect::curve)
        .Field("fade", &DriftingPointsEffect::fade)
        .Field("label", &DriftingPointsEffect::label)
        .Field("duration", &DriftingPointsEffect::duration)
        .Field("animatingPivot", &DriftingPointsEffect::animatingPivot);
}

// Can run twice for one showing, since AnimationLogic calls it again. That is harmless, as it only
// sets the same text once more.
void DriftingPointsEffect::Prepare(const EffectParameters& parameters)
{
    label->SetText(At(parameters, 0).ToString());
}

Routine DriftingPointsEffect::AnimationLogic(EffectParameters parameters)
{
    // Started by a group, it has not been prepared.
    Prepare(parameters);
    // The drift and the fade, stepped as Drift and Fade would step them side by side, on this routine's fiber alone:
    // every hit shows points, and a fiber for each half of each would cost more than the animation.
    const Weak<SceneObject> pivot = animatingPivot;
    const Weak<ui::UIWidget> fading = label;
    CurveClock drift(curve, duration);
    CurveClock alpha(fade, duration);
    for (bool finished = false; !finished;)
    {
        finished = true;
        float value = 0;
        if (!drift.IsDone())
        {
            finished = !drift.Step(value) && finished;
            // Both references are checked on every pass, because the objects may go away while the
            // routine waits. The unclamped lerp lets the curve give a distance: a value of 30 puts
            // the pivot at y 30, where a clamped one would stop at 1.
            if (pivot)
                pivot->SetLocalPosition(FiberAnimation::LerpNoClamp({}, {0, 1, 0}, value));
        }
        if (!alpha.IsDone())
        {
            // Step stands before `finished` on purpose. The other way round, a drift that is still
            // running would skip the call, and the fade would stand still until the drift was
            // over.
            finished = !alpha.Step(value) && finished;
            if (fading)
                fading->SetAlpha(value);
        }
        // Also reached after the last step, so the final position and alpha last for a frame
        // before the routine ends.
        co_yield NextFrame;
    }
}

void HotStreakEffect::Describe(TypeBuilder<HotStreakEffect>& type)
{
    type.Name("HotStreakEffect")
        .Base<SpawnedEffect>()
        .Field("label", &HotStreakEffect::label)
        .Field("scale", &HotStreakEffect::scale)
        .Field("drift", &HotStreakEffect::drift)
        .Field("fade", &HotStreakEffect::fade);
}

Routine HotStreakEffect::AnimationLogic(EffectParameters)
{
    // Has no co_yield of its own: the label is looked up during the call, and the caller gets the
    // combined routine itself.
    return FiberHelper::RunParallel(PopIn(label->Owner(), scale), Drift(label->Owner(), drift), Fade({label}, fade));
}

void SummaryPointsEffect::Describe(TypeBuilder<SummaryPointsEffect>& type)
{
    type.Name("SummaryPointsEffect")
        .Base<SpawnedEffect>()
        .Field("scale", &SummaryPointsEffect::scale)
        .Field("drift", &SummaryPointsEffect::drift)
        .Field("fade", &SummaryPointsEffect::fade)
        .Field("label", &SummaryPointsEffect::label)
        .Field("text", &SummaryPointsEffect::text);
}

Routine SummaryPointsEffect::AnimationLogic(EffectParameters parameters)
{
    label->SetText(At(parameters, 0).ToString());
    // The caption is parameter 2; parameter 1 is not read here.
    text->SetText(At(parameters, 2).ToString());
    co_yield FiberHelper::RunParallel(PopIn(label->Owner(), scale), Drift(label->Owner(), drift),
                                      Fade({label, text}, fade));
    co_yield NextFrame;
}

} // namespace fizzmere::board_view

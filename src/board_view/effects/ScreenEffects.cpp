/*
 * Plays the effects that fill the screen: a flying companion, a curtain of leaves, a vignette and
 * a splash. The first three are pooled effects whose routines set skeleton animations, transforms
 * or alpha. The splash only hands back a routine for its owner to run. The leaves can be held open
 * by their spawner through a shared parameter object, so their length is not fixed.
 */
#include "board_view/effects/ScreenEffects.h"

#include "board_view/animation/SpineExtensions.h"
#include "board_view/effects/EffectSteps.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/widgets/UIWidget.h"

namespace fizzmere::board_view {
namespace {

constexpr const char* AnimationName = "animation";
constexpr float AnimationFramesPerSecond = 30;
// About 0.58, the alpha at which the curve's value is 1.
constexpr float VignetteAlpha = 149.0f / 255;

} // namespace

void CompanionFlyOut::Describe(TypeBuilder<CompanionFlyOut>& type)
{
    type.Name("CompanionFlyOut")
        .Base<SpawnedEffect>()
        .Field("spine", &CompanionFlyOut::spine)
        .Field("duration", &CompanionFlyOut::duration)
        .Field("travelCurve", &CompanionFlyOut::travelCurve)
        .Field("scaleCurve", &CompanionFlyOut::scaleCurve)
        .Field("victoryCompanion", &CompanionFlyOut::victoryCompanion)
        .Field("startPosition", &CompanionFlyOut::startPosition)
        .Field("endPosition", &CompanionFlyOut::endPosition)
        .Field("companionScale", &CompanionFlyOut::companionScale);
}

Routine CompanionFlyOut::AnimationLogic(EffectParameters)
{
    SpineExtensions::PlayAnimation(*spine, 0, AnimationName, false, true);
    // The move and the growth share one duration, which also sets the length of the effect: the
    // skeleton's animation is started but not waited for. Both ends of the flight are local
    // positions, so they must be given in the space of the companion's parent.
    co_yield FiberHelper::RunParallel(
        FiberAnimation::MoveLocalTransform(victoryCompanion, startPosition->LocalPosition(),
                                           endPosition->LocalPosition(), travelCurve, duration),
        FiberAnimation::ScaleTransform(victoryCompanion, Vector3(0), Vector3(companionScale), scaleCurve, duration));
}

void LeavesEffect::Describe(TypeBuilder<LeavesEffect>& type)
{
    type.Name("LeavesEffect")
        .Base<SpawnedEffect>()
        .Field("spine", &LeavesEffect::spine)
        .Field("scaler", &LeavesEffect::scaler);
}

Routine LeavesEffect::AnimationLogic(EffectParameters parameters)
{
    // Shared with the spawner, not copied, so that clearing `wait` is seen here.
    const auto release = At(parameters, 0).Get<Ref<Parameters>>();
    FitScreen();
    co_yield PlayFrames(0, 23);
    // If `wait` was cleared during the opening, the closing follows without a hold.
    while (release->wait)
        co_yield NextFrame;
    co_yield PlayFrames(38, 62);
}

Routine LeavesEffect::PlayFrames(float first, float last)
{
    // Frames become seconds at 30 a second, and the span plays at its natural speed: frames 0 to
    // 23 take about 0.77 seconds, 38 to 62 take 0.8.
    co_yield SpineExtensions::PlayTimeline(spine, AnimationName, first / AnimationFramesPerSecond,
                                           last / AnimationFramesPerSecond, (last - first) / AnimationFramesPerSecond);
    spine->Tracks().Clear(0);
}

void LeavesEffect::FitScreen() const
{
    // Update calls this every frame, so the curtain follows a turn of the screen. A square screen
    // counts as upright and gets 1.
    scaler->SetLocalScale(Vector3(Screen::Width() > Screen::Height() ? 2 : 1));
}

void VignetteEffect::Describe(TypeBuilder<VignetteEffect>& type)
{
    type.Name("VignetteEffect")
        .Base<SpawnedEffect>()
        .Field("vignette", &VignetteEffect::vignette)
        .Field("alphaCurve", &VignetteEffect::alphaCurve);
}

Routine VignetteEffect::AnimationLogic(EffectParameters parameters)
{
    // Without a parameter the duration is 0. The value scales the full alpha, so 0.5 gives about
    // 0.29.
    co_yield FiberAnimation::Animate(parameters.empty() ? 0 : parameters[0].Get<float>(), alphaCurve,
                                     [this](float value) { vignette->SetAlpha(Lerp(0, VignetteAlpha, value)); });
}

void SplashEffect::Describe(TypeBuilder<SplashEffect>& type)
{
    type.Name("SplashEffect").Base<AnimatingEffect>().Field("scaleCurve", &SplashEffect::scaleCurve);
}

Routine SplashEffect::Animate()
{
    return EffectSteps::PopIn(Owner(), scaleCurve);
}

} // namespace fizzmere::board_view

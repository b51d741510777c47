/*
 * Runs the stage shown after a won level, from its hidden start to the button press that ends it.
 * Initialize poses and hides it, LateUpdate spends the frames after the level's completion on
 * drawing label glyphs, and Logic then brings the stage in and plays stars and score. The buttons
 * and Logic meet only in the quit flag, which Logic polls. Nothing sets that flag back, so an
 * instance serves one run, and Initialize has to come first because the rest reads the parameters
 * it stores.
 */
#include "level/game_screen/GameViewResult.h"

#include "board/session/LevelSession.h"
#include "board_view/animation/SpineExtensions.h"
#include "board_view/audio/SingingBand.h"
#include "board_view/audio/SoundReference.h"
#include "core/math/Scalar.h"
#include "core/types/TypeRegistry.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "game/boot/RequestControl.h"
#include "level/game_screen/AnimatingStars.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/layouts/UIFlowLayout.h"

namespace fizzmere::level {

using namespace board_view;
using game::RequestControl;

namespace {

/// Between the completion and the stage there are about 25 frames while the top of the screen slides out; the two
/// labels that it shows have about 20 characters, and each new glyph with its outline takes about 0.03 ms to draw.
constexpr std::size_t CharactersDrawnAheadAFrame = 2;

// Indices of the singers to silence: three for one star, two for two stars and none for any other
// count, so a better result has a fuller band.
std::vector<int> DisabledSingers(int stars)
{
    if (stars == 1)
        return {0, 1, 3};
    if (stars == 2)
        return {0, 3};
    return {};
}

} // namespace

void GameViewResult::RegisterTypes(TypeModule& module)
{
    using Self = GameViewResult;
    module.Add<AnimationData>("GameViewResult.AnimationData")
        .Field("animation", &AnimationData::animation)
        .Field("dogAnimation", &AnimationData::dogAnimation)
        .Field("delayBeforeAnimatingStars", &AnimationData::delayBeforeAnimatingStars)
        .Field("sound", &AnimationData::sound);
    // The three click handlers are private and the class never calls them itself; registering them
    // by name is what makes them reachable.
    module.Add<Self>("GameViewResult")
        .Base<Component>()
        .Field("flyIntoAirAnimation", &Self::flyIntoAirAnimation)
        .Field("cameraRefTransform", &Self::cameraRefTransform)
        .Field("animatingStars", &Self::animatingStars)
        .Field("singingBand", &Self::singingBand)
        .Field("buttonMap", &Self::buttonMap)
        .Field("buttonRetry", &Self::buttonRetry)
        .Field("buttonFlowLayout", &Self::buttonFlowLayout)
        .Field("dog", &Self::dog)
        .Field("dogStartAnimationTime", &Self::dogStartAnimationTime)
        .Field("scoreLabels", &Self::scoreLabels)
        .Field("scoreAnimationDuration", &Self::scoreAnimationDuration)
        .Field("scoreAnimationCurve", &Self::scoreAnimationCurve)
        .Field("scoreScalePivot", &Self::scoreScalePivot)
        .Field("scoreScaleCurve", &Self::scoreScaleCurve)
        .Field("animations", &Self::animations)
        .Field("dogPivot", &Self::dogPivot)
        .Method("DismissClicked", &Self::DismissClicked)
        .Method("RetryButtonClicked", &Self::RetryButtonClicked)
        .Method("NextButtonClicked", &Self::NextButtonClicked);
}

void GameViewResult::Initialize(Weak<Camera> viewCamera, Ref<GameViewParameters> parameters)
{
    camera = std::move(viewCamera);
    gameViewParameters = std::move(parameters);
    ApplyFirstFrameOfAnimation();
    animatingStars->Initialize(gameViewParameters->session->IsHard());
    Band()->ConfigureSingers(true);
    Band()->SetMultiTrack(MultiTrackDatabase::Instance()->GetRandomVictorySong());
    // Without an offset LateUpdate leaves the camera alone until Logic has measured one.
    cameraRefOffset.reset();
    SetScoreText("");
    dogPivot->SetActive(false);
    // The pivot has just been switched off, so its labels are found only because inactive ones are
    // included.
    labelsToDrawAhead = dogPivot->GetComponentsInChildren<ui::UILabel>(Inactive::Include);
    labelDrawingAhead = charactersDrawnAhead = 0;
    hasSeenCompletion = isShown = false;
}

Routine GameViewResult::Logic(std::function<void(const board::LevelSession&)> completed)
{
    // Lets requests through while the stage runs. The exit handler that reverts this is set up
    // before the first wait, and both add to the flag instead of overwriting it.
    RequestControl::IsRequestsBlocked += false;
    co_yield Fiber::OnExit{[] { RequestControl::IsRequestsBlocked += true; }};

    const Ref<board::LevelSession> session = gameViewParameters->session;
    const int stars = session->StarsAchieved();
    // A hard level moves one entry up and the clamp keeps the index in the list. With three
    // entries, two stars on a hard level give 2 - 1 + 1 = 2, and three stars give 3, cut back to
    // 2. The entry is a copy that lasts through the waits below.
    const AnimationData entry =
        At(animations, Clamp(stars - 1 + (session->IsHard() ? 1 : 0), 0, static_cast<int>(animations.size()) - 1));

    isShown = true;
    dogPivot->SetActive(true);
    ApplyFirstFrameOfAnimation();
    // Measured after the first frame has been applied, so that the camera starts from where it
    // already is. An offset taken before the pose would make it jump on the next LateUpdate.
    cameraRefOffset = cameraRefTransform->InverseTransformPoint(camera->Owner()->Position());
    buttonMap->SetActive(!session->FirstTimeCompleted());
    buttonRetry->SetActive(!session->FirstTimeCompleted());
    // Comes after both buttons are switched, so that the row is laid out for those that show.
    buttonFlowLayout->Layout();
    SpineExtensions::PlayAnimation(*dog, 0, entry.dogAnimation, true)->time = dogStartAnimationTime;
    co_yield FiberHelper::WaitForFrames(4);

    Band()->DisableSingers(DisabledSingers(stars));
    flyIntoAirAnimation->Play(entry.animation);
    entry.sound->Play();
    // A button press cuts the stars and the score short, but the callback below still runs.
    co_yield FiberHelper::RunWhile(
        FiberHelper::RunDelayed(
            entry.delayBeforeAnimatingStars,
            FiberHelper::RunParallel(animatingStars->AnimateStars(stars), AnimateScoreLabel(session->Points()))),
        [this] { return !quit; });

    if (completed)
        completed(*session);
    // After an early press the band stays silent, and the loop below ends at once.
    if (!quit)
        Band()->StartSinging(false);
    while (!quit)
        co_yield NextFrame;
}

// Creates the band on first use, which is in Initialize, and hands out the same instance
// afterwards.
Weak<SingingBand> GameViewResult::Band() const
{
    if (!singingBand->GetInstance())
        singingBand->CreateInstance();
    return singingBand->GetInstance<SingingBand>();
}

void GameViewResult::LateUpdate()
{
    DrawAheadWhileCompleting();
    if (!cameraRefOffset || !camera)
        return;
    SceneObject& eye = *camera->Owner();
    // Only x and y follow; the camera keeps its own depth. With an offset of (0, 2) and an
    // unrotated, unscaled reference at (5, 10), the camera goes to (5, 12).
    eye.SetPosition({Vector2(cameraRefTransform->TransformPoint(*cameraRefOffset)), eye.Position().z});
}

/// The frame that completes the level saves the player's state, and is heavy enough without: drawing starts in the
/// next.
void GameViewResult::DrawAheadWhileCompleting()
{
    if (isShown || labelDrawingAhead >= labelsToDrawAhead.size() || !gameViewParameters ||
        !gameViewParameters->showLevelResult ||
        gameViewParameters->session->State() != board::LevelSession::SessionState::Completed)
        return;
    if (!std::exchange(hasSeenCompletion, true))
        return;
    // With labels of 3 and 5 characters and a share of 2, the first frame draws 2 of the first
    // label. The second frame draws its last one and 1 of the next label, and two more frames
    // finish that one.
    for (std::size_t share = CharactersDrawnAheadAFrame; share > 0 && labelDrawingAhead < labelsToDrawAhead.size();)
    {
        const Weak<ui::UILabel>& label = labelsToDrawAhead[labelDrawingAhead];
        const std::size_t upTo = charactersDrawnAhead + share;
        const std::size_t length = label ? label->DrawAheadOfFirstPrint(upTo) : 0;
        if (length > upTo)
        {
            charactersDrawnAhead = upTo;
            return;
        }
        // A label without text takes nothing of the frame's share.
        share -= length > charactersDrawnAhead ? length - charactersDrawnAhead : 0;
        ++labelDrawingAhead;
        charactersDrawnAhead = 0;
    }
}

void GameViewResult::QuitClicked(PostLevelAction action)
{
    // The action is stored before the flag that lets Logic end, and hiding the buttons keeps a
    // second click from replacing it.
    gameViewParameters->postLevelAction = action;
    quit = true;
    buttonFlowLayout->Owner()->SetActive(false);
}

void GameViewResult::ApplyFirstFrameOfAnimation()
{
    // Plays only to sample the pose near the clip's start, then stops, so the clip isn't left
    // running.
    flyIntoAirAnimation->Play();
    flyIntoAirAnimation->SetClipTime(0.01f);
    flyIntoAirAnimation->Sample();
    flyIntoAirAnimation->Stop();
}

void GameViewResult::SetScoreText(const std::string& text)
{
    for (const Weak<ui::UILabel>& label : scoreLabels)
        label->SetText(text);
}

Routine GameViewResult::AnimateScoreLabel(int points)
{
    // Half of 1200 points shows as 600. The product is taken in double because a float can't hold
    // every whole number above 16,777,216. The scaling of the pivot starts when the count is over.
    co_yield FiberAnimation::Animate(scoreAnimationDuration, scoreAnimationCurve, [=, this](float share) {
        SetScoreText(std::to_string(RoundToInt(static_cast<double>(points) * share)));
    });
    co_yield FiberAnimation::ScaleTransform(scoreScalePivot, Vector3(0), Vector3(1), scoreScaleCurve, 0);
}

} // namespace fizzmere::level

/*
 * Runs the story's opening scene in two cooperating parts. The view handles the buttons, the login
 * and the backdrop camera, while MainState plays the logo, the digging dog, the level and the
 * closing clip in one long coroutine. Taps reach that coroutine through a dismiss flag it polls
 * and a playClicked callback it installs when Play becomes usable. Enter has to run before Logic,
 * because it finds and disables the map camera that the ending switches on again. The result
 * leaves through the parameters' done callback: true after a login that skips the story, false
 * once the map is revealed.
 */
#include "meta/story/StoryIntroView.h"

#include "accounts/account/IAccount.h"
#include "accounts/authentication_views/AuthenticationControllers.h"
#include "board/rules/InputArea.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/Colorable.h"
#include "board_view/animation/SpineExtensions.h"
#include "board_view/audio/AudioManager.h"
#include "board_view/audio/SoundReference.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "board_view/goals/CollectGoalCreator.h"
#include "board_view/goals/CollectGoalIntoBowl.h"
#include "core/types/TypeBuilder.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/data/MainProgressionManager.h"
#include "level/game_screen/GameView.h"
#include "level/game_screen/GameViewIntro.h"
#include "map/MainMapView.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIWidget.h"

namespace fizzmere::meta {

using namespace board_view;
namespace Spine = board_view::SpineExtensions;

namespace {

constexpr float DogTimelineEnd = 3.9666667f;
constexpr float LogoWait = 4.4666667f;
constexpr float PauseAfterBoardGrows = 0.25f;
constexpr float PauseAfterPostGamePlay = 0.1f;
// Small but not zero: a board of scale 1 grows from 0.001 and later shrinks back to 0.001 before
// it is deactivated.
constexpr float TinyScale = 0.001f;
// Index into characterLocations, which therefore needs at least two entries; at() throws
// otherwise.
constexpr int StandPosition = 1;
// Parking place for the yellow character during the single frame in which its idle animation gets
// going.
const Vector3 FarAway(-10000, 0, 0);

// Only the first goal decides. A character without goals, or with an invalid goal type, counts as
// not yellow, and validity is tested before the entity is dereferenced.
bool IsYellow(const CollectGoalCharacter& character)
{
    if (character.Goals().empty())
        return false;
    const board::EntityType& type = character.Goals().front()->goalType;
    return type.IsValid() && board::ColorOf(*type.GetEntity()) == board::Colorable::ColorType::Yellow;
}

} // namespace

void StoryIntroView::Describe(TypeBuilder<StoryIntroView>& type)
{
    type.Name("StoryIntroView")
        .Base<UIView>()
        .Field("devButton", &StoryIntroView::devButton)
        .Field("logInButtonPivot", &StoryIntroView::logInButtonPivot)
        .Field("environmentCamera", &StoryIntroView::environmentCamera)
        .Field("environment", &StoryIntroView::environment)
        .Field("dismissButton", &StoryIntroView::dismissButton)
        .Method("PlayClicked", &StoryIntroView::PlayClicked)
        .Method("DismissClicked", &StoryIntroView::DismissClicked)
        .Method("ButtonSocialLoginClicked", &StoryIntroView::ButtonSocialLoginClicked)
        .Method("CloseView", &StoryIntroView::CloseView);
}

// Expects the parameters as the first show argument. The click state is reset here so that nothing
// from an earlier showing carries over.
void StoryIntroView::ViewLoad(const ui::ViewParameters&)
{
    parameters = Parameter(0).Get<Ref<StoryIntroViewParameters>>();
    devButton->SetActive(false);
    logInButtonPivot->SetActive(!foundation::ManagerRepository::Get<accounts::IAccount>()->IsUserLoggedIn());
    dismissClicked = false;
    playClicked = nullptr;
}

void StoryIntroView::ViewDidAppear()
{
    for (const Weak<SceneObject>& object : environment)
        object->SetLayerRecursively(ENVIRONMENT_LAYER);
    // The environment camera draws nothing but this layer, so a backdrop object left out of the
    // environment list would not be seen by it.
    environmentCamera->cullingMask = MaskOfLayer(ENVIRONMENT_LAYER);
}

void StoryIntroView::LateUpdate()
{
    // The backdrop is framed as the rest of the scene is, whatever the screen's shape.
    const Weak<Camera> viewCamera = ViewCamera();
    if (!viewCamera || !environmentCamera)
        return;
    environmentCamera->orthographicSize = viewCamera->orthographicSize;
    environmentCamera->nearClipPlane = viewCamera->nearClipPlane;
    environmentCamera->farClipPlane = viewCamera->farClipPlane;
    environmentCamera->Owner()->SetPosition(viewCamera->Owner()->Position());
}

// Taps are ignored until DogDigging installs the callback, so Play cannot start the level while
// the panel is still moving in.
void StoryIntroView::PlayClicked()
{
    if (playClicked)
        playClicked();
}

// Only records the tap; DogDigging polls the flag and cuts its logo wait short. Hiding the button
// at once prevents a second tap.
void StoryIntroView::DismissClicked()
{
    dismissClicked = true;
    dismissButton->SetActive(false);
}

void StoryIntroView::ButtonSocialLoginClicked()
{
    FiberCtrl::Pool().Run(DoSocialLogin(this));
}

// Static and holding the view weakly, because the login runs on the pool and can outlast the
// scene. The view is therefore checked again after each wait before it is touched.
Routine StoryIntroView::DoSocialLogin(Weak<StoryIntroView> view)
{
    const auto controller = foundation::ManagerRepository::Get<accounts::IAuthenticationControllerFactory>()
                                ->CreateAuthenticationController();
    co_yield controller->AuthenticateBasedOnLoginState(New<EnumeratorResult<accounts::AuthenticationResult>>());
    // The account's state decides, not the result object, so a cancelled login leaves the scene as
    // it was.
    if (!view || !foundation::ManagerRepository::Get<accounts::IAccount>()->IsUserLoggedIn())
        co_return;
    view->logInButtonPivot->SetActive(false);

    // An account that has played on needs no story.
    if (level::MainProgressionManager::Instance()->GetFarthestUnlockedLevelHumanNumber() <= 1)
        co_return;
    // Reached when the farthest level is number 2 or higher; at 1 the player stays in the story
    // with the login button hidden.
    co_yield ui::UIViewManager::Instance()->FadeCameraFrontFill(1, 0.05f);
    // The scene may have finished during the fade, in which case it has already reported and must
    // not report a skip as well.
    if (!view || view->IsClosing())
        co_return;
    view->parameters->done(true);
    view->Close(0);
}

void StoryIntroView::CloseView()
{
    parameters->done(didCheatSkip);
    Close(0);
}

void StoryIntroView::StoryIntroViewStates::Describe(TypeBuilder<StoryIntroViewStates>& type)
{
    type.Name("StoryIntroView.StoryIntroViewStates")
        .Base<StoryStateMachine>()
        .Field("MainState", &StoryIntroViewStates::MainState);
}

void StoryIntroView::MainState::Describe(TypeBuilder<MainState>& type)
{
    type.Name("StoryIntroView.MainState")
        .Base<StoryState>()
        .Field("buttonPivot", &MainState::buttonPivot)
        .Field("dog", &MainState::dog)
        .Field("diggingDog", &MainState::diggingDog)
        .Field("catsInBackground", &MainState::catsInBackground)
        .Field("introView", &MainState::introView)
        .Field("introMusic", &MainState::introMusic)
        .Field("playMusic", &MainState::playMusic)
        .Field("animation", &MainState::animation)
        .Field("camera", &MainState::camera)
        .Field("characterLocations", &MainState::characterLocations)
        .Field("boardScaleCurve", &MainState::boardScaleCurve)
        .Field("characterLocationAnimation", &MainState::characterLocationAnimation)
        .Field("delayBeforeMapViewVisible", &MainState::delayBeforeMapViewVisible)
        .Field("uiMovementCurve", &MainState::uiMovementCurve)
        .Field("uiLocationOutside", &MainState::uiLocationOutside)
        .Field("uiLocationInside", &MainState::uiLocationInside)
        .Field("ui", &MainState::ui)
        .Field("pivotsToDisableOnStart", &MainState::pivotsToDisableOnStart)
        .Field("diggingParticles", &MainState::diggingParticles)
        .Field("logo", &MainState::logo)
        .Field("logoFadeInCurve", &MainState::logoFadeInCurve)
        .Field("logoFadeOutCurve", &MainState::logoFadeOutCurve)
        .Field("playButtonClickedSound", &MainState::playButtonClickedSound)
        .Field("dogDigSound", &MainState::dogDigSound);
}

// Valid only after the view's ViewLoad has stored the parameters.
const StoryIntroViewParameters& StoryIntroView::MainState::Parameters() const
{
    return *introView->Parameters();
}

std::vector<Weak<CollectGoalCharacter>> StoryIntroView::MainState::Characters() const
{
    return Parameters().gameView->GoalArea()->Characters();
}

void StoryIntroView::MainState::Enter()
{
    StoryState::Enter();
    mainMapView = Parameters().mainMapView ? Parameters().mainMapView->Owner() : nullptr;
    AudioManager::Instance()->SetMusic(introMusic, true);

    // Behind the board, and over the map and its buttons.
    if (const Weak<Camera> boardCamera = Parameters().gameView->ViewCamera())
        camera->depth = boardCamera->depth - 0.5f;
    // The map stays loaded but undrawn until the end of Logic, where the camera's enabled flag
    // also tells whether the flow has been informed.
    if (Parameters().mainMapView)
    {
        mainMapViewCamera = Parameters().mainMapView->ViewCamera();
        if (mainMapViewCamera)
            mainMapViewCamera->SetEnabled(false);
    }
    for (const Weak<SceneObject>& object : pivotsToDisableOnStart)
        object->SetActive(false);
}

// The order is fixed: set up the hidden characters, show the logo and dog, wait for Play, bring in
// the characters and board, play the level, then clear the board away and reveal the map.
Routine StoryIntroView::MainState::Logic()
{
    const Weak<level::GameView> gameView = Parameters().gameView;
    gameView->Step(false);
    gameView->BoardRoot()->SetActive(false);
    for (const Weak<CollectGoalCharacter>& character : Characters())
    {
        character->Owner()->SetActive(false);
        if (IsYellow(*character))
            yellowCharacter = character;
        // Keeping the world placement means the new parent does not move the character; zeroing
        // local x then centres it on the stand. A local position of (2, 1, 0) becomes (0, 1, 0).
        character->Owner()->SetParent(characterLocations.at(StandPosition), Keep::World);
        Vector3 local = character->Owner()->LocalPosition();
        local.x = 0;
        character->Owner()->SetLocalPosition(local);
        character->DisableJumpAnimation();
    }
    gameView->InputArea()->Owner()->SetActive(false);

    Vector3 yellowPosition;
    if (yellowCharacter)
    {
        yellowCharacter->IterateAnimators<CollectGoalIntoBowl>([](CollectGoalIntoBowl& bowl) {
            bowl.eatAnimation.clear();
            bowl.ActivateShowBowlOnly();
        });
        yellowCharacter->DisableCharacterShadow();
        if (const Weak<SkeletonPlayer> spine = yellowCharacter->Spine())
        {
            Spine::PlayAnimation(*spine, 0, "Idle", true);
            spine->Owner()->SetActive(true);
        }
        // Saved before the move to FarAway and restored a frame later. AlignYellowCharacter has to
        // come after the restore, which would otherwise overwrite its result.
        yellowPosition = yellowCharacter->Owner()->Position();
        yellowCharacter->Owner()->SetPosition(FarAway);
    }
    co_yield NextFrame;

    if (yellowCharacter)
    {
        yellowCharacter->Owner()->SetPosition(yellowPosition);
        if (const Weak<SkeletonPlayer> spine = yellowCharacter->Spine())
            spine->Owner()->SetActive(false);
    }
    AlignYellowCharacter();
    introView->DismissButton()->SetActive(false);
    ui->SetLocalPosition(uiLocationOutside->LocalPosition());
    animation->Play("IntroStartZoom");
    const float zoomLength = animation->GetClip("IntroStartZoom").Length();
    // The fade and the dog's timeline run side by side, and the scene goes on when both have
    // ended. With a zoom clip of length 5, the timeline is passed 6.
    co_yield FiberHelper::RunParallel(
        FadeLogo(logoFadeInCurve, true),
        Spine::PlayTimeline(dog, ".INTRO_Digging_1", 0, DogTimelineEnd, zoomLength + 1, 1));

    introView->DismissButton()->SetActive(true);
    co_yield DogDigging();

    co_yield FadeLogo(logoFadeOutCurve, false);
    logo->Owner()->SetActive(false);
    animation->Play("PreGamePlay");
    // The board is still hidden here, but the game view needs stepping by hand to advance, so it
    // is stepped without its UI during the clip.
    co_yield StepGameViewWhile([this] { return animation->IsPlaying(); }, false);

    for (const Weak<CollectGoalCharacter>& character : Characters())
        character->Owner()->SetActive(true);
    co_yield PlayClipToEnd(characterLocationAnimation, "CharactersEnter");
    // Aligned again because the clips since the first call can have moved the stand or the camera.
    AlignYellowCharacter();
    gameView->Intro()->ShowGoals();
    if (yellowCharacter)
        if (const Weak<SkeletonPlayer> spine = yellowCharacter->Spine())
        {
            Spine::PlayAnimation(*spine, 0, "Idle", true, true);
            spine->Owner()->SetActive(true);
        }
    AudioManager::Instance()->SetMusic(playMusic, true);
    const Weak<SceneObject> board = gameView->BoardRoot();
    board->SetActive(true);
    // Read while the board still has its full size; once the animation has begun, this would
    // return the shrunken scale.
    const Vector3 boardScale = board->LocalScale();
    co_yield FiberAnimation::ScaleTransform(board, boardScale * TinyScale, boardScale, boardScaleCurve, 0);
    co_yield FiberHelper::Wait(PauseAfterBoardGrows);

    gameView->InputArea()->Owner()->SetActive(true);
    // Shared with the event handler, so the flag stays valid for as long as the subscription holds
    // it.
    const auto ended = std::make_shared<bool>(false);
    const EventToken token = gameView->PlayEnded.Subscribe([ended] { *ended = true; });
    // Unsubscribes even if the routine is stopped midway. The view is checked because this routine
    // closes it further down, before the handler runs.
    co_yield Fiber::OnExit{[gameView, token] {
        if (gameView)
            gameView->PlayEnded.Unsubscribe(token);
    }};
    co_yield StepGameViewWhile([ended] { return !*ended; }, true);

    // Input goes off before the characters leave, so the finished board takes no more moves.
    gameView->InputArea()->Owner()->SetActive(false);
    co_yield PlayClipToEnd(characterLocationAnimation, "CharactersExit");
    animation->Play("PostGamePlay");
    co_yield FiberHelper::Wait(PauseAfterPostGamePlay);

    for (const Weak<CollectGoalCharacter>& character : Characters())
        character->Owner()->SetActive(false);
    // Both scales are taken before the shrinking starts, so the target is a thousandth of the
    // board's current size.
    co_yield FiberAnimation::ScaleTransform(board, board->LocalScale(), board->LocalScale() * TinyScale,
                                            boardScaleCurve, 0);
    board->SetActive(false);
    gameView->Close(0);

    // The flow goes on to the outro once it is told, and the map shows from here on, however short the clip is.
    float countdown = delayBeforeMapViewVisible;
    // An enabled map camera marks the report as made, so further calls do nothing and the flow is
    // told once. With a delay of 1 and frames of 0.25, four frames bring the countdown to 0 and
    // the fifth reports.
    const auto showMapAndReport = [this] {
        if (!mainMapViewCamera || mainMapViewCamera->IsEnabled())
            return;
        mainMapViewCamera->SetEnabled(true);
        Parameters().done(false);
    };
    while (animation->IsPlaying())
    {
        if (countdown > 0)
            countdown -= Time::DeltaTime();
        else
            showMapAndReport();
        // Repeated each frame, since the map's streamer may have spawned more objects since the
        // last pass.
        HideMapDots();
        co_yield NextFrame;
    }
    // Covers a clip that ends before the delay has run out; after an earlier report it has no
    // effect.
    showMapAndReport();
    HideMapDots();
    introView->Close(0);
}

// Holds the logo until the wait ends or the player dismisses it, slides in the panel, then loops
// the dog until Play is tapped.
Routine StoryIntroView::MainState::DogDigging()
{
    // A dismiss is noticed on the next frame: tapped after 2 seconds, it saves roughly the last
    // 2.5.
    for (float left = LogoWait; left > 0 && !introView->DismissWasClicked(); left -= Time::DeltaTime())
        co_yield NextFrame;

    introView->DismissButton()->SetActive(false);
    co_yield FiberAnimation::MoveLocalTransform(ui, uiLocationOutside->LocalPosition(),
                                                uiLocationInside->LocalPosition(), uiMovementCurve, 0);
    // A screen that turned while the panel came in has moved its place since; from here on the panel keeps to it.
    ui->SetLocalPosition(uiLocationInside->LocalPosition());

    // The view keeps the callback after this coroutine has ended, so the flag is shared rather
    // than a local captured by reference.
    const auto clicked = std::make_shared<bool>(false);
    introView->playClicked = [clicked] { *clicked = true; };
    // The source arrives through a callback, so it is kept in a shared slot that may still be
    // empty when Play is tapped.
    const auto digSource = std::make_shared<Weak<SoundSource>>();
    dogDigSound->Play(0, [digSource](Weak<SoundSource> source) {
        *digSource = source;
        if (source)
            source->SetLoop(true);
    });
    // In the manual bucket the fiber advances only through Step below, so the digging loop moves
    // exactly while this routine waits for Play.
    const auto digging = New<Fiber>(
        Spine::PlayLoopBetweenEvents(diggingDog, ".INTRO_Digging_1", "Loop_Start", "Loop_End"), FiberBucket::Manual);
    while (!*clicked)
    {
        digging->Step();
        co_yield NextFrame;
    }

    if (const Weak<SoundSource> source = *digSource)
    {
        source->SetLoop(false);
        source->Stop();
        source->Owner()->Destroy();
    }
    // Ended before the next animation starts, so the loop cannot take the dog back to its digging
    // section.
    digging->Terminate();
    // Silence lasts until Logic starts the play music, just before the board grows.
    AudioManager::Instance()->SetMusic({}, true);
    playButtonClickedSound->Play();
    Spine::PlayAnimation(*diggingDog, 0, ".INTRO_Digging_2", false);
    buttonPivot->SetActive(false);
    for (const Weak<ParticleEmitter>& particles : diggingParticles)
        particles->SetEmissionEnabled(false);
}

// Fading out inverts the curve's value: 0.25 gives an alpha of 0.75. Both curves therefore have to
// rise from 0 to 1. The lambda holds the widget weakly instead of capturing this state.
Routine StoryIntroView::MainState::FadeLogo(AnimationCurve curve, bool in)
{
    const Weak<ui::UIWidget> widget = logo;
    co_yield FiberAnimation::Animate(0, std::move(curve), [widget, in](float t) { widget->SetAlpha(in ? t : 1 - t); });
}

// The arguments are taken by value because the coroutine outlives the call; a reference to a
// temporary clip name would dangle after the first frame.
Routine StoryIntroView::MainState::PlayClipToEnd(Weak<ClipPlayer> player, std::string clip)
{
    player->Play(clip);
    while (player->IsPlaying())
        co_yield NextFrame;
}

// The condition is tested before each step, so one that is false at the start means no step at
// all. runUI is false during clips and true while the level is played.
Routine StoryIntroView::MainState::StepGameViewWhile(std::function<bool()> condition, bool runUI)
{
    while (condition())
    {
        Parameters().gameView->Step(runUI);
        co_yield NextFrame;
    }
}

void StoryIntroView::MainState::HideMapDots() const
{
    // They pop out of the ground in the outro.
    if (const Weak<map::MainMapView> map = Parameters().mainMapView)
        for (const Weak<SceneObject>& spawned : map->Streamer().GetSpawnPool()->Spawned())
            spawned->SetActive(false);
}

// The stand belongs to the scene's camera and the character to the board's, so the position goes
// through the viewport. A stand at (0.5, 0.3) of one view puts the character at (0.5, 0.3) of the
// other. Depth is kept, so drawing order does not change.
void StoryIntroView::MainState::AlignYellowCharacter()
{
    const Weak<level::GameView> gameView = Parameters().gameView;
    const Weak<Camera> characterCamera = gameView ? gameView->ViewCamera() : nullptr;
    // UpdateState can still call this after the game view has closed, so missing cameras end it
    // early, before Characters needs the view.
    if (!characterCamera || !camera)
        return;
    const Vector3 viewport = camera->WorldToViewportPoint(characterLocations.at(StandPosition)->Position());
    const Vector3 target = characterCamera->ViewportToWorldPoint(viewport);
    for (const Weak<CollectGoalCharacter>& character : Characters())
    {
        if (!IsYellow(*character))
            continue;
        const Vector3 position = character->Owner()->Position();
        character->Owner()->SetPosition({target.x, target.y, position.z});
    }
}

// Realigns over several calls after a size change, giving the cameras time to settle, and then
// remembers the size. The first change starts with the counter at 0: calls one and two raise it to
// 2, and call three stores the size and aligns a last time. Later calls return at once until the
// width or height differs.
void StoryIntroView::MainState::UpdateState()
{
    const int width = Screen::Width();
    const int height = Screen::Height();
    if (width == prevScreenWidth && height == prevScreenHeight)
        return;
    if (screenChangedFrameCounter > 1)
    {
        prevScreenWidth = width;
        prevScreenHeight = height;
        screenChangedFrameCounter = 0;
    }
    ++screenChangedFrameCounter;
    AlignYellowCharacter();
}

} // namespace fizzmere::meta

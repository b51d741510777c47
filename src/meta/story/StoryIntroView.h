#pragma once

#include "board_view/audio/SoundDefinition.h"
#include "engine/animation/AnimationCurve.h"
#include "meta/story/StoryStateMachine.h"
#include "meta/story/StoryViewParameters.h"
#include "ui/views/UIView.h"

#include <functional>

namespace fizzmere {
class Camera;
class ClipPlayer;
class ParticleEmitter;
class SkeletonPlayer;
} // namespace fizzmere

namespace fizzmere::board_view {
class CollectGoalCharacter;
class SoundReference;
} // namespace fizzmere::board_view

namespace fizzmere::ui {
class UIWidget;
}

namespace fizzmere::meta {

/// The first scene of the story: the logo, a digging dog and the Play panel, and then the first level on a board that
/// grows out of the scene. A player who logs in to an account that has played on skips the rest.
class StoryIntroView : public ui::UIView
{
public:
    /// The backdrop's own render layer, drawn behind the board by the environment camera.
    static constexpr int ENVIRONMENT_LAYER = 19;

    /// The step that runs the whole scene.
    class MainState : public StoryState
    {
    public:
        void Enter() override;
        Routine Logic() override;
        void UpdateState() override;

        static void Describe(TypeBuilder<MainState>& type);

    private:
        Routine DogDigging();
        Routine FadeLogo(AnimationCurve curve, bool in);
        Routine PlayClipToEnd(Weak<ClipPlayer> player, std::string clip);
        Routine StepGameViewWhile(std::function<bool()> condition, bool runUI);
        void AlignYellowCharacter();
        void HideMapDots() const;
        std::vector<Weak<board_view::CollectGoalCharacter>> Characters() const;
        const StoryIntroViewParameters& Parameters() const;

        Weak<SceneObject> buttonPivot;
        Weak<SkeletonPlayer> dog;
        Weak<SkeletonPlayer> diggingDog;
        Weak<SceneObject> catsInBackground;
        Weak<StoryIntroView> introView;
        board_view::SoundDefinition introMusic;
        board_view::SoundDefinition playMusic;
        Weak<ClipPlayer> animation;
        Weak<Camera> camera;
        std::vector<Weak<SceneObject>> characterLocations;
        AnimationCurve boardScaleCurve;
        Weak<ClipPlayer> characterLocationAnimation;
        float delayBeforeMapViewVisible = 0;
        AnimationCurve uiMovementCurve;
        Weak<SceneObject> uiLocationOutside;
        Weak<SceneObject> uiLocationInside;
        Weak<SceneObject> ui;
        std::vector<Weak<SceneObject>> pivotsToDisableOnStart;
        std::vector<Weak<ParticleEmitter>> diggingParticles;
        Weak<ui::UIWidget> logo;
        AnimationCurve logoFadeInCurve;
        AnimationCurve logoFadeOutCurve;
        Weak<board_view::SoundReference> playButtonClickedSound;
        Weak<board_view::SoundReference> dogDigSound;

        Weak<SceneObject> mainMapView;
        Weak<Camera> mainMapViewCamera;
        Weak<board_view::CollectGoalCharacter> yellowCharacter;
        int prevScreenWidth = 0;
        int prevScreenHeight = 0;
        int screenChangedFrameCounter = 0;
    };

    class StoryIntroViewStates : public StoryStateMachine
    {
    public:
        static void Describe(TypeBuilder<StoryIntroViewStates>& type);

    private:
        std::vector<Weak<StoryState>> GetStates() const override { return {MainState}; }

        Weak<StoryIntroView::MainState> MainState;
    };

    const Ref<StoryIntroViewParameters>& Parameters() const { return parameters; }
    bool DismissWasClicked() const { return dismissClicked; }
    Weak<SceneObject> DismissButton() const { return dismissButton; }

    /// Set by the scene once Play may be tapped.
    std::function<void()> playClicked;

    static void Describe(TypeBuilder<StoryIntroView>& type);

private:
    void ViewLoad(const ui::ViewParameters& showParameters) override;
    void ViewDidAppear() override;
    void LateUpdate() override;

    void PlayClicked();
    void DismissClicked();
    void ButtonSocialLoginClicked();
    void CloseView();

    /// On the pool. A login into an account beyond the first level skips the story.
    static Routine DoSocialLogin(Weak<StoryIntroView> view);

    Weak<SceneObject> devButton;
    Weak<SceneObject> logInButtonPivot;
    Weak<Camera> environmentCamera;
    std::vector<Weak<SceneObject>> environment;
    Weak<SceneObject> dismissButton;

    Ref<StoryIntroViewParameters> parameters;
    bool didCheatSkip = false;
    bool dismissClicked = false;
};

} // namespace fizzmere::meta

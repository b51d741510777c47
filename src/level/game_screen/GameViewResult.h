#pragma once

#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "level/game_screen/GameViewParameters.h"

namespace fizzmere {
class Camera;
class ClipPlayer;
class SkeletonPlayer;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::board_view {
class SingingBand;
class SoundReference;
} // namespace fizzmere::board_view

namespace fizzmere::ui {
class UIFlowLayout;
class UIInstantiator;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::level {

class AnimatingStars;

/// The celebration of a won level: the camera flies up to a band of cats, the stars come in and the score counts up.
/// Each game screen needs a fresh one.
class GameViewResult : public Component
{
public:
    struct AnimationData
    {
        /// A clip of `flyIntoAirAnimation`, and an animation of `dog`.
        std::string animation;
        std::string dogAnimation;
        float delayBeforeAnimatingStars = 0;
        Weak<board_view::SoundReference> sound;
    };

    /// Hides it. The buttons write the parameters' `postLevelAction`.
    void Initialize(Weak<Camera> viewCamera, Ref<GameViewParameters> parameters);

    /// Ends when a button has been pressed. The callback comes after the stars, or at that press, and is told the
    /// session, whose state it may act on.
    Routine Logic(std::function<void(const board::LevelSession&)> completed = {});

    Weak<board_view::SingingBand> Band() const;

    static void RegisterTypes(TypeModule& module);

private:
    void LateUpdate() override;
    void DismissClicked() { QuitClicked(PostLevelAction::Exit); }
    void RetryButtonClicked() { QuitClicked(PostLevelAction::ReplayLevel); }
    void NextButtonClicked() { QuitClicked(PostLevelAction::PlayNextLevel); }
    void QuitClicked(PostLevelAction action);
    void ApplyFirstFrameOfAnimation();
    void DrawAheadWhileCompleting();
    void SetScoreText(const std::string& text);
    Routine AnimateScoreLabel(int points);

    Weak<ClipPlayer> flyIntoAirAnimation;

    /// The camera rides along with this.
    Weak<SceneObject> cameraRefTransform;
    Weak<AnimatingStars> animatingStars;
    Weak<ui::UIInstantiator> singingBand;
    Weak<SceneObject> buttonMap;
    Weak<SceneObject> buttonRetry;
    Weak<ui::UIFlowLayout> buttonFlowLayout;
    Weak<SkeletonPlayer> dog;
    float dogStartAnimationTime = 0;
    std::vector<Weak<ui::UILabel>> scoreLabels;
    float scoreAnimationDuration = 0;
    AnimationCurve scoreAnimationCurve;
    Weak<SceneObject> scoreScalePivot;
    AnimationCurve scoreScaleCurve;

    /// For one, two and three stars; a hard level takes the next.
    std::vector<AnimationData> animations;
    Weak<SceneObject> dogPivot;

    Weak<Camera> camera;
    Ref<GameViewParameters> gameViewParameters;

    /// Set once the camera follows.
    std::optional<Vector3> cameraRefOffset;
    bool quit = false;

    /// The stage's labels, whose glyphs are drawn a few characters a frame between the level's completion and the
    /// stage coming in, so that the frame that brings it in draws none. Never active before it, they are drawn as they
    /// will first print.
    std::vector<Weak<ui::UILabel>> labelsToDrawAhead;
    std::size_t labelDrawingAhead = 0;
    std::size_t charactersDrawnAhead = 0;
    bool hasSeenCompletion = false;
    bool isShown = false;
};

} // namespace fizzmere::level

#pragma once

#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace fizzmere {
class Fiber;
}

namespace fizzmere::ui {
class UIElement;
class UIFillModifier;
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::board {
class LevelSession;
}

namespace fizzmere::level {

/// Shows the moves left, and a score that runs after the session's points along a bar with three stars.
class ScoreBar : public Component
{
public:
    struct Star
    {
        Weak<SceneObject> pivot;
        /// Shown once the score has reached the marker.
        Weak<SceneObject> star;
        Weak<ui::UISprite> sprite;
        bool enabled = false;

        void SetEnabled(bool value);
    };

    void Initialize(Ref<board::LevelSession> levelSession);
    /// The bar's destroy: stops following the session. The component's own Destroy removes it.
    void Release();
    void Step();
    /// Call after the level has been built.
    void UpdateUI();
    /// Counts the shown moves down to zero, and leaves the session's alone.
    void StartDepleteMovesAnimation(float duration);

    Vector3 MovesLocation() const;
    std::vector<Weak<SceneObject>> GetMovesPositions() const;
    const Weak<SceneObject>& LifeSaveMovesPoint() const { return lifeSaverMovesPoint; }

    static void Describe(TypeBuilder<ScoreBar>& type);

private:
    void OnDestroyed() override { Release(); }

    void UpdateMovesLabel();
    void UpdateScoreBarMarkers();
    void UpdateScoreUI();
    float ShareOfBar(float points) const;
    void ShowMoves(int moves) const;
    void SetMovesAlpha(float alpha) const;
    Routine LowOnMoves();

    std::vector<Weak<ui::UILabel>> movesLabels;
    Weak<SceneObject> movesPivot;
    AnimationCurve lowOnMovesScaleCurve;
    AnimationCurve lowOnMovesAlphaCurve;
    Weak<ui::UILabel> scoreLabel;
    Weak<ui::UIElement> scoreBarReference;
    std::vector<Star> stars;
    Weak<ui::UIFillModifier> scoreBarFill;
    Weak<SceneObject> lifeSaverMovesPoint;
    std::string normalSpriteName;
    std::string hardSpriteName;

    Ref<board::LevelSession> session;
    /// Runs either the pulse or the count-down.
    Ref<Fiber> movesCounterLogic;
    int prevScoreValue = -1;
    float scoreValue = 0;
    std::vector<int> starThresholds;
};

} // namespace fizzmere::level

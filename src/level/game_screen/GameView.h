#pragma once

#include "board/rules/InputArea.h"
#include "board/rules/Point.h"
#include "engine/animation/AnimationCurve.h"
#include "foundation/fibers/FiberRunner.h"
#include "level/game_screen/GameViewParameters.h"
#include "ui/views/UIView.h"

#include <memory>
#include <optional>

namespace fizzmere::board {
class Entity;
class EntityPrefabDatabase;
class LevelSimulation;
} // namespace fizzmere::board

namespace fizzmere::purchases::piggy_bank {
class PiggyBankCollector;
}

namespace fizzmere::board_view {
class BoardEdge;
class BoosterPieceSelectionSystem;
class CameraSystem;
class CollectGoalCreator;
class IEffectPool;
class MatchHintSystem;
class PieceClickWobblerSystem;
class PieceCreatorAnimator;
class SoundReference;
class SpreadableVisualSystem;
class VisualShufflerAnimator;
} // namespace fizzmere::board_view

namespace fizzmere::meta {
class AchievementsLevelSessionListener;
}

namespace fizzmere::platform {
class KeptRoom;
}

namespace fizzmere::ui {
class UIInstantiator;
}

namespace fizzmere::level {

class GameViewIntro;
class GameViewResult;
class HotStreakLifeSaverUI;
class GameViewUI;
class UserExperienceSettings;

/// The screen on which a level is played. It owns the board, turns taps into moves, counts them into the session, and
/// sees each attempt to its end. It is shown with a Ref<GameViewParameters>, and never closes itself.
class GameView : public ui::UIView
{
public:
    /// Once for each attempt: it has been won, lost or abandoned, as the session's state tells.
    Event<> PlayEnded;

    void Pause() { isPaused = true; }
    void Resume() { isPaused = false; }
    /// The screen calls this every frame, except in slave mode.
    void Step(bool runUI);

    /// Sets the board up for a new attempt, which takes no taps before StartLevel or RestartLevel.
    void RebuildLevel(bool fromRetry, int levelSeed);
    void StartLevel(bool fromLevelEditor, bool showObjectiveView);
    /// Brings the HUD back after a failed attempt, and starts the level.
    void RestartLevel();

    /// Only while events are bound are taps taken, moves and points counted, and the end of play detected.
    void BindEvents();
    void UnbindEvents();
    /// Keeps counting, but takes no taps and never ends the level.
    void EnableReplayMode();
    /// Whether nothing but the player's next tap is awaited.
    bool IsReadyForMove() const;

    const Ref<board::LevelSimulation>& Simulation() const { return simulation; }
    const Ref<board::LevelSession>& Session() const { return session; }
    const Weak<GameViewUI>& UI() const { return ui; }
    const Weak<GameViewIntro>& Intro() const { return intro; }
    /// The hot streak's reserve of moves.
    const Weak<level::HotStreakLifeSaverUI>& HotStreakLifeSaverUI() const { return lifeSaver; }
    const Weak<board_view::CollectGoalCreator>& GoalArea() const { return goalArea; }
    const Weak<SceneObject>& BoardRoot() const { return boardRoot; }
    const Weak<board::InputArea>& InputArea() const { return inputArea; }
    void DestroySimulation();

    GameView();
    ~GameView() override;

    static void Describe(TypeBuilder<GameView>& type);

private:
    void ViewLoad(const ui::ViewParameters& showParameters) override;
    void ViewWillAppear() override;
    void ViewDidDisappear() override;
    void Update() override;
    /// Ends the running sequences, which would otherwise keep the screen alive.
    void OnDestroyed() override;
    void OnSizeChanged();

    void CreateSimulation();
    void InitializeBonusDrops();
    void OnEntityCollected(board::Entity& piece);
    Ref<board_view::CameraSystem> BoardCamera() const;
    void OnObjectInstantiated(const Weak<SceneObject>& object);
    void OnBoardLayoutChanged(bool isLandscape, const Weak<ui::UIElement>& boardArea,
                              const Weak<ui::UIElement>& collectGoalArea);

    void OnInputClicked(board::InputArea::MouseButtonEvent press);
    void OnMoveMade(board::Point cell);
    void OnPointsScored(board::Point cell, int points, bool fromMerge);
    void OnGoalPieceCollected();
    void CheckEndConditions();
    void OnPauseButtonClicked();

    /// From the next frame on, and for no longer than the screen exists.
    void RunSequence(Routine sequence);
    Routine Win();
    Routine PrepareAftermathSoon();
    void PrepareAftermath() const;
    void PrepareHitEffects(int fewestPoints, void (board_view::IEffectPool::*prepare)(std::string_view, int),
                           bool eachHit) const;
    void ReservePieceViews() const;
    Routine Aftermath();
    Routine LoseWithoutMatches();
    Routine OfferMoreMoves();
    Routine ShowPauseMenu();
    Routine UnfocusBoard();
    Routine FocusBoard(bool scale);
    Routine Restart();
    void Fail();
    void RegisterPiggyBankSession();
    void RaisePlayEnded();

    Ref<FiberRunner> sequences = New<FiberRunner>();
    bool areHitEffectsPrepared = false;
    Weak<SceneObject> boardRoot;
    Weak<board::InputArea> inputArea;
    Weak<board_view::CollectGoalCreator> goalArea;
    Weak<GameViewIntro> intro;
    Weak<ui::UIInstantiator> uiInstantiator;
    Ref<board::EntityPrefabDatabase> entityPrefabDatabase;
    Weak<board_view::BoardEdge> boardEdge;
    Weak<board_view::SpreadableVisualSystem> spreadableVisualSystem;
    Weak<board_view::PieceCreatorAnimator> pieceCreatorAnimator;
    Ref<UserExperienceSettings> userExperienceSettings;
    Weak<board_view::VisualShufflerAnimator> visualShufflerAnimator;
    Weak<board_view::MatchHintSystem> matchHintSystem;
    Weak<board_view::PieceClickWobblerSystem> pieceClickWobblerSystem;
    Weak<board_view::BoosterPieceSelectionSystem> boosterPieceSelectionSystem;
    Weak<GameViewResult> result;
    Weak<level::HotStreakLifeSaverUI> lifeSaver;
    /// The piggy bank's: one for the boosters spent, one for the finished level.
    Weak<purchases::piggy_bank::PiggyBankCollector> piggyBankCollectorBooster;
    Weak<purchases::piggy_bank::PiggyBankCollector> piggyBankCollectorEndGame;
    Weak<SceneObject> environment;
    AnimationCurve aftermathPiecesJumpCurve;
    AnimationCurve aftermathPiecesScaleCurve;
    float aftermathDelayBetweenPieces = 0.0025f;
    float aftermathSpawnPieceDuration = 0.6f;
    Weak<ui::UIInstantiator> inGameBackground;
    Weak<board_view::SoundReference> levelCompleteJingle;
    Weak<ui::UIElement> backgroundLandscapeRef;

    Ref<GameViewParameters> parameters;
    Ref<board::LevelSession> session;
    Ref<board::LevelSimulation> simulation;
    Ref<meta::AchievementsLevelSessionListener> achievementsListener;
    Weak<GameViewUI> ui;
    bool isPaused = false;
    bool eventsBound = false;
    /// The memory that the level's frames take while it is shown, and the frame in which the board first waited for
    /// a tap: the room is had a while after it.
    std::unique_ptr<platform::KeptRoom> heapRoom;
    std::optional<int> firstTapAwaitedAt;
};

} // namespace fizzmere::level

/*
 * Plays a level from start popup to final result on behalf of the level flows. WaitForLevelPlayed
 * creates the session and the screen parameters and hands both to LevelAttempts, which opens the
 * game screen once and then alternates between playing and evaluating until no retry is wanted.
 * The session's state decides what follows: a completed one is stored from its change event, a
 * failed one may lead to the retry popups. Results travel back through the shared EnumeratorResult
 * objects, which callers may read only after the wait has ended.
 */
#include "level/flows/FlowHelper.h"

#include "ads/rules/InterstitialContracts.h"
#include "board/session/GameEventManager.h"
#include "board/session/LevelSession.h"
#include "board_view/audio/AudioManager.h"
#include "engine/time/Time.h"
#include "events/one_life_challenge/OneLifeChallengeLevelDatabase.h"
#include "events/tournament/TournamentLevelDatabase.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "game/boot/RequestControl.h"
#include "level/analytics/Analytics.h"
#include "level/data/Level.h"
#include "level/data/MainProgressionManager.h"
#include "level/game_screen/GameView.h"
#include "liveops/hot_streak/HotStreakManager.h"
#include "meta/lives/ILivesManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/dialogs/LoadingScreenView.h"
#include "popups/level/LevelFailedView.h"
#include "popups/level/LevelStartView.h"
#include "popups/lives/NoMoreLivesView.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "ui/views/UIViewLayer.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::level {

using namespace popups;
using board::GameEventManager;
using board::GameEventType;
using board::LevelSession;
using ui::UIViewManager;
using SessionState = LevelSession::SessionState;

namespace {

/// By then the start popup covers the board.
constexpr float SecondsUntilRebuild = 0.4f;

bool HasLives()
{
    return player_state::InventoryManager::Instance()->Lives() > 0;
}

/// The attempts at one level, on one game screen and one session.
class LevelAttempts : public Object
{
public:
    LevelAttempts(Ref<GameViewParameters> parameters, bool showFailedView,
                  std::function<void(LevelSession&)> onComplete)
        : parameters(std::move(parameters)),
          session(this->parameters->session),
          showFailedView(showFailedView),
          onComplete(std::move(onComplete))
    {
        session->StateChanged.Subscribe(this, &LevelAttempts::OnStateChanged);
    }

    Routine Run()
    {
        game::RequestControl::IsRequestsBlocked += true;
        // The handler makes the matching call when Run ends in any way, including termination of
        // the flow in mid-level.
        co_yield Fiber::OnExit{[] { game::RequestControl::IsRequestsBlocked += false; }};

        co_yield OpenGameScreen();
        do
        {
            // Each further round starts on a board that Retry has already rebuilt and restarted,
            // so the game screen is opened only once.
            co_yield Play();
            co_yield Evaluate();
        } while (isRetrying);
    }

private:
    /// A won level is stored, on disk, before its result asks anything of the player, so that a kill there keeps it.
    /// The disk's part goes to a worker while the board slides away, and the game screen waits for it before it shows
    /// the result, so that the frame of the win does not wait for the disk.
    void OnStateChanged(LevelSession& changed)
    {
        // The exchange is reached only for a completed state, so earlier changes leave the flag
        // alone. A failed state followed by two completed ones stores the win exactly once, at the
        // first of those two.
        if (changed.State() != SessionState::Completed || std::exchange(isWinStored, true))
            return;
        if (onComplete)
            onComplete(changed);
        runtime::VelmoraPlayerPrefs::WriteInBackground();
    }

    Routine OpenGameScreen()
    {
        views->FadeAndSwitchView<LoadingScreenView>();
        co_yield views->WaitForFadeDown();
        co_yield views->WaitForFadeUp();

        const double loadingStart = Time::RealTime();
        gameView = Cast<GameView>(views->GetView(TypeOf<GameView>(), {parameters}));
        // Held from here until the camera fill hides the screen, so that the level does not run
        // behind the loading screen.
        gameView->Pause();
        gameView->PlayEnded.Subscribe(this, [this] { playEnded = true; });
        const Weak<ui::UIViewLayer> layer = views->ObtainLayer(gameView);

        // This renumbers the layers, so it comes before a tutorial places its mask just above the game screen. A
        // switch to another screen during the fade may have taken the loading screen's place.
        const Weak<LoadingScreenView> loading = views->FindView<LoadingScreenView>();
        if (loading)
            views->MoveViewToTop(*loading);
        layer->DoPreFade();

        // Time already spent building the game screen counts towards the display time. With 3
        // seconds to display and 1 spent, the wait is 2 seconds less the default fade.
        const int progress = MainProgressionManager::Instance()->GetFarthestUnlockedLevelHumanNumber();
        const double secondsLeft =
            LoadingScreenView::GetDisplaySecondsForLevelProgress(progress) - (Time::RealTime() - loadingStart);
        co_yield FiberHelper::Wait(static_cast<float>(secondsLeft) - UIViewManager::DefaultFadeDuration);

        // The loading screen is removed at once while the fill covers everything, so the change to
        // the game screen is not seen. The weak reference is tested again because the view may
        // have gone during the waits.
        co_yield views->FadeCameraFrontFill(1);
        if (loading)
            loading->Close(0);
        gameView->Resume();
        co_yield views->FadeCameraFrontFill(0);
        layer->DoPostFade();
    }

    Routine Play()
    {
        // Sent for each attempt, retries included, whereas LevelEnded is sent once, after the last
        // attempt.
        GameEventManager::Instance()->Emit(GameEventType::LevelStarted, session->Level().Index());
        // Without this reset, the end of the previous attempt would finish a retry at once.
        playEnded = false;
        while (!playEnded)
            co_yield NextFrame;
    }

    Routine Evaluate()
    {
        isRetrying = false;
        // Leaving before the first move costs nothing. After 5 moves, leaving counts as a loss and
        // costs a life just as failing does, but only a failed state is offered a retry below.
        if (session->MovesUsed() > 0 && session->State() != SessionState::Completed)
        {
            if (!showFailedView)
                co_return;
            if (FlowHelper::IsMainLevel(session->Level()))
                if (const auto streak = liveops::hot_streak::HotStreakManager::Find())
                    streak->ResetProgress(session->Level().HumanNumber());
            // A tournament level costs a tournament life instead, which its own flow spends.
            if (!Is<events::TournamentCollectionAsset>(session->Level().LevelCollection()))
                foundation::ManagerRepository::Get<meta::ILivesManager>()->UseLifeIfNotUnlimited({});
        }
        // A lost level of the one-life challenge sends the climb back to its start, with no retry.
        if (session->State() == SessionState::Failed &&
            !Is<events::OneLifeChallengeLevelDatabase>(session->Level().RootDatabase()))
            co_yield OfferRetry();
    }

    Routine OfferRetry()
    {
        // The next popup comes in while this one is still leaving.
        const auto failed = views->ShowView<LevelFailedView>();
        // The closed test comes first, so the view is asked only while the popup has not closed.
        while (!failed->HasClosed() && !failed->View()->IsClosing())
            co_yield NextFrame;
        // A popup that is still leaving gives its answer through its view, a closed one through
        // its handle. An answer without an action counts as Exit.
        const Any answer = failed->HasClosed() ? failed->ClosingResult() : failed->View()->ClosingResult();
        if (answer.GetOr(PostLevelAction::Exit) != PostLevelAction::ReplayLevel)
            co_return;

        if (!HasLives())
            co_yield views->ShowView<popups::NoMoreLivesView>()->WaitForClose();
        // Asked again because lives may have been gained while the popup was open. Starting from
        // 0, a player who comes back with 1 goes on to the start popup, and one still at 0 ends
        // the attempts.
        if (HasLives())
            co_yield Retry();
    }

    Routine Retry()
    {
        const auto start = New<EnumeratorResult<LevelStartResult>>();
        // The rebuild runs on its own delay and does not wait for the player's choice, so the
        // board may be new even when the player then declines.
        co_yield FiberHelper::RunParallel(
            FiberHelper::RunDelayed(SecondsUntilRebuild, [this] { gameView->RebuildLevel(true, Level::RandomSeed); }),
            FlowHelper::WaitForLevelStartView(session->Level(), start));
        if (!start->value.wantToPlay)
            co_return;

        // Replaced before the restart, so that the new attempt uses this popup's choice and not
        // the boosters of the attempt before.
        session->startingBoosters = start->value.selectedBoosters;
        gameView->RestartLevel();
        isRetrying = true;
    }

    const Weak<UIViewManager> views = UIViewManager::Instance();
    // Must stay declared before `session`, whose initializer reads this member because the
    // constructor argument has been moved from by then.
    const Ref<GameViewParameters> parameters;
    const Ref<LevelSession> session;
    const bool showFailedView;
    const std::function<void(LevelSession&)> onComplete;
    // Empty until OpenGameScreen has made the view.
    Weak<GameView> gameView;
    bool playEnded = false;
    bool isRetrying = false;
    bool isWinStored = false;
};

} // namespace

Routine FlowHelper::WaitForLevelStartView(LevelProxy level, Ref<EnumeratorResult<LevelStartResult>> result)
{
    const auto popup = UIViewManager::Instance()->ShowView<LevelStartView>({Any(level)});
    co_yield popup->WaitForClose();
    result->value = popup->ClosingResult().GetOr(LevelStartResult());
}

Routine FlowHelper::WaitForLevelPlayed(LevelProxy level, LevelPlayOptions options,
                                       Ref<EnumeratorResult<LevelPlayed>> result)
{
    const auto session = New<LevelSession>(level, std::move(options.pregameBoosters));
    session->Initialize();
    // The handler keeps its own reference, so the session can be ended even when the flow is
    // terminated during play.
    co_yield Fiber::OnExit{[session] { session->End(); }};

    const auto parameters = New<GameViewParameters>();
    parameters->session = session;
    // Only a starting value: it is read back after the last attempt to choose the next level.
    parameters->postLevelAction = PostLevelAction::PlayNextLevel;
    parameters->showLevelResult = options.showResultView;
    parameters->onGameViewUIReady = std::move(options.onGameViewUIReady);
    // The temporary object lives until this whole expression is done, which keeps `this` valid
    // throughout Run.
    co_yield New<LevelAttempts>(parameters, options.showFailedView, std::move(options.onComplete))->Run();

    board_view::AudioManager::Instance()->SetMusic({}, true);
    const bool isWon = session->State() == SessionState::Completed;
    GameEventManager::Instance()->Emit(GameEventType::LevelEnded, level.Index());
    foundation::ManagerRepository::Get<ads::IInterstitialPresenter>()->RequestInterstitial();
    // An unwon level yields no next level, even though the parameters may still say PlayNextLevel;
    // a won one follows the action they hold.
    result->value = {session, GetNextLevelToPlay(level, isWon ? parameters->postLevelAction : PostLevelAction::Exit)};
}

Routine FlowHelper::PlayFeatureMapLevel(LevelProxy level, std::function<void(const LevelSession& session)> afterLevel)
{
    const std::string subContext = "Level" + level.DisplayName();
    co_yield Fiber::OnExit{[subContext] { Analytics::LeaveLevelFlow(subContext, nullptr); }};
    co_yield nullptr;
    Analytics::EnterLevelFlow(level, subContext, nullptr);

    const auto start = New<EnumeratorResult<LevelStartResult>>();
    co_yield WaitForLevelStartView(level, start);
    if (!start->value.wantToPlay)
        co_return;

    const auto played = New<EnumeratorResult<LevelPlayed>>();
    // The failed view stays on by default, so lives and retries apply here as on the main map.
    co_yield WaitForLevelPlayed(level, {.pregameBoosters = start->value.selectedBoosters, .showResultView = false},
                                played);
    afterLevel(*played->value.session);
    co_yield UIViewManager::Instance()->WaitForFadeDown();
    co_yield UIViewManager::Instance()->WaitForFadeAndSwitch();
}

bool FlowHelper::IsMainLevel(const LevelProxy& level)
{
    // Compares identity, not content. A level without a root database is not a main level.
    const Ref<LevelDatabase> root = level.RootDatabase();
    return root && root == Ref<LevelDatabase>(MainProgressionManager::Instance()->GetDatabase());
}

LevelProxy FlowHelper::GetNextLevelToPlay(const LevelProxy& played, PostLevelAction action)
{
    switch (action)
    {
    case PostLevelAction::ReplayLevel: return played;
    case PostLevelAction::PlayNextLevel: return played.NextLevel();
    default: return LevelProxy::Invalid;
    }
}

} // namespace fizzmere::level

/*
 * Takes a tournament level from its start popup through play and back to the tournament's map. The
 * popup's result supplies the boosters, and the state of the played session then decides between
 * keeping a score and using a life. That is settled before the map is opened.
 */
#include "level/flows/TournamentLevelFlow.h"

#include "board/session/LevelSession.h"
#include "events/leaderboards/LocalScore.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/views/TournamentMapView.h"
#include "foundation/fibers/Fiber.h"
#include "level/analytics/Analytics.h"
#include "level/flows/FlowHelper.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::level {

using ui::UIViewManager;

Routine TournamentLevelFlow::Logic()
{
    // Runs on a declined popup as well. The instance is fetched anew at that time, as it may be
    // gone by then.
    co_yield Fiber::OnExit{[] {
        if (const Ref<Analytics> analytics = Analytics::Instance())
            analytics->InvalidateMissionContext();
    }};
    if (const Ref<Analytics> analytics = Analytics::Instance())
        analytics->UpdateMissioncontext(levelToPlay, std::nullopt);

    const auto start = New<EnumeratorResult<LevelStartResult>>();
    co_yield FlowHelper::WaitForLevelStartView(levelToPlay, start);
    if (!start->value.wantToPlay)
        co_return;

    const auto played = New<EnumeratorResult<LevelPlayed>>();
    co_yield FlowHelper::WaitForLevelPlayed(
        levelToPlay,
        {.pregameBoosters = start->value.selectedBoosters,
         .onComplete =
             [](board::LevelSession& session) { session.Level().SaveSessionAccomplishment(session.Points()); }},
        played);

    const board::LevelSession& session = *played->value.session;
    const Ref<events::TournamentManager> tournaments = events::TournamentManager::Instance();
    // An attempt that ends uncompleted with no move used costs nothing; from one used move on it
    // takes a life.
    if (session.State() == board::LevelSession::SessionState::Completed)
        tournaments->SetPersistedUnsubmittedScore(
            events::LocalScore{.leaderboard = levelToPlay.Index(), .score = session.Points()});
    else if (session.MovesUsed() > 0)
        tournaments->UseLife();

    UIViewManager::Instance()->FadeAndSwitchView<events::TournamentMapView>({Any(played->value.nextLevel)});
    // Keeps the routine going until the switch is over, so the mission context is invalidated only
    // after that.
    co_yield UIViewManager::Instance()->WaitForFadeDown();
    co_yield UIViewManager::Instance()->WaitForFadeAndSwitch();
}

} // namespace fizzmere::level

/*
 * Runs one daily quest attempt from the start popup to the quest path. Both phases of play come
 * from FlowHelper, which hand back their answers through result objects that this flow reads once
 * each wait is over. The win is submitted before the screen fades, while its points are saved and
 * its popup shown only after the fade down. Declining in the start popup ends the flow with no
 * change of screen.
 */
#include "level/flows/DailyQuestFlow.h"

#include "board/session/LevelSession.h"
#include "foundation/fibers/Fiber.h"
#include "level/analytics/Analytics.h"
#include "level/flows/FlowHelper.h"
#include "map/MainMapView.h"
#include "meta/daily_quests/DailyQuestManager.h"
#include "meta/daily_quests/DailyQuestNoticeViews.h"
#include "meta/daily_quests/DailyQuestView.h"
#include "ui/views/UIViewManager.h"
#include "ui/views/UIViewState.h"

namespace fizzmere::level {

using ui::UIViewManager;

Routine DailyQuestFlow::Logic()
{
    const std::string subContext = "Level" + levelToPlay.DisplayName();
    // Registered before the context is added, so that declining, finishing and termination all
    // remove it. The string is captured by copy and does not depend on the routine's locals.
    co_yield Fiber::OnExit{[subContext] {
        if (const Ref<Analytics> analytics = Analytics::Instance())
        {
            analytics->RemoveSubContext(subContext);
            analytics->InvalidateMissionContext();
        }
    }};
    if (const Ref<Analytics> analytics = Analytics::Instance())
    {
        analytics->UpdateMissioncontext(levelToPlay, std::nullopt);
        analytics->AddSubContext(subContext);
    }

    const auto start = New<EnumeratorResult<LevelStartResult>>();
    co_yield FlowHelper::WaitForLevelStartView(levelToPlay, start);
    if (!start->value.wantToPlay)
        co_return;

    const auto played = New<EnumeratorResult<LevelPlayed>>();
    co_yield FlowHelper::WaitForLevelPlayed(
        levelToPlay,
        {.pregameBoosters = start->value.selectedBoosters, .showResultView = false, .showFailedView = false}, played);

    // The helper's exit handler has ended the session by now, but `played` still holds a reference
    // to it.
    board::LevelSession& session = *played->value.session;
    const bool won = session.State() == board::LevelSession::SessionState::Completed;
    if (won)
        meta::DailyQuestManager::Instance()->SubmitCurrentDailyQuestCompletion();

    const Ref<UIViewManager> views = UIViewManager::Instance().Lock();
    views->FadeAndSwitchView<map::MainMapView>();
    co_yield views->WaitForFadeDown();

    if (won)
    {
        session.Level().SaveSessionAccomplishment(session.Points());
        co_yield views->ShowView<meta::DailyQuestCompletedView>()->WaitForClose();
    }
    views->ShowView<meta::DailyQuestView>({Any(showLevelStartViewOnClose)});

    // A replay asked for from the level's end plays the same quest again, right after this flow.
    if (played->value.nextLevel == levelToPlay)
        Flow::Enqueue(New<DailyQuestFlow>(levelToPlay, showLevelStartViewOnClose));
}

} // namespace fizzmere::level

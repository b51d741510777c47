/*
 * Plays the level through FlowHelper, and once the session is handed back records its outcome with
 * the challenge manager before fading to the map.
 */
#include "meta/one_life_challenge/OneLifeChallengeLevelFlow.h"

#include "board/session/LevelSession.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "level/flows/FlowHelper.h"
#include "meta/one_life_challenge/OneLifeChallengeMapView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {

using ui::UIViewManager;

Routine OneLifeChallengeLevelFlow::Logic()
{
    // The callback captures its own copy of the level, so it does not depend on this flow still
    // being alive.
    co_yield level::FlowHelper::PlayFeatureMapLevel(
        levelToPlay, [played = levelToPlay](const board::LevelSession& session) {
            const auto manager = liveops::FeatureManager::GetFeatureHandler<events::OneLifeChallengeManager>();
            const bool completed = session.State() == board::LevelSession::SessionState::Completed;
            if (!completed && session.MovesUsed() > 0)
            {
                // Names the level that was lost, which the result view marks; progress alone
                // cannot tell it after the reset.
                manager->SetFailedLevelProxy(played);
                manager->ResetProgress();
            }
            if (completed)
            {
                // The win is recorded before the next level is asked for, so that the answer can
                // take it into account.
                manager->LevelCompleted(played);
                const level::LevelProxy next = manager->GetNextLevel();
                UIViewManager::Instance()->FadeAndSwitchView<OneLifeChallengeMapView>(
                    {Any(map::MapViewInitData{next, next, OneLifeChallengeMapView::LevelTypeName, true})});
            }
            else
                UIViewManager::Instance()->FadeAndSwitchView<OneLifeChallengeMapView>();
        });
}

} // namespace fizzmere::meta

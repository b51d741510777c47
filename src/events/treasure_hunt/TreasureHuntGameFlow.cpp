/*
 * Runs one hunt level through the shared feature-map flow, then returns to the hunt's map. A
 * completed level is recorded first and the map is told which level comes next; after another
 * outcome the map opens without parameters.
 */
#include "events/treasure_hunt/TreasureHuntGameFlow.h"

#include "board/session/LevelSession.h"
#include "events/treasure_hunt/TreasureHuntManager.h"
#include "events/treasure_hunt/TreasureHuntMapView.h"
#include "level/flows/FlowHelper.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::events {

using ui::UIViewManager;

Routine TreasureHuntGameFlow::Logic()
{
    // The level is copied into the callback, which therefore needs nothing from this flow object.
    co_yield level::FlowHelper::PlayFeatureMapLevel(
        levelToPlay, [played = levelToPlay](const board::LevelSession& session) {
            const auto manager = liveops::FeatureManager::GetFeatureHandler<TreasureHuntManager>();
            if (session.State() == board::LevelSession::SessionState::Completed)
            {
                // Must precede GetNextLevel, which adds one to the stored progress: after dot 3 is
                // recorded, next is dot 4.
                manager->LevelCompleted(played);
                const level::LevelProxy next = manager->GetNextLevel();
                UIViewManager::Instance()->FadeAndSwitchView<TreasureHuntMapView>(
                    {Any(map::MapViewInitData{next, next, TreasureHuntMapView::LevelTypeName, true})});
            }
            else
                UIViewManager::Instance()->FadeAndSwitchView<TreasureHuntMapView>();
        });
}

} // namespace fizzmere::events

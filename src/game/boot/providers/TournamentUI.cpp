/*
 * Lets the tournament logic reach views, levels and notifications through the game's global
 * instances, which are looked up at each call. The unlock message is the one step that takes time:
 * it waits for a callback from the view and then moves the player to the tournament map.
 */
#include "game/boot/providers/TournamentUI.h"

#include "events/tournament/TournamentLevelDatabase.h"
#include "events/tournament/TournamentSetup.h"
#include "events/tournament/views/TournamentMapView.h"
#include "events/tournament/views/TournamentNoticeViews.h"
#include "level/data/LevelDatabaseCollection.h"
#include "meta/notifications/NotificationManager.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

// The flag lives in a shared_ptr because the view's callback and this coroutine both use it, and
// either may outlast the other.
Routine TournamentUI::ShowUnlockedMessage()
{
    // The three tickets that the unlock popup has granted already.
    auto completed = std::make_shared<bool>(false);
    events::TournamentUnlockedView::TournamentUnlockedViewParameters parameters{
        .itemUnlocked = player_state::InventoryItem::TicketBronze,
        .rewards = {{player_state::InventoryItem::TicketBronze.value, 3}},
        .Completed = [completed] { *completed = true; }};
    ui::UIViewManager::Instance()->ShowView<events::TournamentUnlockedView>({Any(std::move(parameters))});
    // Checks once per frame. Only the Completed callback ends this wait, so the map is not opened
    // before it has run.
    while (!*completed)
        co_yield NextFrame;
    ui::UIViewManager::Instance()->FadeAndSwitchView<events::TournamentMapView>();
}

// Without a tournament database the result is LevelProxy::Invalid, so callers should test for it
// before using the level.
level::LevelProxy TournamentUI::GetTournamentLevel(int levelIndex, int period)
{
    const Ref<events::TournamentLevelDatabase> database =
        level::LevelDatabaseCollection::Instance()->GetLevelDatabase<events::TournamentLevelDatabase>(
            map::MapIdentifier::Tournament);
    return database ? database->GetTournamentLevel(levelIndex, period) : level::LevelProxy::Invalid;
}

// Does nothing when there is no notification manager. The time is expected in the player's local
// time, as the parameter's name says.
void TournamentUI::ScheduleNotificationWhenTournamentIsJoinable(DateTime localTime)
{
    if (const Ref<meta::NotificationManager> notifications = meta::NotificationManager::Instance())
        notifications->ScheduleNotification(meta::NotificationManager::NotificationType::TournamentJoinable, localTime);
}

} // namespace fizzmere::game

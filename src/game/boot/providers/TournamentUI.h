#pragma once

#include "events/tournament/TournamentManager.h"
#include "game/boot/providers/DialogViewProvider.h"

namespace fizzmere::game {

/// The tournament manager's way to the game's views: the unlocked message, the levels of the tournament's database and
/// the notification that a new tournament can be joined.
class TournamentUI : public DialogViewProvider, public events::TournamentManager::ITournamentUIProvider
{
public:
    /// Then fades to the tournament map, without waiting for the fade.
    Routine ShowUnlockedMessage() override;
    level::LevelProxy GetTournamentLevel(int levelIndex, int period) override;
    void ScheduleNotificationWhenTournamentIsJoinable(DateTime localTime) override;
};

} // namespace fizzmere::game

#include "game/boot/providers/TournamentUI.h"

#include "events/tournament/TournamentLevelDatabase.h"
#include "events/tournament/TournamentSetup.h"
#include "level/data/LevelDatabaseCollection.h"

namespace fizzmere::game {

std::string TournamentUI::GetRankAsString(events::TournamentRank rank)
{
    const Ref<events::TournamentSetup>& setup = events::TournamentSetup::Instance();
    return setup ? setup->GetRankName(rank) : std::string();
}

Routine TournamentUI::ShowUnlockedMessage()
{
    // TODO(tournaments): show the tournament-unlocked view with three Bronze tickets, then fade to the tournament map.
    co_return;
}

level::LevelProxy TournamentUI::GetTournamentLevel(int levelIndex, int period)
{
    const Ref<events::TournamentLevelDatabase> database =
        level::LevelDatabaseCollection::Instance()->GetLevelDatabase<events::TournamentLevelDatabase>(
            map::MapIdentifier::Tournament);
    return database ? database->GetTournamentLevel(levelIndex, period) : level::LevelProxy::Invalid;
}

void TournamentUI::ScheduleNotificationWhenTournamentIsJoinable(DateTime)
{
    // TODO(local-notifications): schedule the notification of type TournamentJoinable after that local time.
}

} // namespace fizzmere::game

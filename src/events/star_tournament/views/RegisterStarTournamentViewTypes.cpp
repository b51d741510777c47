/*
 * Registers the row component, both views and the map button with the type module in a single
 * call, next to the popup types that are registered separately.
 */
#include "events/star_tournament/views/RegisterStarTournamentViewTypes.h"

#include "core/types/TypeRegistry.h"
#include "events/star_tournament/views/StarTournamentEndedView.h"
#include "events/star_tournament/views/StarTournamentLeaderboardView.h"
#include "events/star_tournament/views/StarTournamentMapButton.h"

namespace fizzmere::events {

void RegisterStarTournamentViewTypes(TypeModule& module)
{
    module.Add<StarTournamentLeaderboardItem, StarTournamentLeaderboardView, StarTournamentEndedView,
               StarTournamentMapButton>();
}

} // namespace fizzmere::events

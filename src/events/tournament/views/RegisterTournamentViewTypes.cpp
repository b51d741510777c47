#include "events/tournament/views/RegisterTournamentViewTypes.h"

#include "core/types/TypeRegistry.h"
#include "events/tournament/views/TournamentRankSelectButton.h"

namespace fizzmere::events {

void RegisterTournamentViewTypes(TypeModule& module)
{
    module.Add<TournamentRankSelectButton>();
}

} // namespace fizzmere::events

/*
 * Binds the fields of a local score to the short JSON keys under which they are saved and read
 * back.
 */
#include "events/leaderboards/LocalScore.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::events {

void LocalScore::RegisterTypes(TypeModule& module)
{
    module.Add<LocalScore>("LocalScore")
        .Json("l", &LocalScore::leaderboard)
        .Json("s", &LocalScore::score)
        .Json("v", &LocalScore::videoId)
        .Json("sc", &LocalScore::submittedToCloud);
}

} // namespace fizzmere::events

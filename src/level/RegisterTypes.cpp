/*
 * Adds the level types to the game's type module by calling one registration function per area,
 * level data first and analytics events last.
 */
#include "level/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "level/analytics/Analytics.h"
#include "level/data/RegisterLevelDataTypes.h"
#include "level/game_screen/RegisterGameScreenTypes.h"
#include "level/game_screen/RegisterInterludeTypes.h"

namespace fizzmere::level {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterLevelDataTypes(registry.Game());
    RegisterInterludeTypes(registry.Game());
    RegisterGameScreenTypes(registry.Game());
    Analytics::RegisterTypes(registry.Game());
}

} // namespace fizzmere::level

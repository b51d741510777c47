/*
 * Adds the map's component types and the enums they use to a type module, so that they can be
 * found by name.
 */
#include "map/elements/RegisterElementTypes.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "map/elements/MapCrate.h"
#include "map/elements/MapDot.h"
#include "map/elements/MapPowerUpDoodad.h"
#include "map/elements/MapProgressionEnabler.h"
#include "map/elements/SideCloudController.h"

namespace fizzmere::map {

void RegisterElementTypes(TypeModule& module)
{
    module.Add<MapDotBase>();
    // MapDot declares no Describe of its own, so its name and base are given here.
    module.Add<MapDot>("MapDot").Base<MapDotBase>();
    module.Add<MapDotStars>();
    module.Add<LevelDot>();
    module.Add<GateDot>();
    module.Add<MapCrate>();
    module.Add<MapPowerUpDoodad>();
    module.Add<MapProgressionEnabler>();
    module.Add<SideCloudController>();

    // Names go by position and must follow the enumerators' order. UnlockedFlagName in
    // MapPowerUpDoodad.cpp repeats this list, so change both together.
    module.Add<FeatureType>("FeatureType").Names({"None", "DailyQuests", "Vip", "Tournament"});
    module.Add<MapPowerUpDoodad::UnlockType>("MapPowerUpDoodad.UnlockType").Names({"Booster", "Feature"});
    module.Add<MapPowerUpDoodad::AnimateInFromDirection>("MapPowerUpDoodad.AnimateInFromDirection")
        .Names({"None", "Left", "Right"});
}

} // namespace fizzmere::map

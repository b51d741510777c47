/*
 * Registers the map's types area by area, each through its own function. Six of these calls fill
 * the game's own module and the last fills a package's module.
 */
#include "map/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "map/MainMapView.h"
#include "map/elements/RegisterElementTypes.h"
#include "map/features/FeaturePopups.h"
#include "map/popups/MapPopupManager.h"
#include "map/popups/XperiaGiftPopupManager.h"
#include "map/side_buttons/RegisterSideButtonTypes.h"
#include "map/streaming/RegisterStreamingTypes.h"

namespace fizzmere::map {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterMapPopupTypes(registry.Game());
    RegisterStreamingTypes(registry.Game());
    RegisterElementTypes(registry.Game());
    RegisterSideButtonTypes(registry.Game());
    RegisterMainMapTypes(registry.Game());
    RegisterFeatureTypes(registry.Game());

    // Kept out of the game's module, so these types belong to that package alone.
    RegisterPartnerGiftTypes(registry.Package("xperia-games-club"));
}

} // namespace fizzmere::map

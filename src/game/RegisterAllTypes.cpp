/*
 * Fills the global registry by calling the registration function of each folder in a fixed order.
 * StartGame runs it before it freezes the registry, so every type has to be added by the time it
 * returns.
 */
#include "accounts/RegisterTypes.h"
#include "ads/RegisterTypes.h"
#include "analytics/RegisterTypes.h"
#include "board/RegisterTypes.h"
#include "board_view/RegisterTypes.h"
#include "cloud/RegisterTypes.h"
#include "content/RegisterTypes.h"
#include "core/RegisterTypes.h"
#include "core/types/TypeRegistry.h"
#include "crash/RegisterTypes.h"
#include "device/RegisterTypes.h"
#include "engine/RegisterTypes.h"
#include "events/RegisterTypes.h"
#include "foundation/RegisterTypes.h"
#include "game/RegisterTypes.h"
#include "level/RegisterTypes.h"
#include "liveops/RegisterTypes.h"
#include "map/RegisterTypes.h"
#include "meta/RegisterTypes.h"
#include "player_state/RegisterTypes.h"
#include "popups/RegisterTypes.h"
#include "purchases/RegisterTypes.h"
#include "runtime/RegisterTypes.h"
#include "ui/RegisterTypes.h"
#include "user_support/RegisterTypes.h"

namespace fizzmere::game {

void RegisterAllTypes()
{
    TypeRegistry& registry = TypeRegistry::Global();
    // This one type stands for the whole set: once it is registered, a further call adds nothing.
    // Code that registers it separately beforehand would therefore keep all the folders below from
    // being registered here.
    if (TypeOf<Object>().IsRegistered())
        return;

    // Scans answer in the order of registration, so moving a call can change the order in which
    // plug-ins are found.
    core::RegisterTypes(registry);
    engine::RegisterTypes(registry);
    foundation::RegisterTypes(registry);
    runtime::RegisterTypes(registry);
    ui::RegisterTypes(registry);
    content::RegisterTypes(registry);
    cloud::RegisterTypes(registry);
    analytics::RegisterTypes(registry);
    device::RegisterTypes(registry);
    crash::RegisterTypes(registry);
    accounts::RegisterTypes(registry);
    player_state::RegisterTypes(registry);
    board::RegisterTypes(registry);
    board_view::RegisterTypes(registry);
    level::RegisterTypes(registry);
    map::RegisterTypes(registry);
    popups::RegisterTypes(registry);
    meta::RegisterTypes(registry);
    liveops::RegisterTypes(registry);
    events::RegisterTypes(registry);
    purchases::RegisterTypes(registry);
    ads::RegisterTypes(registry);
    user_support::RegisterTypes(registry);
    // The game's own types come last, after the folders whose classes they name as bases, such as
    // the boot base from foundation and the view base from ui.
    game::RegisterTypes(registry);
}

} // namespace fizzmere::game

/*
 * Describes the boot's types to the type registry, all within the module named foundation. The
 * registered names are separate strings, so renaming or moving a C++ class leaves them as they
 * are.
 */
#include "foundation/boot/RegisterBootTypes.h"

#include "core/types/TypeRegistry.h"
#include "foundation/boot/BootBaseWithBootstrapping.h"
#include "foundation/boot/BootSessionStore.h"
#include "foundation/lifecycle/LifecycleBroadcaster.h"

namespace fizzmere::foundation {

void RegisterBootTypes(TypeRegistry& registry)
{
    TypeModule& module = registry.Package("foundation");
    module.Add<BootBaseBasic>();
    module.Add<BootBaseWithBootstrapping>("VelmoraModules.Foundation.BootBaseWithBootstrapping").Base<BootBaseBasic>();
    AddBootResultEvent(module);
    // The JSON keys are likewise independent of the field names; changing a key means that data
    // written under the old one no longer matches.
    module.Add<SessionDto>("VelmoraModules.Configuration.Recovery.SessionDto")
        .Json("LastSessionCompletedBoot", &SessionDto::lastSessionCompletedBoot)
        .Json("CurrentSessionCompletedBoot", &SessionDto::currentSessionCompletedBoot);
    module.Add<LifecycleBroadcaster>("VelmoraModules.ComponentLifecycle.LifecycleBroadcaster").Base<Component>();
}

} // namespace fizzmere::foundation

/*
 * Fills the type registry, the boot's types first and then the container's interfaces. The
 * interfaces are registered under names written out as strings, so renaming one in C++ leaves its
 * lookup name unchanged.
 */
#include "foundation/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "foundation/boot/ISystem.h"
#include "foundation/boot/RegisterBootTypes.h"

namespace fizzmere::foundation {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterBootTypes(registry);

    TypeModule& container = registry.Package("di-container");
    container.AddInterface<ISystem>("VelmoraModules.Foundation.ISystem");
    container.AddInterface<ISystemBuilder>("VelmoraModules.Foundation.ISystemBuilder");
    container.AddInterface<ISystemComposer>("VelmoraModules.Foundation.ISystemComposer");
}

} // namespace fizzmere::foundation

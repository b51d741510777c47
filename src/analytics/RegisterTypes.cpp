#include "analytics/RegisterTypes.h"

#include "analytics/client/EventContract.h"
#include "analytics/client/EventMock.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::analytics {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TypeModule& client = registry.Package("analytics");
    RegisterEventParamTypes(client);
    client.Add<EventMock>();
}

} // namespace fizzmere::analytics

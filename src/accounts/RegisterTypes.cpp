#include "accounts/RegisterTypes.h"

#include "accounts/sync/CloudSynchronizerAnalyticsDecorator.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::accounts {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TypeModule& module = registry.Package("accounts");
    RegisterSynchronizationTypes(module);
}

} // namespace fizzmere::accounts

/*
 * Registers the request types under the package "cloud", then hands the whole registry on for the
 * records.
 */
#include "cloud/RegisterTypes.h"

#include "cloud/records/RecordRegistration.h"
#include "cloud/request/GwsCoreSystem.h"

namespace fizzmere::cloud {

void RegisterTypes(TypeRegistry& registry)
{
    RegisterRequestTypes(registry.Package("cloud"));
    RegisterRecords(registry);
}

} // namespace fizzmere::cloud

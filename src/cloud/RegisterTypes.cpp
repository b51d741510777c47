#include "cloud/RegisterTypes.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterTypes(TypeRegistry& registry)
{
    RegisterRecords(registry);
}

} // namespace fizzmere::cloud

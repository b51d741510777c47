#pragma once

#include "core/json/JsonTree.h"
#include "core/types/TypeRegistry.h"

// Describes the game web service's records, under the names that the service knows them by.

namespace fizzmere::cloud {

template <class Record>
TypeBuilder<Record> AddRecord(TypeModule& module, const std::string& name)
{
    return module.Add<Record>("VelmoraModules.VelmoraCloud.GameWebServiceApi." + name);
}

void RegisterRecords(TypeRegistry& registry);

} // namespace fizzmere::cloud

/*
 * Adds the undecoded JSON value and two interfaces to the registry's "json" package, which makes
 * them known to reflection.
 */
#include "runtime/json/RegisterJsonTypes.h"

#include "core/types/TypeRegistry.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/MiniJSONValue.h"
#include "runtime/json/SchemaEnumProviders.h"

namespace fizzmere::runtime {

void RegisterJsonTypes(TypeRegistry& registry)
{
    TypeModule& module = registry.Package("json");
    module.Add<MiniJSONValue>("VelmoraModules.Json.MiniJSONValue");
    module.AddInterface<IJsonSerializationCallback>("VelmoraModules.Json.IJsonSerializationCallback");
    // SchemaEnumProviders finds its provider classes by asking for those that implement this
    // interface.
    module.AddInterface<schema::ICustomSchemaEnumValuesProvider>("ConfigSchema.ICustomSchemaEnumValuesProvider");
}

} // namespace fizzmere::runtime

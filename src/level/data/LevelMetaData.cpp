/*
 * Turns the class name and JSON text of a stub into meta data, trying a fixed list of types.
 */
#include "level/data/LevelMetaData.h"

#include "core/types/Type.h"
#include "runtime/json/JsonSerializer.h"

namespace fizzmere::level {

Ref<LevelMetaData> LevelMetaData::Decode(std::string_view className, std::string_view json)
{
    for (const Type* type : {&TypeOf<LevelMetaData>(), &TypeOf<DummyLevelMetaData>(), &TypeOf<RewardLevelMetaData>(),
                             &TypeOf<GateMetaData>(), &TypeOf<NormalLevelMetaData>()})
    {
        // Either form of the name will do. Empty text is decoded as an empty object.
        if (className == type->Name() || className == type->FullName())
            return runtime::JsonSerializer::Decode(*type, json.empty() ? "{}" : json).Get<Ref<LevelMetaData>>();
    }
    return nullptr;
}

} // namespace fizzmere::level

#pragma once

#include "board/ecs/Entity.h"
#include "core/json/JsonTree.h"
#include "core/types/ValueRef.h"

namespace fizzmere::board {

/// Reads and writes entity JSON: one object that maps component class names to their values.
///
/// Unlike the general serializer it never fails on a value: one that cannot be read leaves the member as it was.
class EntitySerializer
{
public:
    enum class MissingComponents
    {
        Ignore,
        Create,
    };

    /// Text that is no JSON object counts as an object without keys.
    static void ReadEntity(Entity& entity, std::string_view json, MissingComponents missing);
    static void ReadEntity(Entity& entity, const JsonMap& tables, MissingComponents missing);
    static std::string WriteEntity(const Entity& entity, ComponentSet leftOut);

    /// The members of a component or record that have a JSON key.
    static Ref<JsonMap> ObjectToHashtable(ValueRef object);
    static void HashtableToObject(ValueRef object, const JsonMap& table);
};

} // namespace fizzmere::board

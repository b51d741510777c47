#pragma once

#include "core/object/Ref.h"

#include <string>

namespace fizzmere::board {

class Entity;

/// A kind of piece: the id of its template, and entity JSON with the values that differ from the template's.
struct EntityType
{
    std::string id;
    std::string data;

    static const EntityType None;

    bool IsValid() const { return !id.empty(); }

    /// One shared scratch entity, filled with this type's data and id. The next call, on any type, refills it.
    Ref<Entity> GetEntity() const;

    /// A new entity of no world that holds the data, or null when there is none.
    Ref<Entity> GetDeserializedEntity() const;

    /// Compares the data as text.
    bool operator==(const EntityType&) const = default;
};

} // namespace fizzmere::board

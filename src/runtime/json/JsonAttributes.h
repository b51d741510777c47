#pragma once

#include "core/json/JsonSerializable.h"
#include "core/object/Object.h"

#include <string>
#include <vector>

// What a serializable class may declare besides its keys. Derived classes inherit each mark.
namespace fizzmere::runtime {

/// The id that is written under "_type_", by which the class is found again when reading through a base class.
struct JsonTypeAttribute
{
    std::string id;
};

/// Lets a class without a type id be written in a list or dictionary of its base class, though it cannot be read back.
struct JsonOmitValidatingPolymorphismAttribute
{};

/// Keys that the class used in the past. They are skipped like any unknown key; do not give them a new meaning.
struct ObsoleteJsonNameAttribute
{
    std::vector<std::string> jsonName;
};

class IJsonSerializationCallback : public virtual Object
{
public:
    /// Runs before the members are read for writing.
    virtual void PreSerialize() = 0;

    /// Runs after all the keys of a map were applied.
    virtual void PostDeserialize() = 0;
};

} // namespace fizzmere::runtime

#pragma once

#include "core/json/JsonTree.h"
#include "core/types/ValueRef.h"

namespace fizzmere::runtime {

/// Converts between places of one declared type and values of a JSON tree. Any thread may use it.
class IEncoder
{
public:
    virtual ~IEncoder() = default;

    virtual Any Encode(ValueRef value) const = 0;

    /// Writes an object as its own class rather than as the declared one.
    virtual Any EncodeWithPolymorphism(ValueRef value) const { return Encode(value); }

    /// Replaces what the target holds.
    virtual void Decode(const Any& tree, ValueRef target) const = 0;

    /// Like Decode, for a target that was just default-constructed and so needs no reset.
    virtual void DecodeIntoNew(const Any& tree, ValueRef target) const { Decode(tree, target); }

    /// Whether the tree value stands for a value at all; if not, an optional stays empty.
    virtual bool HasValue(const Any& tree) const { return !tree.IsNone(); }
};

/// Throws the cast error for a tree value of the wrong kind. It never shows the value, which may be a secret.
[[noreturn]] void ThrowWrongJsonKind(const Any& tree, std::string_view expected);

// Null for none; any other kind of value throws.
Ref<JsonMap> CastToJsonMap(const Any& tree);
Ref<JsonList> CastToJsonList(const Any& tree);

/// What a place holds, looking through references, optionals and Any; an object is seen as its own class.
/// No place when it holds nothing.
ValueRef Contents(ValueRef place);

/// Gives the place its type's default value: zero, empty or newly constructed.
void ResetToDefault(ValueRef place);

} // namespace fizzmere::runtime

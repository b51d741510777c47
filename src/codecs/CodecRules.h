#pragma once

#include "core/types/ValueRef.h"

#include <memory>

namespace fizzmere {
class JsonList;
class JsonMap;
} // namespace fizzmere

namespace fizzmere::runtime {
class IEncoder;
class TreeKey;
} // namespace fizzmere::runtime

// How the ready-made codecs convert each kind of value. They read and write the same JSON as the serializer's
// reflective path for valid data, and differ from it on purpose only where a rule below says so.
namespace fizzmere::codecs {

/// Converts between places of one declared type and values of a JSON tree. Immutable, so any thread may use it.
class Codec
{
public:
    virtual ~Codec() = default;

    /// The tree value of a place of the declared type; an object in it may be of a derived class.
    virtual Any Encode(ValueRef value) const = 0;

    /// Appends a key of what Encode would give (see TreeKey), running the same hooks; this one keys that tree.
    virtual void AddKey(ValueRef value, runtime::TreeKey& key) const;

    /// Replaces what the target holds.
    virtual void Decode(const Any& tree, ValueRef target) const { DecodeIntoNew(tree, target); }

    /// Like Decode, for a target that holds its type's default value.
    virtual void DecodeIntoNew(const Any& tree, ValueRef target) const = 0;

    /// Whether an optional of the declared type holds a value after reading the tree value.
    virtual bool HasValue(const Any& tree) const { return !tree.IsNone(); }

    /// A new value of the declared type, or none. The tree value is not null.
    virtual Any DecodeNew(const Any& tree, const Type& type) const;
};

// The map or the list of a tree value, without counting a reference; null for null, and any other value throws.
const JsonMap* MapOf(const Any& tree);
const JsonList* ListOf(const Any& tree);

/// The serializer's own encoder of a kind whose rule the codecs share: bool, int, float, text, DateTime, a piece of
/// JSON kept as it came, and whatever the codec rules do not know (such as Any).
std::unique_ptr<Codec> SharedRule(const runtime::IEncoder& encoder);

/// A null fails, where the reflective path reads 0.
std::unique_ptr<Codec> LongRule(const runtime::IEncoder& encoder);

/// A null, and an integer that a double cannot hold exactly, fail; the reflective path reads 0 and takes the integer.
std::unique_ptr<Codec> DoubleRule(const runtime::IEncoder& encoder);

/// A null fails, where the reflective path reads all channels 0. Other unreadable text is all channels 0 in both.
std::unique_ptr<Codec> ColorRule(const runtime::IEncoder& encoder);

/// Written as its number. Read from a numeric text even when no member has that number, from a double truncated
/// toward zero, from an int, or from a name or comma-separated names in exact letter case; whatever names no member
/// gives "Unknown" where the enumeration has it, and otherwise no value, which fails a plain member or element.
std::unique_ptr<Codec> EnumRule(const Type& enumeration);

std::unique_ptr<Codec> OptionalRule(const Codec& element);

/// Elements go to the element type's codec, so a derived object is written with its declared class's keys.
std::unique_ptr<Codec> ListRule(const Codec& element);

/// Keys that are not text travel in their text form, as the serializer's key encoder reads them.
std::unique_ptr<Codec> DictionaryRule(const runtime::IEncoder& key, const Codec& element);

/// A Ref or Weak to a record object: null stays null, and anything else goes to the object's declared class.
std::unique_ptr<Codec> ReferenceRule(const Codec& record);

} // namespace fizzmere::codecs

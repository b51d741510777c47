#pragma once

#include "runtime/json/Encoder.h"
#include "runtime/json/TypeInfoCache.h"

#include <atomic>

namespace fizzmere::runtime {

/// Maps the marked members of one declared class or plain record to the keys of a JSON object.
/// A record that is not inside an optional reads null as a default one.
class ObjectEncoder final : public IEncoder
{
public:
    static constexpr std::string_view POLYMORPHISM_TYPE_KEY = "_type_";
    static constexpr std::string_view DEPRECATED_POLYMORPHISM_TYPE_KEY = "$type";

    ObjectEncoder(const Type& declaredType, TypeInfoCache& typeInfoCache);

    Any Encode(ValueRef value) const override;
    Any EncodeWithPolymorphism(ValueRef value) const override;
    void Decode(const Any& tree, ValueRef target) const override;
    void DecodeIntoNew(const Any& tree, ValueRef target) const override;

    /// Sets the members that the map has keys for. After a failure, those set so far keep their new values.
    void Apply(const JsonMap& map, ValueRef instance) const;

private:
    Any Write(ValueRef instance, const Type& writtenAs) const;

    /// None when the map's type id names no class that fits.
    Any ReadObject(const JsonMap& map) const;
    const MemberTable& MembersOf(const Type& type) const;

    const Type& declaredType;
    std::optional<std::string> declaredTypeId;
    TypeInfoCache& typeInfoCache;

    /// Fetched on first use, because a class may contain itself.
    mutable std::atomic<const MemberTable*> declaredMembers = nullptr;
};

} // namespace fizzmere::runtime

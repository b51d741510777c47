#pragma once

#include "core/OrderedMap.h"
#include "core/types/Type.h"

#include <mutex>
#include <unordered_map>

// What the serializer knows of each class's JSON members.

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::runtime {

class EncoderRepository;
class IEncoder;

/// One member that is marked JsonSerializable.
struct PropertyMetadata
{
    const Member* member = nullptr;
    const IEncoder* encoder = nullptr;
    bool omitIfNull = false;

    /// Some class derived from the member's declared class has a type id.
    bool isPolymorphic = false;
};

/// By JSON key, in the order of declaration, inherited members first.
using MemberTable = OrderedMap<std::string, PropertyMetadata>;

/// What the serializer knows of classes, gathered on first use and kept. Safe on any thread.
class TypeInfoCache
{
public:
    explicit TypeInfoCache(EncoderRepository& repository) : repository(repository) {}

    /// Throws for a class that is not registered, or has two members under one key.
    const MemberTable& GetPropertyMetadatas(const Type& type);

    /// The class's own id or its nearest ancestor's.
    static std::optional<std::string> GetTypeIdFromType(const Type& type);

    /// The first registered class with this id that is the base class or derives from it, or null.
    const Type* GetType(std::string_view id, const Type& base);

private:
    MemberTable BuildMemberTable(const Type& type);
    bool IsBaseOfAClassWithId(const Type& type);

    /// Those of the registry that `relative` is in.
    const std::vector<const Type*>& ClassesWithId(const Type& relative);

    EncoderRepository& repository;
    std::mutex lock;
    std::unordered_map<const Type*, MemberTable> memberTables;
    std::unordered_map<const TypeRegistry*, std::vector<const Type*>> classesWithId;
};

} // namespace fizzmere::runtime

#pragma once

#include "core/types/Type.h"

// Selections among the members and attributes of one type. The results are the registry's own descriptors, which
// read, write and invoke by themselves.
namespace fizzmere::foundation {

/// Of each pair, one bit alone narrows a selection; both or neither leave it whole. The registry describes only what
/// may be reached, so every type and member in it counts as public.
enum class BindingFlags
{
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
    Default = Instance | Static | Public | NonPublic,
};

constexpr BindingFlags operator|(BindingFlags a, BindingFlags b)
{
    return static_cast<BindingFlags>(static_cast<int>(a) | static_cast<int>(b));
}

/// Whether the flags select something described that is static, or is not.
bool Selects(BindingFlags flags, bool isStatic);

// Inherited ones come first. Static members belong to their declaring type alone.
std::vector<const Callable*> GetMethods(const Type& type, BindingFlags flags = BindingFlags::Default);
std::vector<const Member*> GetProperties(const Type& type, BindingFlags flags = BindingFlags::Default);
std::vector<const Member*> GetFields(const Type& type, BindingFlags flags = BindingFlags::Default);

// The most derived one of that name, or null. Overloads within one class are ambiguous and throw.
const Callable* GetMethod(const Type& type, std::string_view name, BindingFlags flags = BindingFlags::Default);
const Member* GetProperty(const Type& type, std::string_view name, BindingFlags flags = BindingFlags::Default);
const Member* GetField(const Type& type, std::string_view name, BindingFlags flags = BindingFlags::Default);

/// Every attribute that is exactly an A, own ones before inherited ones.
template <class A>
std::vector<const A*> GetAttributes(const Type& type)
{
    std::vector<const A*> found;
    for (const Any* attribute : type.Attributes())
    {
        if (const A* match = attribute->TryGet<A>())
            found.push_back(match);
    }
    return found;
}

} // namespace fizzmere::foundation

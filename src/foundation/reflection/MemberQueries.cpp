/*
 * Selects the methods, properties and fields of one type by binding flags and, in the singular
 * functions, by name. The plural functions pass the type's list through Select, and the singular
 * ones hand that result to Named. Properties and fields come from one shared member list, which is
 * split by IsField.
 */
#include "foundation/reflection/MemberQueries.h"

#include "core/Error.h"

#include <fmt/format.h>

namespace fizzmere::foundation {
namespace {

bool HasOnly(BindingFlags flags, BindingFlags bit, BindingFlags opposite)
{
    // Adding a bit leaves the flags unchanged exactly when it is already set. For Static | Public,
    // which is 24, adding Static keeps 24 while adding Instance gives 28, so the flags have only
    // Static of that pair.
    return (flags | bit) == flags && (flags | opposite) != flags;
}

template <class Item>
std::vector<const Item*> Select(std::vector<const Item*> items, const Type& type, BindingFlags flags)
{
    std::erase_if(items, [&](const Item* item) {
        // Inherited instance items stay, but a static one is dropped unless this very type
        // declares it.
        return !Selects(flags, item->IsStatic()) || (item->IsStatic() && item->DeclaringType() != type);
    });
    return items;
}

template <class Item>
const Item* Named(const std::vector<const Item*>& items, std::string_view name)
{
    const Item* found = nullptr;
    for (const Item* item : items)
    {
        if (item->Name() != name)
            continue;
        // Base classes come first in the list, so a later match from a more derived class replaces
        // the earlier one. Two neighbouring matches from one class throw at once, before any more
        // derived class is looked at.
        if (found && found->DeclaringType() == item->DeclaringType())
            throw Error(fmt::format("Ambiguous match found for {}.{}", item->DeclaringType().FullName(), name));
        found = item;
    }
    return found;
}

} // namespace

bool Selects(BindingFlags flags, bool isStatic)
{
    using enum BindingFlags;
    // Everything described counts as public, so NonPublic without Public selects nothing, whatever
    // the other pair says.
    if (HasOnly(flags, NonPublic, Public))
        return false;
    return isStatic ? !HasOnly(flags, Instance, Static) : !HasOnly(flags, Static, Instance);
}

std::vector<const Callable*> GetMethods(const Type& type, BindingFlags flags)
{
    return Select(type.Methods(), type, flags);
}

std::vector<const Member*> GetProperties(const Type& type, BindingFlags flags)
{
    auto members = Select(type.Members(), type, flags);
    std::erase_if(members, [](const Member* member) { return member->IsField(); });
    return members;
}

std::vector<const Member*> GetFields(const Type& type, BindingFlags flags)
{
    auto members = Select(type.Members(), type, flags);
    std::erase_if(members, [](const Member* member) { return !member->IsField(); });
    return members;
}

const Callable* GetMethod(const Type& type, std::string_view name, BindingFlags flags)
{
    return Named(GetMethods(type, flags), name);
}

const Member* GetProperty(const Type& type, std::string_view name, BindingFlags flags)
{
    return Named(GetProperties(type, flags), name);
}

const Member* GetField(const Type& type, std::string_view name, BindingFlags flags)
{
    return Named(GetFields(type, flags), name);
}

} // namespace fizzmere::foundation

/*
 * Answers queries over a type registry in two stages: the modules whose names pass the filter are
 * flattened into one list of types, which is then narrowed by type or expanded into members. Type
 * queries are decided by Matches, and member queries run through FindMarked, which takes the
 * selecting function as a parameter and so serves methods, properties and fields alike. Nothing is
 * cached, and the answers are pointers to descriptors rather than copies of them.
 */
#include "foundation/reflection/AssembliesScanner.h"

#include "core/types/TypeRegistry.h"

#include <algorithm>

namespace fizzmere::foundation {
namespace {

bool HasWantedKind(const Type& type, const TypeQueryObject& query)
{
    // The default flags contain Static, so a default query lets static holders through even though
    // canBeAbstract is false. With Instance alone this is false, and Selects turns the holder away
    // in Matches whatever canBeAbstract says.
    const bool asksForStatic = (query.bindingFlags | BindingFlags::Static) == query.bindingFlags;
    switch (type.Kind())
    {
    case TypeKind::Interface: return query.canBeInterface;
    case TypeKind::Abstract: return query.canBeAbstract;
    case TypeKind::StaticHolder: return query.canBeAbstract || asksForStatic;
    default: return true;
    }
}

bool Matches(const Type& type, const TypeQueryObject& query)
{
    const auto carries = [&](const Type* attribute) { return type.FindAttribute(*attribute) != nullptr; };
    const auto implements = [&](const Type* wanted) { return std::ranges::count(type.Interfaces(), wanted) > 0; };
    // An empty list or a null base restricts nothing, since all_of over an empty range is true. A
    // query left at its defaults therefore yields every type except interfaces and abstract
    // classes.
    return HasWantedKind(type, query) && Selects(query.bindingFlags, type.Kind() == TypeKind::StaticHolder) &&
           std::ranges::all_of(query.hasAttributes, carries) &&
           (!query.inheritsFrom || type.IsSubclassOf(*query.inheritsFrom)) &&
           std::ranges::all_of(query.implementsInterfaces, implements);
}

// The unnamed pointer is never read. Its type alone picks the overload, so that the template
// Carries can ask for members or methods with the same call.
const std::vector<Member>& OwnItems(const Type& type, const Member*)
{
    return type.OwnMembers();
}

const std::vector<Callable>& OwnItems(const Type& type, const Callable*)
{
    return type.OwnMethods();
}

// A field of the same name in a derived class hides the base's field instead of overriding it, so
// fields take no marks from base classes.
bool IsOverridable(const Member& member)
{
    return !member.IsStatic() && !member.IsField();
}

bool IsOverridable(const Callable& method)
{
    return !method.IsStatic();
}

/// Its own attribute, or an inheritable one of the base class's member of that name, which it overrides.
template <class Item>
bool Carries(const Item& item, const Type& attribute)
{
    // An own attribute counts whether or not it is inheritable; the inherited flag matters only
    // for marks found on base classes below.
    if (item.FindOwnAttribute(attribute))
        return true;
    if (!IsOverridable(item))
        return false;
    // The walk climbs the whole chain and does not stop at the nearest member of that name, so an
    // inheritable mark two classes up still counts when the class between has the member without
    // it.
    for (const Type* base = item.DeclaringType().Base(); base; base = base->Base())
    {
        for (const Item& overridden : OwnItems(*base, &item))
        {
            if (overridden.Name() != item.Name() || !IsOverridable(overridden))
                continue;
            if (std::ranges::any_of(overridden.OwnAttributes(), [&](const Attribute& mark) {
                    return mark.inherited && mark.value.GetType() == &attribute;
                }))
                return true;
        }
    }
    return false;
}

// Item is deduced from the function passed as itemsOf. A function pointer carries no default
// arguments, so the flags are always handed over explicitly. The answer is ordered by module, then
// by type, then as itemsOf lists the items.
template <class Item>
std::vector<const Item*> FindMarked(const AssembliesScanner& scanner, const QueryObject& query,
                                    std::vector<const Item*> (*itemsOf)(const Type&, BindingFlags))
{
    std::vector<const Item*> found;
    for (const Type* type : IterateTypesInAssemblies(scanner.GetAssemblies(query.assemblyFilter)))
    {
        for (const Item* item : itemsOf(*type, query.bindingFlags))
        {
            const auto carries = [&](const Type* attribute) { return Carries(*item, *attribute); };
            if (std::ranges::all_of(query.hasAttributes, carries))
                found.push_back(item);
        }
    }
    return found;
}

} // namespace

AssembliesScanner::AssembliesScanner() : AssembliesScanner(TypeRegistry::Global()) {}

std::vector<const Type*> AssembliesScanner::GetTypes(const TypeQueryObject& query) const
{
    auto types = IterateTypesInAssemblies(GetAssemblies(query.assemblyFilter));
    std::erase_if(types, [&](const Type* type) { return !Matches(*type, query); });
    return types;
}

std::vector<const Callable*> AssembliesScanner::GetMethods(const QueryObject& query) const
{
    // The qualification is needed here and in the two methods below: inside the class the plain
    // name would find the member function, not the free function that selects from one type.
    return FindMarked(*this, query, foundation::GetMethods);
}

std::vector<const Member*> AssembliesScanner::GetProperties(const QueryObject& query) const
{
    return FindMarked(*this, query, foundation::GetProperties);
}

std::vector<const Member*> AssembliesScanner::GetFields(const QueryObject& query) const
{
    return FindMarked(*this, query, foundation::GetFields);
}

std::vector<const TypeModule*> AssembliesScanner::GetAssemblies(AssemblyFilter filter, bool packageAssembliesOnly) const
{
    std::vector<const TypeModule*> assemblies;
    for (const TypeModule& module : registry->Modules())
    {
        // The name filter runs first and throws for a package name with a wrong number of
        // components, so a single such module ends the query even under All. The second test then
        // drops the modules that passed without the package prefix.
        if (MatchesMultiFilter(module.Name(), filter) &&
            (!packageAssembliesOnly || IsVelmoraPackageAssembly(module.Name())))
            assemblies.push_back(&module);
    }
    return assemblies;
}

std::vector<const Type*> IterateTypesInAssemblies(const std::vector<const TypeModule*>& assemblies)
{
    // Modules keep the order given, and so do the types within each. A module listed twice
    // contributes its types twice.
    std::vector<const Type*> types;
    for (const TypeModule* assembly : assemblies)
        types.insert(types.end(), assembly->Types().begin(), assembly->Types().end());
    return types;
}

const TypeRegistry& RegistryOf(const Type& type)
{
    return type.IsRegistered() ? type.Module()->Registry() : TypeRegistry::Global();
}

} // namespace fizzmere::foundation

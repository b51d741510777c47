#pragma once

#include "foundation/reflection/AssemblyFilter.h"
#include "foundation/reflection/MemberQueries.h"

// Finds the registered types and members that carry a mark or derive from a type, as modules find their plug-ins.

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::foundation {

struct QueryObject
{
    AssemblyFilter assemblyFilter = AssemblyFilter::All;

    /// All of these, by exact type.
    std::vector<const Type*> hasAttributes;
    BindingFlags bindingFlags = BindingFlags::Default;
};

struct TypeQueryObject
{
    AssemblyFilter assemblyFilter = AssemblyFilter::All;

    /// All of these, by exact type; inherited ones count.
    std::vector<const Type*> hasAttributes;

    /// Static stands for static holders, Instance for all other types.
    BindingFlags bindingFlags = BindingFlags::Default;

    /// Only proper subclasses of this.
    const Type* inheritsFrom = nullptr;
    std::vector<const Type*> implementsInterfaces;
    bool canBeInterface = false;
    bool canBeAbstract = false;
};

/// Finds types and members by their marks and ancestors, in the order of registration. This is how modules discover
/// their plug-ins. Each query walks the registry anew, so keep an answer that is needed again.
///
///     AssembliesScanner().GetTypes({.hasAttributes = {&TypeOf<ConfigProviderAttribute>()}})
class AssembliesScanner
{
public:
    /// Over the global registry.
    AssembliesScanner();
    explicit AssembliesScanner(const TypeRegistry& registry) : registry(&registry) {}

    std::vector<const Type*> GetTypes(const TypeQueryObject& query) const;

    // An inherited member is listed once for each class that has it.
    std::vector<const Callable*> GetMethods(const QueryObject& query) const;
    std::vector<const Member*> GetProperties(const QueryObject& query) const;
    std::vector<const Member*> GetFields(const QueryObject& query) const;

    std::vector<const TypeModule*> GetAssemblies(AssemblyFilter filter, bool packageAssembliesOnly = false) const;

    const TypeRegistry& Registry() const { return *registry; }

private:
    const TypeRegistry* registry;
};

/// All the types of the modules, unfiltered.
std::vector<const Type*> IterateTypesInAssemblies(const std::vector<const TypeModule*>& assemblies);

/// The registry in which to look for a type's relatives: its own, or else the global one.
const TypeRegistry& RegistryOf(const Type& type);

} // namespace fizzmere::foundation

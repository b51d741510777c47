/*
 * Finds the game's own module, the engine's package modules and the types inside them. The module
 * lists are built by name from the scanner's registry, and the runtime types are collected from
 * those lists. The search for derived types goes another way: it sends a query to the scanner,
 * whose runtime filter selects the modules.
 */
#include "runtime/tools/AssemblyScanner.h"

#include "core/text/Text.h"
#include "core/types/TypeRegistry.h"

#include <algorithm>

namespace fizzmere::runtime {

using foundation::AssemblyFilter;

const TypeModule* AssemblyScanner::GetRuntimeAssembly() const
{
    const auto& modules = assembliesScanner.Registry().Modules();
    const auto found = std::ranges::find(modules, TypeRegistry::GameModuleName, &TypeModule::Name);
    // Null when the registry has no module of that name, which callers have to check.
    return found == modules.end() ? nullptr : &*found;
}

std::vector<const TypeModule*> AssemblyScanner::IterateEngineAssemblies() const
{
    std::vector<const TypeModule*> assemblies;
    if (const TypeModule* game = GetRuntimeAssembly())
        assemblies.push_back(game);
    for (const TypeModule& module : assembliesScanner.Registry().Modules())
    {
        const std::string& name = module.Name();
        // The prefix may stand anywhere in the name. The game's module is already in the list, so
        // a name of its own with the prefix would put it there twice.
        if (ContainsText(name, foundation::packageAssemblyPrefix) && !ContainsText(name, ".editor") &&
            !ContainsText(name, ".tests"))
            assemblies.push_back(&module);
    }
    return assemblies;
}

std::vector<const Type*> AssemblyScanner::IterateRuntimeTypes() const
{
    return foundation::IterateTypesInAssemblies(IterateEngineAssemblies());
}

std::vector<const Type*> AssemblyScanner::GetTypesDerivedFrom(const Type& type) const
{
    foundation::TypeQueryObject query{AssemblyFilter::Runtime};
    // An interface is matched by the types that implement it, any other kind by inheritance, so
    // just one of the two criteria is set.
    if (type.Kind() == TypeKind::Interface)
        query.implementsInterfaces = {&type};
    else
        query.inheritsFrom = &type;
    return assembliesScanner.GetTypes(query);
}

} // namespace fizzmere::runtime

#include "runtime/configuration/ConfigurationFactory.h"

#include "core/Error.h"
#include "core/json/JsonTree.h"
#include "core/types/Type.h"
#include "foundation/reflection/AssembliesScanner.h"
#include "runtime/json/JsonSerializer.h"

#include <fmt/format.h>

namespace fizzmere::runtime {

ConfigurationFactory::ConfigurationFactory()
{
    const foundation::TypeQueryObject query{.assemblyFilter = foundation::AssemblyFilter::Runtime,
                                            .hasAttributes = {&TypeOf<ConfigProviderAttribute>()}};
    for (const Type* type : foundation::AssembliesScanner().GetTypes(query))
    {
        const std::string& name = type->FindAttribute<ConfigProviderAttribute>()->name;
        if (!nameToTypesDictionary.emplace(name, type).second)
            throw Error(ErrorKind::DuplicateKey, fmt::format("Two classes claim the configuration section {}", name));
    }
}

ConfigurationTypeMap ConfigurationFactory::GenerateInstances(const JsonMap& document) const
{
    ConfigurationTypeMap sections;
    for (const auto& [name, type] : nameToTypesDictionary)
    {
        Any section = JsonSerializer::HashtableToObject(*type, document.GetMap(name));
        sections.emplace(type, std::make_shared<const Any>(section.IsNone() ? type->Create() : std::move(section)));
    }
    return sections;
}

} // namespace fizzmere::runtime

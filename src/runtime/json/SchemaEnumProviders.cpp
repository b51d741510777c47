/*
 * Keeps providers of enumeration values by identifier. ResolveEnumProviders finds the implementing
 * classes by reflection and creates one of each, and lookups read the map that this fills. Until
 * providers are resolved or registered, each lookup gives null.
 */
#include "runtime/json/SchemaEnumProviders.h"

namespace fizzmere::runtime::schema {

SchemaEnumProviders::SchemaEnumProviders(foundation::AssemblyFilter assemblyFilter,
                                         foundation::AssembliesScanner scanner)
    : assembliesScanner(scanner), assemblyFilter(assemblyFilter)
{}

void SchemaEnumProviders::ResolveEnumProviders()
{
    const foundation::TypeQueryObject query{.assemblyFilter = assemblyFilter,
                                            .implementsInterfaces = {&TypeOf<ICustomSchemaEnumValuesProvider>()}};
    for (const Type* type : assembliesScanner.GetTypes(query))
    {
        // The identifier comes from an instance method, so the provider must exist before its key
        // is known.
        const auto provider = type->Create().Get<Ref<ICustomSchemaEnumValuesProvider>>();
        RegisterSchemaEnumProvider(provider->GetEnumIdentifier(), provider);
    }
}

void SchemaEnumProviders::RegisterSchemaEnumProvider(std::string identifier,
                                                     Ref<ICustomSchemaEnumValuesProvider> provider)
{
    // Assignment rather than insertion, so of two classes with one identifier the later in scan
    // order stays.
    schemaEnumProviders[std::move(identifier)] = std::move(provider);
}

Ref<ICustomSchemaEnumValuesProvider> SchemaEnumProviders::GetSchemaProvider(const std::string& identifier) const
{
    const auto found = schemaEnumProviders.find(identifier);
    return found == schemaEnumProviders.end() ? nullptr : found->second;
}

} // namespace fizzmere::runtime::schema

#pragma once

#include "foundation/reflection/AssembliesScanner.h"

#include <map>

namespace fizzmere::runtime::schema {

/// Gives the values of one enumeration that a SchemaEnumAttribute names.
class ICustomSchemaEnumValuesProvider : public virtual Object
{
public:
    virtual std::vector<std::string> GetValues() const = 0;
    virtual std::string GetEnumIdentifier() const = 0;
};

class SchemaEnumProviders
{
public:
    explicit SchemaEnumProviders(foundation::AssemblyFilter assemblyFilter, foundation::AssembliesScanner scanner = {});

    /// Makes and registers one of every described provider class.
    void ResolveEnumProviders();

    /// Replaces an earlier provider of that identifier.
    void RegisterSchemaEnumProvider(std::string identifier, Ref<ICustomSchemaEnumValuesProvider> provider);

    /// Empty when there is none.
    Ref<ICustomSchemaEnumValuesProvider> GetSchemaProvider(const std::string& identifier) const;

private:
    std::map<std::string, Ref<ICustomSchemaEnumValuesProvider>> schemaEnumProviders;
    foundation::AssembliesScanner assembliesScanner;
    foundation::AssemblyFilter assemblyFilter;
};

} // namespace fizzmere::runtime::schema

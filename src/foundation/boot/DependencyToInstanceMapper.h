#pragma once

#include "foundation/boot/SystemBuilder.h"

namespace fizzmere::foundation {

class ComposerEntitiesRepository;
class InjectionConfiguration;

/// Finds the arguments of a builder: a configured value, else a configured implementation, else the result of exactly
/// the parameter's type, else, for an interface, the one result whose type implements it.
class DependencyToInstanceMapper
{
public:
    DependencyToInstanceMapper(const ComposerEntitiesRepository& results, const InjectionConfiguration& configuration);

    /// One object for each parameter; an empty one where nothing is available yet.
    std::vector<Ref<Object>> GetDependencies(const SystemBuilder& builder) const;

private:
    Ref<Object> GetInstanceForParameter(const std::string& builder, const ResultType& type, std::ptrdiff_t index) const;
    Ref<Object> GetConfiguredType(const ResultType& implementation) const;
    Ref<Object> GetSingleImplementor(const std::string& builder, const ResultType& type) const;

    const ComposerEntitiesRepository& results;
    const InjectionConfiguration& configuration;
};

} // namespace fizzmere::foundation

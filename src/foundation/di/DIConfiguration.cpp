#include "foundation/di/DIConfiguration.h"

#include "core/Error.h"
#include "foundation/di/Producer.h"

#include <algorithm>

namespace fizzmere::foundation::di {

TypeConfiguration::Target::Target(TypeConfiguration& configuration, WantedInjection target)
    : configuration(&configuration), target(std::move(target))
{}

void TypeConfiguration::Target::Use(const Type& type)
{
    Set(TypeSpecification{&type.Referent()});
}

void TypeConfiguration::Target::UseInstancesOfTypes(std::vector<const Type*> types)
{
    if (target.type->Kind() != TypeKind::List)
        throw Error(ErrorKind::Argument, "Only IEnumerables can be configured using UseInstancesOfTypes");
    Set(TypeListSpecification{std::move(types)});
}

void TypeConfiguration::Target::Set(Rule rule)
{
    configuration->rules.insert_or_assign(target, std::move(rule));
}

TypeConfiguration::Target TypeConfiguration::WhenInjecting(const Type& type, std::optional<std::string> argumentName)
{
    return {*this, {type, std::move(argumentName)}};
}

const TypeConfiguration::Rule* TypeConfiguration::FindRule(const WantedInjection& wanted) const
{
    auto found = rules.find(wanted);
    if (found == rules.end())
        found = rules.find(*wanted.type);
    return found == rules.end() ? nullptr : &found->second;
}

void DIConfiguration::AddTypeNeedingDependantSystems(const Type& type)
{
    if (std::ranges::find(typesNeedingDependantSystems, &type) == typesNeedingDependantSystems.end())
        typesNeedingDependantSystems.push_back(&type);
}

const TypeConfiguration::Rule* DIConfiguration::FindConsumerRule(const ConsumingInjection& injection) const
{
    if (!injection.consumer)
        return nullptr;
    const auto found = perType.find(&injection.consumer->ConstructingType());
    return found == perType.end() ? nullptr : found->second.FindRule(injection.parameter);
}

} // namespace fizzmere::foundation::di

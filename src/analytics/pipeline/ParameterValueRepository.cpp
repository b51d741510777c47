#include "analytics/pipeline/ParameterValueRepository.h"

#include "analytics/pipeline/EventDefinitionRepository.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"

#include <fmt/format.h>

namespace fizzmere::analytics {

ParameterValueRepository::ParameterValueRepository(const EventDefinitionRepository& definitions)
{
    for (const TypeModule& module : TypeRegistry::Global().Modules())
        for (const Type* type : module.Types())
        {
            if (!type->FindAttribute<EventAttribute>())
                continue;
            const std::string& eventName = EventNameOf(*type);
            const EventDefinition* definition = definitions.GetEventDefinition(eventName);
            if (!definition)
                throw Error("No event definition for " + eventName);
            ParameterCollection& collection =
                collections.emplace(type, ParameterCollection{*definition, GetEventParams(*type), {}}).first->second;
            for (const EventParamInfo& property : collection.parameters)
                collection.definedAs.push_back(collection.eventDefinition.GetParameter(property.member->Name()));
        }
}

const ParameterValueRepository::ParameterCollection& ParameterValueRepository::CollectionOf(const Type& eventType) const
{
    const auto found = collections.find(&eventType);
    if (found == collections.end())
        throw Error("No event definition for " + eventType.Name());
    return found->second;
}

const std::string& ParameterValueRepository::GetEventName(const Type& eventType) const
{
    return CollectionOf(eventType).eventDefinition.eventName;
}

const EventDefinition& ParameterValueRepository::GetEventDefinition(const Type& eventType) const
{
    return CollectionOf(eventType).eventDefinition;
}

std::vector<EventDefinitionParameter> ParameterValueRepository::GetParameters(ValueRef event) const
{
    const auto found = collections.find(&event.GetType());
    if (found == collections.end())
        return {};

    const ParameterCollection& collection = found->second;
    std::vector<EventDefinitionParameter> parameters;
    parameters.reserve(collection.parameters.size());
    for (std::size_t index = 0; index < collection.parameters.size(); ++index)
    {
        const EventParamInfo& property = collection.parameters[index];
        const EventDefinition::ParameterInfo* info = collection.definedAs[index];
        if (!info)
            throw Error(fmt::format("The event definition {} does not list the parameter {}",
                                    collection.eventDefinition.eventName, property.member->Name()));
        parameters.push_back({info->parameterName, info->required, property.GetValue(event), info->parameterType});
    }
    return parameters;
}

} // namespace fizzmere::analytics

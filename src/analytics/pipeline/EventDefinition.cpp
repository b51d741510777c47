#include "analytics/pipeline/EventDefinition.h"

#include "analytics/client/EventContract.h"
#include "analytics/client/EventParamNameGenerator.h"
#include "core/Error.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonTree.h"
#include "core/types/Type.h"

#include <fmt/format.h>

#include <map>

namespace fizzmere::analytics {

namespace {

EventDefinition Define(const Type& eventType)
{
    const auto* attribute = eventType.FindAttribute<EventAttribute>();
    if (!attribute)
        throw Error("No event definition for " + eventType.Name());

    std::vector<EventDefinition::ParameterInfo> parameters;
    for (const EventParamInfo& param : GetEventParams(eventType))
        parameters.push_back({param.member->Name(), param.valueType, param.isRequired});

    EventDefinition definition(attribute->eventName, std::move(parameters));
    definition.validationRequired = attribute->validationRequired;
    definition.unregisteredDeviceEvent = eventType.FindAttribute<UnregisteredDeviceEventAttribute>() != nullptr;
    return definition;
}

} // namespace

EventDefinition::EventDefinition(std::string name, std::vector<ParameterInfo> infos)
    : eventName(std::move(name)), parameters(std::move(infos)), hashBasis(eventName)
{
    EventParamNameGenerator names;
    for (ParameterInfo& parameter : parameters)
    {
        parameter.paramName = names.GetParamName(*parameter.parameterType).value();
        hashBasis += fmt::format("|{}={}", parameter.paramName, parameter.parameterName);
    }
    hash = ToHex(Md5(hashBasis));
}

const EventDefinition& EventDefinition::Of(const Type& eventType)
{
    static std::map<const Type*, EventDefinition> definitions;
    const auto known = definitions.find(&eventType);
    return (known != definitions.end() ? known : definitions.emplace(&eventType, Define(eventType)).first)->second;
}

const std::string& EventDefinition::GetParamName(std::string_view parameterName) const
{
    const auto found = std::ranges::find(parameters, parameterName, &ParameterInfo::parameterName);
    if (found == parameters.end())
        throw Error(ErrorKind::KeyNotFound, fmt::format("The event {} has no parameter {}", eventName, parameterName));
    return found->paramName;
}

Ref<JsonMap> EventDefinition::ToJson() const
{
    const auto list = New<JsonList>();
    for (const ParameterInfo& parameter : parameters)
        list->Add(JsonMap::Of({{"paramName", parameter.paramName},
                               {"parameterName", parameter.parameterName},
                               {"parameterType", ValueTypeName(*parameter.parameterType)},
                               {"required", parameter.required}}));
    return JsonMap::Of({{"eventName", eventName},
                        {"hash", hash},
                        {"hashBasis", hashBasis},
                        {"parameters", list},
                        {"validationRequired", validationRequired},
                        {"defaultParamNames", JsonList::From(GetValidDefaultEventParamNames())},
                        {"unregisteredDeviceEvent", unregisteredDeviceEvent}});
}

std::string ValueTypeName(const Type& valueType)
{
    return "System." + valueType.Name();
}

const Type* FindValueType(std::string_view name)
{
    for (const Type* type :
         {&TypeOf<int>(), &TypeOf<double>(), &TypeOf<bool>(), &TypeOf<std::string>(), &TypeOf<DateTime>()})
        if (ValueTypeName(*type) == name)
            return type;
    return nullptr;
}

} // namespace fizzmere::analytics

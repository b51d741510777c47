#pragma once

#include "core/Any.h"

#include <optional>

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::analytics {

/// The schema of one event, by which a collector reads its records. The game reads the schemata from the shipped
/// definitions file; the definitions are authored from the events' descriptions, which is what `Of` does.
class EventDefinition
{
public:
    struct ParameterInfo
    {
        std::string parameterName;
        const Type* parameterType = nullptr;
        bool required = false;

        /// The short name that the value travels under, such as "i_param1".
        std::string paramName;

        std::optional<std::string> description;
        bool isPersonal = false;
    };

    struct ChangeReason
    {
        std::string reason;
        std::string developer;
        std::string stakeholder;
    };

    EventDefinition() = default;

    /// Gives the parameters their short names, in order, and the definition its hash.
    EventDefinition(std::string eventName, std::vector<ParameterInfo> parameters);

    /// Authors the definition of a class with an EventAttribute from its description.
    static const EventDefinition& Of(const Type& eventType);

    /// As the definitions file holds it. Members it lacks keep their defaults; a parameter of a type that no parameter
    /// can have is an error.
    static EventDefinition FromJson(const JsonMap& json);

    const std::vector<ParameterInfo>& GetParameters() const { return parameters; }

    /// The first parameter of that member name, or null.
    const ParameterInfo* GetParameter(std::string_view parameterName) const;

    /// None when the definition does not list the member.
    std::optional<std::string> GetParamName(std::string_view parameterName) const;

    void AddParameter(ParameterInfo parameter) { parameters.push_back(std::move(parameter)); }

    /// Authoring: the hash of the name and the parameters' names.
    void ComputeHash();

    Ref<JsonMap> ToJson() const;

    std::string eventName;
    std::vector<ParameterInfo> parameters;
    std::string hashBasis;
    std::string hash;
    bool validationRequired = true;
    bool unregisteredDeviceEvent = false;

    // For the readers of the definitions; the game reads none of these.
    std::optional<std::string> eventCategory;
    std::optional<std::string> eventModule;
    std::optional<std::string> eventDescription;
    std::optional<ChangeReason> changeReason;
};

/// The name of a parameter's type in stored and sent records, such as "System.Int32".
std::string ValueTypeName(const Type& valueType);

/// The name that the class's own or inherited EventAttribute gives; a class without one, or with two, is an error.
const std::string& EventNameOf(const Type& eventType);

/// Null for a name that is none of the five.
const Type* FindValueType(std::string_view name);

} // namespace fizzmere::analytics

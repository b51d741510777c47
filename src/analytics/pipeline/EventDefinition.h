#pragma once

#include "core/Any.h"

#include <optional>

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::analytics {

/// The schema of one event, by which a collector reads its records. It follows from the event's description, so the
/// two cannot disagree.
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

    /// Gives the parameters their short names, in order.
    EventDefinition(std::string eventName, std::vector<ParameterInfo> parameters);

    /// Of a class with an EventAttribute.
    static const EventDefinition& Of(const Type& eventType);

    const std::string& GetParamName(std::string_view parameterName) const;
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

/// Null for a name that is none of the five.
const Type* FindValueType(std::string_view name);

} // namespace fizzmere::analytics

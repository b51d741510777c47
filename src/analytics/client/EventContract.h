#pragma once

#include "core/Any.h"
#include "core/time/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace fizzmere {
class Member;
class ValueRef;
} // namespace fizzmere

// An analytics event is a described struct that carries an EventAttribute. Its parameters are its members of type
// RequiredParam or OptionalParam, inherited ones included; every other member is ignored.

namespace fizzmere::analytics {

struct EventAttribute
{
    /// The name on the wire, in lower camel case.
    std::string eventName;
    bool validationRequired = true;
};

/// Marks an event that may be sent before the device is registered.
struct UnregisteredDeviceEventAttribute
{};

// What the event definitions file says of an event and its parameters, for the readers of the file; the game reads
// none of it.

struct EventCategoryAttribute
{
    std::string category;
};

struct EventDescriptionAttribute
{
    std::string description;
};

/// Why an event's schema changed, who changed it and who asked for it. None of the three may be blank.
struct EventChangeReasonAttribute
{
    EventChangeReasonAttribute(std::string reason, std::string developer, std::string stakeholder);

    std::string reason;
    std::string developer;
    std::string stakeholder;
};

/// On a parameter member.
struct EventPropertyDescriptionAttribute
{
    std::string description;
};

/// On a parameter member that holds personal data.
struct PersonalDataAttribute
{};

template <class T>
concept EventParamValue = std::is_same_v<T, std::string> || std::is_same_v<T, int> || std::is_same_v<T, double> ||
                          std::is_same_v<T, bool> || std::is_same_v<T, DateTime>;

/// What the two kinds of parameter share: a value, or none while it is unassigned.
class EventParam
{
public:
    const Any& GetValue() const { return paramValue; }
    std::string ToString() const { return paramValue.ToString(); }

protected:
    Any paramValue;
};

template <EventParamValue T, bool IsRequired>
class TypedEventParam : public EventParam
{
public:
    TypedEventParam() = default;

    template <std::convertible_to<T> Value>
    TypedEventParam(Value value)
    {
        paramValue = Any(static_cast<T>(std::move(value)));
    }

    /// An absent value leaves the parameter unassigned.
    template <std::convertible_to<T> Value>
    TypedEventParam(const std::optional<Value>& value) : TypedEventParam(value ? *value : TypedEventParam())
    {}
    TypedEventParam(std::nullopt_t) {}
};

/// Logging an event that leaves one of these unassigned is reported as an error.
template <class T>
using RequiredParam = TypedEventParam<T, true>;

template <class T>
using OptionalParam = TypedEventParam<T, false>;

/// One parameter of an event class.
struct EventParamInfo
{
    const Member* member = nullptr;
    const Type* valueType = nullptr;
    bool isRequired = false;

    /// None when the event leaves the parameter unassigned.
    Any GetValue(ValueRef event) const;
};

/// The class's own parameters in the order of their description, then those of its base, and so on. A member name
/// met twice is an error.
std::vector<EventParamInfo> GetEventParams(const Type& eventType);

void RegisterEventParamTypes(TypeModule& types);

} // namespace fizzmere::analytics

/*
 * Finds the parameters of an event class and reads their values through the type descriptions.
 * RegisterEventParamTypes attaches a ParamKind to the description of each parameter type;
 * GetEventParams looks for that mark on the types of an event's members, and each EventParamInfo
 * it returns can then read its value from an event. Registration therefore has to come first.
 */
#include "analytics/client/EventContract.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace fizzmere::analytics {
namespace {

/// On the description of each kind of parameter.
struct ParamKind
{
    const Type* valueType;
    bool isRequired;
};

template <class T>
void RegisterParams(TypeModule& types, const std::string& valueName)
{
    types.Add<RequiredParam<T>>("VelmoraModules.Analytics.RequiredParam<" + valueName + ">")
        .template Base<EventParam>()
        .Attributes(ParamKind{&TypeOf<T>(), true});
    types.Add<OptionalParam<T>>("VelmoraModules.Analytics.OptionalParam<" + valueName + ">")
        .template Base<EventParam>()
        .Attributes(ParamKind{&TypeOf<T>(), false});
}

} // namespace

Any EventParamInfo::GetValue(ValueRef event) const
{
    // A field is read where it lies, without a copy of its holder.
    if (member->IsField())
        return static_cast<const EventParam*>(member->Locate(event).AddressAs(TypeOf<EventParam>()))->GetValue();
    // The local keeps the fetched parameter alive while its address is read; the result is copied
    // out before it goes.
    const Any holder = member->Get(event);
    return static_cast<const EventParam*>(ValueRef::Inside(holder).AddressAs(TypeOf<EventParam>()))->GetValue();
}

EventChangeReasonAttribute::EventChangeReasonAttribute(std::string reason, std::string developer,
                                                       std::string stakeholder)
    : reason(std::move(reason)), developer(std::move(developer)), stakeholder(std::move(stakeholder))
{
    const auto require = [](const std::string& value, std::string_view argument, std::string_view message) {
        // all_of holds for an empty text too, so a text of no characters and one of spaces are
        // both refused. The unsigned char keeps isspace from a negative argument, which is
        // undefined.
        if (std::ranges::all_of(value, [](unsigned char c) { return std::isspace(c); }))
            throw Error(ErrorKind::Argument, fmt::format("{} (Parameter '{}')", message, argument));
    };
    // `this->` is needed: the plain names are the constructor's arguments, already moved from.
    require(this->reason, "reason",
            "Reason cannot be null or empty. You need to provide a description of why this event changed");
    require(this->developer, "developer",
            "Developer cannot be null or empty. You need to provide the name of the person who made the change");
    require(this->stakeholder, "stakeholder",
            "Stakeholder cannot be null or empty. You need to provide the name of the person who requested the change");
}

std::vector<EventParamInfo> GetEventParams(const Type& eventType)
{
    std::vector<EventParamInfo> params;
    for (const Type* type = &eventType; type; type = type->Base())
    {
        for (const Member& member : type->OwnMembers())
        {
            const auto* kind = member.GetType().FindOwnAttribute<ParamKind>();
            if (!kind || member.IsStatic())
                continue;
            // Names are compared across the whole chain, so a "Store" in both a class and its base
            // throws.
            if (std::ranges::any_of(params,
                                    [&](const EventParamInfo& known) { return known.member->Name() == member.Name(); }))
                throw Error(
                    fmt::format("The parameter {} occurs twice in the event {}", member.Name(), eventType.Name()));
            params.push_back({&member, kind->valueType, kind->isRequired});
        }
    }
    return params;
}

void RegisterEventParamTypes(TypeModule& types)
{
    types.Add<EventParam>("VelmoraModules.Analytics.EventParam");
    // These are the five types EventParamValue admits; one admitted there but not registered here
    // would lack its ParamKind.
    RegisterParams<std::string>(types, "string");
    RegisterParams<int>(types, "int");
    RegisterParams<double>(types, "double");
    RegisterParams<bool>(types, "bool");
    RegisterParams<DateTime>(types, "DateTime");
}

} // namespace fizzmere::analytics

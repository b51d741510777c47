/*
 * Describes an event class as data: its name, its parameters, its texts and flags, and a hash over
 * the name and parameters. Of builds the description from the class's attributes on first use and
 * keeps it; there the constructor gives each parameter its short name and then computes the hash.
 * ToJson writes a description out, and FromJson reads one back, taking the short names from the
 * record instead of generating them. Value types cross between the two as text through
 * ValueTypeName and FindValueType.
 */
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

/// The class's own event attribute, or else the one it inherits from its nearest base that has one: a class's own
/// attribute takes the place of an inherited one.
const EventAttribute& EventAttributeOf(const Type& eventType)
{
    // The search climbs one class at a time and stops at the first level that has a match. An
    // attribute on a base counts only if it is marked as inherited; otherwise the climb goes on
    // past it.
    for (const Type* type = &eventType; type; type = type->Base())
    {
        std::vector<const EventAttribute*> found;
        for (const Attribute& attribute : type->OwnAttributes())
            if (const auto* event = attribute.value.TryGet<EventAttribute>();
                event && (type == &eventType || attribute.inherited))
                found.push_back(event);
        // Two matches on one class leave no rule for choosing between them. Matches on different
        // levels do not conflict, because the nearer one has already won.
        if (found.size() > 1)
            throw Error("More than 1 EventAttribute on event object. EventType=" + eventType.Name());
        if (!found.empty())
            return *found.front();
    }
    throw Error("Missing EventAttribute on event object. EventType=" + eventType.Name());
}

// Reads one text member of the attribute type A. A class without the attribute gives no value,
// which stays distinct from an attribute whose text is empty.
template <class A>
std::optional<std::string> TextOf(const Type& eventType, std::string A::* text)
{
    const A* attribute = eventType.FindAttribute<A>();
    return attribute ? std::optional(attribute->*text) : std::nullopt;
}

EventDefinition Define(const Type& eventType)
{
    const EventAttribute& attribute = EventAttributeOf(eventType);

    std::vector<EventDefinition::ParameterInfo> parameters;
    for (const EventParamInfo& param : GetEventParams(eventType))
    {
        const auto* description = param.member->FindOwnAttribute<EventPropertyDescriptionAttribute>();
        // The short paramName is not set here; the constructor assigns it.
        parameters.push_back({.parameterName = param.member->Name(),
                              .parameterType = param.valueType,
                              .required = param.isRequired,
                              .description = description ? std::optional(description->description) : std::nullopt,
                              .isPersonal = param.member->FindOwnAttribute<PersonalDataAttribute>() != nullptr});
    }

    EventDefinition definition(attribute.eventName, std::move(parameters));
    // The hash already exists at this point, so nothing set from here on enters it: a new
    // category, description or change reason leaves the hash as it was.
    definition.validationRequired = attribute.validationRequired;
    definition.unregisteredDeviceEvent = eventType.FindAttribute<UnregisteredDeviceEventAttribute>() != nullptr;
    definition.eventCategory = TextOf(eventType, &EventCategoryAttribute::category);
    definition.eventDescription = TextOf(eventType, &EventDescriptionAttribute::description);
    if (!eventType.Namespace().empty())
        definition.eventModule = eventType.Namespace();
    if (const auto* change = eventType.FindAttribute<EventChangeReasonAttribute>())
        definition.changeReason = EventDefinition::ChangeReason{change->reason, change->developer, change->stakeholder};
    return definition;
}

} // namespace

EventDefinition::EventDefinition(std::string name, std::vector<ParameterInfo> infos)
    : eventName(std::move(name)), parameters(std::move(infos))
{
    // One generator serves the whole list, in order, and is told only the value type. If it has no
    // name to give, value() throws, so no definition comes out of here with a nameless parameter.
    EventParamNameGenerator names;
    for (ParameterInfo& parameter : parameters)
        parameter.paramName = names.GetParamName(*parameter.parameterType).value();
    // This has to come last, since the hash covers the names just assigned.
    ComputeHash();
}

void EventDefinition::ComputeHash()
{
    // An event "e" whose parameters "a" and "b" got the short names "p" and "q" gives "e|p=a|q=b".
    // Renaming or reordering parameters therefore changes the hash, while making one optional does
    // not.
    hashBasis = eventName;
    for (const ParameterInfo& parameter : parameters)
        hashBasis += fmt::format("|{}={}", parameter.paramName, parameter.parameterName);
    hash = ToHex(Md5(hashBasis));
}

const EventDefinition& EventDefinition::Of(const Type& eventType)
{
    // Keyed by the address of the type. Entries are never removed, and a std::map does not move
    // them when it grows, so the returned references stay valid. If Define throws, nothing is
    // stored and the next call tries again.
    static std::map<const Type*, EventDefinition> definitions;
    const auto known = definitions.find(&eventType);
    return (known != definitions.end() ? known : definitions.emplace(&eventType, Define(eventType)).first)->second;
}

EventDefinition EventDefinition::FromJson(const JsonMap& json)
{
    // A missing key and a value that is not text both give no value.
    const auto textIfPresent = [](const JsonMap& map, std::string_view key) {
        const Any* value = map.Find(key);
        return value && value->Is<std::string>() ? std::optional(value->Get<std::string>()) : std::nullopt;
    };

    EventDefinition definition;
    definition.eventName = json.GetString("eventName");
    definition.hash = json.GetString("hash");
    definition.hashBasis = json.GetString("hashBasis");
    definition.validationRequired = json.GetBool("validationRequired");
    definition.unregisteredDeviceEvent = json.GetBool("unregisteredDeviceEvent");
    definition.eventCategory = textIfPresent(json, "eventCategory");
    definition.eventModule = textIfPresent(json, "eventModule");
    definition.eventDescription = textIfPresent(json, "eventDescription");
    if (const Ref<JsonMap> change = json.GetMap("changeReason"))
        definition.changeReason =
            ChangeReason{change->GetString("reason"), change->GetString("developer"), change->GetString("stakeholder")};

    // A record without a parameter list gives a definition without parameters.
    if (const Ref<JsonList> list = json.GetList("parameters"))
        for (std::size_t index = 0; index < list->Count(); ++index)
        {
            const Ref<JsonMap> entry = list->GetMap(index);
            // One bad entry rejects the whole definition, since skipping it would leave a
            // parameter out unnoticed.
            if (!entry)
                throw Error(
                    fmt::format("The event definition {} holds a parameter that is no record", definition.eventName));
            const std::string typeName = entry->GetString("parameterType");
            const Type* type = FindValueType(typeName);
            // The type must be known because ToJson dereferences it for each parameter.
            if (!type)
                throw Error(fmt::format("The parameter {} of the event definition {} has the unknown type '{}'",
                                        entry->GetString("parameterName"), definition.eventName, typeName));
            definition.AddParameter({.parameterName = entry->GetString("parameterName"),
                                     .parameterType = type,
                                     .required = entry->GetBool("required"),
                                     .paramName = entry->GetString("paramName"),
                                     .description = textIfPresent(*entry, "description"),
                                     .isPersonal = entry->GetBool("isPersonal")});
        }
    return definition;
}

const EventDefinition::ParameterInfo* EventDefinition::GetParameter(std::string_view parameterName) const
{
    // Finds the first parameter of that name, or null. The pointer leads into the parameter vector
    // and holds only until that vector changes.
    const auto found = std::ranges::find(parameters, parameterName, &ParameterInfo::parameterName);
    return found == parameters.end() ? nullptr : &*found;
}

std::optional<std::string> EventDefinition::GetParamName(std::string_view parameterName) const
{
    const ParameterInfo* parameter = GetParameter(parameterName);
    return parameter ? std::optional(parameter->paramName) : std::nullopt;
}

Ref<JsonMap> EventDefinition::ToJson() const
{
    // An absent text leaves its key out instead of writing a null, and FromJson reads the missing
    // key back as absent.
    const auto setIfPresent = [](JsonMap& map, std::string_view key, const std::optional<std::string>& text) {
        if (text)
            map.Set(std::string(key), *text);
    };
    const auto list = New<JsonList>();
    for (const ParameterInfo& parameter : parameters)
    {
        const Ref<JsonMap> entry = JsonMap::Of({{"paramName", parameter.paramName},
                                                {"parameterName", parameter.parameterName},
                                                {"parameterType", ValueTypeName(*parameter.parameterType)},
                                                {"required", parameter.required},
                                                {"isPersonal", parameter.isPersonal}});
        setIfPresent(*entry, "description", parameter.description);
        list->Add(entry);
    }
    // FromJson does not read "defaultParamNames" back: the list comes from a function that knows
    // nothing of this definition.
    const Ref<JsonMap> map = JsonMap::Of({{"eventName", eventName},
                                          {"hash", hash},
                                          {"hashBasis", hashBasis},
                                          {"parameters", list},
                                          {"validationRequired", validationRequired},
                                          {"defaultParamNames", JsonList::From(GetValidDefaultEventParamNames())},
                                          {"unregisteredDeviceEvent", unregisteredDeviceEvent}});
    setIfPresent(*map, "eventCategory", eventCategory);
    setIfPresent(*map, "eventModule", eventModule);
    setIfPresent(*map, "eventDescription", eventDescription);
    if (changeReason)
        map->Set("changeReason", JsonMap::Of({{"reason", changeReason->reason},
                                              {"developer", changeReason->developer},
                                              {"stakeholder", changeReason->stakeholder}}));
    return map;
}

const std::string& EventNameOf(const Type& eventType)
{
    // Looks up the attribute alone, so the name is available without building or keeping a
    // definition.
    return EventAttributeOf(eventType).eventName;
}

std::string ValueTypeName(const Type& valueType)
{
    // FindValueType compares against this same text, so a change here changes what both writing
    // and reading use, and records written before it would no longer match.
    return "System." + valueType.Name();
}

const Type* FindValueType(std::string_view name)
{
    // Only these five types can be read back from a record. The comparison is exact, including
    // case and the "System." prefix; for other names the result is null, which FromJson turns into
    // an error.
    for (const Type* type :
         {&TypeOf<int>(), &TypeOf<double>(), &TypeOf<bool>(), &TypeOf<std::string>(), &TypeOf<DateTime>()})
        if (ValueTypeName(*type) == name)
            return type;
    return nullptr;
}

} // namespace fizzmere::analytics

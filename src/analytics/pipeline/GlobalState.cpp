#include "analytics/pipeline/GlobalState.h"

#include "analytics/client/EventParamNameGenerator.h"
#include "core/crypto/Guid.h"
#include "core/types/TypeRegistry.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace fizzmere::analytics {

namespace {

using runtime::JsonSerializer;

constexpr std::string_view DOMAIN_NAMESPACE = "VelmoraAnalytics";

struct PersistedParameter
{
    std::string rawValue;
    std::string id;
    std::string valueTypeName;
    bool isNamed = false;
};

struct PersistedParameters
{
    OrderedMap<std::string, PersistedParameter> parameters;
};

struct PersistedEventId
{
    std::string eventId = Guid().ToString();
};

struct PersistedFullStateTime
{
    DateTime timestamp = DateTime::Parse("2000-01-01 01:01:01");
};

auto ParametersRecord()
{
    return runtime::SignedRecord<PersistedParameters>(DOMAIN_NAMESPACE, "GlobalStateRepository");
}

auto EventIdRecord()
{
    return runtime::SignedRecord<PersistedEventId>(DOMAIN_NAMESPACE, "GlobalStateEventIdRepository");
}

auto FullStateTimeRecord()
{
    return runtime::SignedRecord<PersistedFullStateTime>(DOMAIN_NAMESPACE, "GlobalStateTimestampStorage");
}

/// None for a value that does not parse, which then counts as never sent.
Any Decode(const PersistedParameter& parameter)
{
    try
    {
        const Type* type = FindValueType(parameter.valueTypeName);
        return type ? JsonSerializer::Decode(*type, parameter.rawValue) : Any();
    }
    catch (const Error&)
    {
        return {};
    }
}

} // namespace

void GlobalState::RegisterRecords(TypeModule& module)
{
    module.Add<PersistedParameter>("VelmoraModules.Analytics.PersistedParameter")
        .Json("rawValue", &PersistedParameter::rawValue)
        .Json("id", &PersistedParameter::id)
        .Json("valueTypeName", &PersistedParameter::valueTypeName)
        .Json("isNamed", &PersistedParameter::isNamed);
    module.Add<PersistedParameters>("VelmoraModules.Analytics.PersistedParameters")
        .Json("parameters", &PersistedParameters::parameters);
    module.Add<PersistedEventId>("VelmoraModules.Analytics.PersistedEventId")
        .Json("eventId", &PersistedEventId::eventId);
    module.Add<PersistedFullStateTime>("VelmoraModules.Analytics.PersistedFullStateTime")
        .Json("timestamp", &PersistedFullStateTime::timestamp);
}

GlobalState::GlobalState()
    : eventId(EventIdRecord()->Load().eventId), lastFullState(FullStateTimeRecord()->Load().timestamp)
{
    for (const auto& [id, parameter] : ParametersRecord()->Load().parameters)
        if (Any value = Decode(parameter); !value.IsNone())
            lastSent[id] = {std::move(value), parameter.isNamed};
}

void GlobalState::Register(Ref<IStatefulParameter> provider)
{
    for (const Ref<IStatefulParameter>& other : providers)
        if (other->GetName() == provider->GetName())
            throw StatefulParameterAlreadyRegisteredException("Stateful parameter with name " + provider->GetName() +
                                                              " is already registered.");
    providers.push_back(std::move(provider));
}

std::optional<LoggedEvent> GlobalState::TakeDueEvent(DateTime utcNow)
{
    // Asked before every event, so each value is compared where it stands rather than gathered first.
    Values changed;
    for (const Ref<IStatefulParameter>& provider : providers)
    {
        Value current = ValueOf(*provider);
        std::string id = provider->GetName();
        const auto last = lastSent.find(id);
        if (last != lastSent.end() && last->second.value == current.value)
            continue;
        lastSent[id] = current;
        changed[std::move(id)] = std::move(current);
    }

    const bool isFull = utcNow.Date() != lastFullState.Date();
    if (!isFull && changed.empty())
        return std::nullopt;

    SaveLastSent();
    eventId = Guid::NewGuid().ToString();
    EventIdRecord()->Save({eventId});
    if (isFull)
    {
        lastFullState = utcNow;
        FullStateTimeRecord()->Save({utcNow});
    }

    LoggedEvent event{std::string(GLOBAL_STATE_EVENT_NAME)};
    for (const auto& [id, sent] : isFull ? lastSent : changed)
        (sent.isNamed ? event.namedParameters : event.encodedParameters).push_back({id, sent.value});
    event.namedParameters.push_back({"isFullGlobalState", isFull});
    return event;
}

EventDefinition GlobalState::AuthorDefinition(const EventDefinition* shipped) const
{
    std::map<std::string, const Type*> encoded;
    for (const Values& values : {lastSent, Current()})
        for (const auto& [id, entry] : values)
            if (!entry.isNamed)
                encoded[id] = entry.value.GetType();

    EventDefinition definition(std::string(GLOBAL_STATE_EVENT_NAME), {});
    definition.eventDescription = std::string(GLOBAL_STATE_EVENT_DESCRIPTION);
    definition.eventCategory = std::string(GLOBAL_STATE_EVENT_CATEGORY);
    definition.eventModule = std::string(GLOBAL_STATE_EVENT_MODULE);
    std::map<std::string, std::string> descriptions;
    for (const Ref<IStatefulParameter>& provider : providers)
        if (std::string description = provider->GetDescription(); !description.empty())
            descriptions[provider->GetName()] = std::move(description);

    std::set<std::string> taken;
    if (shipped)
        for (const EventDefinition::ParameterInfo& parameter : shipped->GetParameters())
        {
            definition.AddParameter(parameter);
            taken.insert(parameter.paramName);
        }

    EventParamNameGenerator names;
    for (const auto& [id, type] : encoded)
    {
        if (definition.GetParameter(id))
            continue;
        std::optional<std::string> paramName;
        do
            paramName = names.GetParamName(*type);
        while (paramName && taken.contains(*paramName));
        if (!paramName)
            throw Error(fmt::format("The global parameter {} has no short name left", id));
        taken.insert(*paramName);
        const auto description = descriptions.find(id);
        definition.AddParameter(
            {.parameterName = id,
             .parameterType = type,
             .paramName = *paramName,
             .description = description == descriptions.end() ? std::nullopt : std::optional(description->second)});
    }
    definition.ComputeHash();
    return definition;
}

void GlobalState::DoCleanup()
{
    const Values current = Current();
    for (auto entry = lastSent.begin(); entry != lastSent.end();)
        entry = current.contains(entry->first) ? std::next(entry) : lastSent.erase(entry);
    SaveLastSent();
}

GlobalState::Values GlobalState::Current() const
{
    Values values;
    for (const Ref<IStatefulParameter>& provider : providers)
        values[provider->GetName()] = ValueOf(*provider);
    return values;
}

GlobalState::Value GlobalState::ValueOf(const IStatefulParameter& provider)
{
    Any value = provider.GetValue();
    return {value.IsNone() ? provider.GetValueType().Create() : std::move(value), provider.IsNamed()};
}

void GlobalState::SaveLastSent() const
{
    PersistedParameters record;
    for (const auto& [id, sent] : lastSent)
        record.parameters[id] = {JsonSerializer::Encode(sent.value), id, ValueTypeName(*sent.value.GetType()),
                                 sent.isNamed};
    ParametersRecord()->Save(record);
}

} // namespace fizzmere::analytics

#pragma once

#include "analytics/client/EventContract.h"
#include "analytics/pipeline/EventDefinition.h"

#include <map>

// Reads each event's name and parameter values as its definition declares them.

namespace fizzmere::analytics {

class EventDefinitionRepository;

/// One parameter of one event object, as its definition declares it.
struct EventDefinitionParameter
{
    std::string name;
    bool required = false;

    /// None while the event leaves it unset.
    Any value;
    const Type* valueType = nullptr;
};

/// Ties every event class of the game to its definition once, at the start, and then reads the events' names and
/// parameter values. The definitions must cover every event class, or the analytics cannot start.
class ParameterValueRepository
{
public:
    explicit ParameterValueRepository(const EventDefinitionRepository& definitions);

    const std::string& GetEventName(const Type& eventType) const;
    const EventDefinition& GetEventDefinition(const Type& eventType) const;

    /// In the class's order; empty for an object of a class that is no event.
    std::vector<EventDefinitionParameter> GetParameters(ValueRef event) const;

private:
    /// One event class's definition with its parameter properties, its own before those it inherits.
    struct ParameterCollection
    {
        EventDefinition eventDefinition;
        std::vector<EventParamInfo> parameters;

        /// For each parameter, what the definition says of it; none where it does not list the parameter.
        std::vector<const EventDefinition::ParameterInfo*> definedAs;
    };

    const ParameterCollection& CollectionOf(const Type& eventType) const;

    std::map<const Type*, ParameterCollection> collections;
};

} // namespace fizzmere::analytics

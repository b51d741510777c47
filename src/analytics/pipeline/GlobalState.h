#pragma once

#include "analytics/client/IAnalytics.h"
#include "analytics/pipeline/EventDefinition.h"
#include "core/Error.h"
#include "core/OrderedMap.h"

// The values that every analytics event is read against, sent as "globalState" events only when they change.

namespace fizzmere::analytics {

inline constexpr std::string_view GLOBAL_STATE_EVENT_NAME = "globalState";
inline constexpr std::string_view GLOBAL_STATE_EVENT_DESCRIPTION =
    "The global state event is sent right before any event is sent, at least once per day, plus every time there is "
    "at least one global state with a changed value from last time a global state event was sent";
inline constexpr std::string_view GLOBAL_STATE_EVENT_CATEGORY = "GlobalState";
inline constexpr std::string_view GLOBAL_STATE_EVENT_MODULE = "VelmoraAnalytics";

class StatefulParameterAlreadyRegisteredException : public Error
{
public:
    using Error::Error;
};

/// The stateful parameters with their last-sent values. They are not copied into every record: a "globalState" event
/// carries them, in full once a UTC day and otherwise only the changed ones, and later records name it by its id.
/// It is the global parameter service, the global-state event factory and service, the global-state event id and
/// full-state timestamp repositories and the repository cleaner in one.
class GlobalState
{
public:
    GlobalState();

    void Register(Ref<IStatefulParameter> provider);

    /// The event that is due, if one is. It counts as sent from then on.
    std::optional<LoggedEvent> TakeDueEvent(DateTime utcNow);

    /// Of the latest event; all zeros before the first.
    const std::string& EventId() const { return eventId; }

    /// For the definitions file: the shipped definition's parameters keep their short names, and encoded parameters
    /// that it lacks follow, by name, under the next free ones.
    EventDefinition AuthorDefinition(const EventDefinition* shipped) const;

    /// Forgets the last-sent values that no provider answers for any more.
    void DoCleanup();

    static void RegisterRecords(TypeModule& module);

private:
    struct Value
    {
        Any value;
        bool isNamed = false;
    };
    using Values = OrderedMap<std::string, Value>;

    Values Current() const;
    static Value ValueOf(const IStatefulParameter& provider);
    void SaveLastSent() const;

    std::vector<Ref<IStatefulParameter>> providers;
    Values lastSent;
    std::string eventId;
    DateTime lastFullState;
};

} // namespace fizzmere::analytics

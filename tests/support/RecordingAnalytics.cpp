/*
 * Collects events in one list from two sources: those logged to it directly, and those another
 * client raises once it has been subscribed to that client. Names and Last read the list.
 */
#include "tests/support/RecordingAnalytics.h"

#include "analytics/pipeline/EventDefinition.h"
#include "core/Error.h"
#include "core/types/Member.h"

namespace fizzmere {

using namespace analytics;

RecordingAnalytics::RecordingAnalytics() = default;

RecordingAnalytics::RecordingAnalytics(IAnalytics& client)
{
    client.EventLogged.Subscribe(this, [this](const LoggedEvent& event) { events.push_back(event); });
}

void RecordingAnalytics::LogEventObject(ValueRef event)
{
    // Decorators run first, so that the parameters read below include what they change in the
    // event.
    decorators.InvokeDecorators(event);
    LoggedEvent logged{EventNameOf(event.GetType())};
    for (const EventParamInfo& param : GetEventParams(event.GetType()))
        logged.encodedParameters.push_back({param.member->Name(), param.GetValue(event)});
    // Stored before it is raised, so a subscriber already finds it in the list.
    events.push_back(logged);
    EventLogged.Raise(logged);
}

std::vector<std::string> RecordingAnalytics::Names() const
{
    std::vector<std::string> names;
    for (const LoggedEvent& event : events)
        names.push_back(event.name);
    return names;
}

const LoggedEvent& RecordingAnalytics::Last(std::string_view name) const
{
    for (auto event = events.rbegin(); event != events.rend(); ++event)
        if (event->name == name)
            return *event;
    // The reference returned above points into the list, so logging another event may invalidate
    // it.
    throw Error("No event " + std::string(name) + " was logged");
}

} // namespace fizzmere

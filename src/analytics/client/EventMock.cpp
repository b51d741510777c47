/*
 * Describes a sample event with one text parameter, "Data", filled from the clock when the event
 * is made, so a fresh EventMock has its required value.
 */
#include "analytics/client/EventMock.h"

#include "core/json/JsonText.h"
#include "core/types/TypeBuilder.h"
#include "engine/time/Clock.h"

namespace fizzmere::analytics {

constexpr const char* mockEventName = "AnalyticsMockEvent";

void EventMock::Describe(TypeBuilder<EventMock>& type)
{
    type.Name("VelmoraModules.Analytics.EventMock")
        .Attributes(EventAttribute{mockEventName})
        .Field("Data", &EventMock::data);
}

EventMock::EventMock() : data(Clock::Now().ToString()) {}

} // namespace fizzmere::analytics

/*
 * Turns a handled error into an event: an error name, the place of the call as text and up to six
 * data texts in data0 to data5, plus the exception's text when there is one.
 */
#include "analytics/client/ClientErrorEvent.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"

namespace fizzmere::analytics {

void ClientErrorEvent::Describe(TypeBuilder<ClientErrorEvent>& type)
{
    type.Name("VelmoraModules.Analytics.ClientErrorEvent")
        .Attributes(EventAttribute{"clientError"})
        .Field("errorName", &ClientErrorEvent::errorName)
        .Field("stackTrace", &ClientErrorEvent::stackTrace)
        .Field("exception", &ClientErrorEvent::exception)
        .Field("data0", &ClientErrorEvent::data0)
        .Field("data1", &ClientErrorEvent::data1)
        .Field("data2", &ClientErrorEvent::data2)
        .Field("data3", &ClientErrorEvent::data3)
        .Field("data4", &ClientErrorEvent::data4)
        .Field("data5", &ClientErrorEvent::data5);
}

ClientErrorEvent::ClientErrorEvent(std::string errorName, const std::vector<std::optional<std::string>>& data,
                                   std::source_location where)
    : errorName(std::move(errorName)), stackTrace(ToText(where))
{
    // Entries land by position: two texts fill data0 and data1, and data2 to data5 stay
    // unassigned, as does the slot of an absent text.
    const std::array slots{&data0, &data1, &data2, &data3, &data4, &data5};
    for (std::size_t i = 0; i < data.size(); ++i)
        *At(slots, i) = data[i];
}

// Passes `where` on, since the delegated constructor's default would name this place instead of
// the caller's.
ClientErrorEvent::ClientErrorEvent(std::string errorName, const std::exception& error,
                                   const std::vector<std::optional<std::string>>& data, std::source_location where)
    : ClientErrorEvent(std::move(errorName), data, where)
{
    exception = ToText(error);
}

} // namespace fizzmere::analytics

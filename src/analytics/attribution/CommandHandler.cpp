/*
 * Console commands that send fixed test data through the Singular integration. The Track commands
 * call the same listener that receives the game's events, and the conversion command calls the
 * same handler that is given to the SDK, so a test takes the real path. Both are static fields
 * that must be set before these commands run.
 */
#include "analytics/attribution/CommandHandler.h"

#include "core/types/TypeBuilder.h"
#include "runtime/logging/Log.h"

namespace fizzmere::analytics::singular {

void CommandHandler::GetIDFA()
{
    Log("idfa=" + platform::SingularSDK::GetAdvertisingId());
}

void CommandHandler::TrackEventWithNoValue()
{
    // The empty value makes the listener send the event by name alone, without attributes.
    Listener->Track("test_event_no_value", {});
}

void CommandHandler::TrackEventWithStringValue()
{
    // The explicit std::string makes the Any hold a string and not a character pointer.
    Listener->Track("test_event_with_string_value", Any(std::string("string-value")));
}

void CommandHandler::TrackEventWithIntValue()
{
    Listener->Track("test_event_with_int_value", Any(777));
}

void CommandHandler::SendConversionValueUpdatedEvent()
{
    // Ends as a logged SKAdNetworkConversionValueUpdatedEvent with conversion value 10 and
    // provider "Singular".
    ConversionValueHandler->OnConversionValueUpdated(10);
}

void CommandHandler::Describe(TypeBuilder<CommandHandler>& type)
{
    using runtime::ConsoleCommand;
    type.Name("VelmoraModules.Singular.CommandHandler")
        .StaticHolder()
        .Method("GetIDFA", &GetIDFA, ConsoleCommand{"Singular", "GetIDFA", "Gets the IDFA"})
        .Method("TrackEventWithNoValue", &TrackEventWithNoValue,
                ConsoleCommand{"Singular", "TrackEventWithNoValue", "Track Event With No Value"})
        .Method("TrackEventWithStringValue", &TrackEventWithStringValue,
                ConsoleCommand{"Singular", "TrackEventWithStringValue", "Track Event With String Value"})
        .Method("TrackEventWithIntValue", &TrackEventWithIntValue,
                ConsoleCommand{"Singular", "TrackEventWithIntValue", "Track Event With Int Value"})
        .Method("SendConversionValueUpdatedEvent", &SendConversionValueUpdatedEvent,
                ConsoleCommand{"Singular", "SendConversionValueUpdatedEvent", "Send Conversion Value Updated Event"});
}

} // namespace fizzmere::analytics::singular

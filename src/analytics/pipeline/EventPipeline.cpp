#include "analytics/pipeline/EventPipeline.h"

#include "analytics/client/DefaultEvents.h"
#include "analytics/counts/EventCountLogger.h"
#include "analytics/pipeline/EventDefinitionRepository.h"
#include "analytics/pipeline/SessionRecords.h"
#include "analytics/upload/CollectorEnvironment.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/types/Type.h"
#include "engine/time/Clock.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"

#include <fmt/format.h>

namespace fizzmere::analytics {

namespace {

std::string RecordOf(const LoggedEvent& event, const EventDefinition& definition)
{
    const auto record = New<JsonMap>();
    for (const Parameter& parameter : event.namedParameters)
        record->Add(parameter.id, parameter.value);
    for (const auto& [id, value] : event.encodedParameters)
    {
        const auto* date = value.TryGet<DateTime>();
        if (value.IsNone())
            continue;
        const std::optional<std::string> paramName = definition.GetParamName(id);
        if (!paramName)
            throw Error(
                fmt::format("The event definition {} does not list the parameter {}", definition.eventName, id));
        record->Add(*paramName, date ? Any(ToTimestamp(*date)) : value);
    }
    return WriteJson(record);
}

} // namespace

EventPipeline::EventPipeline(const ApplicationData& application, const Ref<runtime::IInstallId>& installId,
                             Ref<EventDefinitionRepository> definitions, Options options)
    : options(options),
      definitions(definitions),
      parameterValues(*definitions),
      production(New<CollectorEnvironment>(CollectorEnvironment::Kind::Production, application, installId)),
      staging(New<CollectorEnvironment>(CollectorEnvironment::Kind::Staging, application, installId))
{}

void EventPipeline::LogEvent(ValueRef event)
{
    if (std::optional<LoggedEvent> state = globalState.TakeDueEvent(Clock::UtcNow()))
    {
        const EventDefinition* definition = definitions->GetEventDefinition(state->name);
        if (!definition)
            throw Error("No event definition for " + state->name);
        Emit(std::move(*state), *definition, Clock::UtcNow());
    }
    LogAt(event, Clock::UtcNow());
}

void EventPipeline::LogGameEndedEvent()
{
    LogAt(ValueRef::Of(GameEndedEvent{}), Session::LastActiveTime());
}

Routine EventPipeline::UploadEvents()
{
    // Staging may still hold events from a time when the device was in its sample.
    co_yield FiberHelper::RunParallel(production->UploadEvents(), staging->UploadEvents());
}

void EventPipeline::ResetCollectors()
{
    staging->ResetCollectors();
    production->ResetCollectors();
}

void EventPipeline::LogAt(ValueRef event, DateTime time)
{
    const EventDefinition& definition = parameterValues.GetEventDefinition(event.GetType());
    LoggedEvent logged{definition.eventName};
    for (EventDefinitionParameter& parameter : parameterValues.GetParameters(event))
    {
        if (parameter.required && parameter.value.IsNone())
            ReportMissing(event.GetType(), logged.name, parameter.name);
        logged.encodedParameters.push_back(Parameter{std::move(parameter.name), std::move(parameter.value)});
    }
    Emit(std::move(logged), definition, time);
}

void EventPipeline::ReportMissing(const Type& eventType, const std::string& eventName, const std::string& memberName)
{
    LogEvent(ValueRef::Of(RequiredParamMissing{eventName, memberName, eventType.FullName()}));
    if (!options.isProduction)
        throw Error(fmt::format("Required event parameter not set. EventName={}, MemberName={}, EventType={}",
                                eventName, memberName, eventType.FullName()));
}

void EventPipeline::Emit(LoggedEvent event, const EventDefinition& definition, DateTime time)
{
    event.namedParameters.insert(event.namedParameters.end(),
                                 {
                                     {"eventName", event.name},
                                     {"eventTimestamp", ToTimestamp(time)},
                                     {"globalStateId", definition.unregisteredDeviceEvent ? "" : globalState.EventId()},
                                     {"eventSchemaHash", definition.hash},
                                 });
    Session::UpdateLastActiveTimestamp();

    if (!definition.unregisteredDeviceEvent)
    {
        production->Counts().LogEvent(definition.hash, event.name, time);
        if (options.isInStagingSample)
            staging->Counts().LogEvent(definition.hash, event.name, time);
    }

    const std::string json = RecordOf(event, definition);
    runtime::Log::Debug(LogCategory, [&] { return fmt::format("LogEvent - '{}', json={}", event.name, json); });
    FiberCtrl::Pool().Run(StoreAndUpload(json, definition.unregisteredDeviceEvent), true);
    EventLogged.Raise(event);
}

Routine EventPipeline::StoreAndUpload(std::string json, bool isUnregisteredDeviceEvent)
{
    co_yield production->DoStoreEvent(json, isUnregisteredDeviceEvent);
    if (options.isInStagingSample)
        co_yield staging->DoStoreEvent(json, isUnregisteredDeviceEvent);
    co_yield NextFrame;
    co_yield UploadEvents();
}

} // namespace fizzmere::analytics

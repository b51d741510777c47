#include "analytics/pipeline/EventPipeline.h"

#include "analytics/client/DefaultEvents.h"
#include "analytics/counts/EventCountLogger.h"
#include "analytics/pipeline/EventDefinitionRepository.h"
#include "analytics/pipeline/SessionRecords.h"
#include "analytics/upload/CollectorEnvironment.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/types/Type.h"
#include "engine/Engine.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"

#include <fmt/format.h>

namespace fizzmere::analytics {

namespace {

/// The named parameters that every record carries: its name, its time, the global state's id and its schema's hash.
constexpr std::size_t DefaultParameterCount = 4;

/// The record's JSON text, written straight from the event: its named parameters, then those of its encoded ones that
/// have a value, under their short names, and a date as seconds since 1970. The same text as a JSON map of them gives,
/// a key met twice failing as it does there.
void WriteRecord(const LoggedEvent& event, const EventDefinition& definition, std::string& record,
                 std::vector<std::string_view>& keys)
{
    record.clear();
    keys.clear();
    const auto add = [&](std::string_view key, const Any& value) {
        if (std::ranges::find(keys, key) != keys.end())
            throw Error(ErrorKind::DuplicateKey, fmt::format("The map already has the key \"{}\".", key));
        keys.push_back(key);
        record += keys.size() == 1 ? '{' : ',';
        AppendJsonString(record, key);
        record += ':';
        AppendJson(record, value);
    };
    for (const Parameter& parameter : event.namedParameters)
        add(parameter.id, parameter.value);
    for (const auto& [id, value] : event.encodedParameters)
    {
        if (value.IsNone())
            continue;
        const EventDefinition::ParameterInfo* info = definition.GetParameter(id);
        if (!info)
            throw Error(
                fmt::format("The event definition {} does not list the parameter {}", definition.eventName, id));
        const auto* date = value.TryGet<DateTime>();
        add(info->paramName, date ? Any(ToTimestamp(*date)) : value);
    }
    record += keys.empty() ? "{}" : "}";
}

} // namespace

EventPipeline::EventPipeline(const ApplicationData& application, const Ref<runtime::IInstallId>& installId,
                             Ref<EventDefinitionRepository> definitions, Options options)
    : options(options),
      definitions(definitions),
      parameterValues(*definitions),
      production(New<CollectorEnvironment>(CollectorEnvironment::Kind::Production, application, installId)),
      staging(New<CollectorEnvironment>(CollectorEnvironment::Kind::Staging, application, installId))
{
    Engine::PauseChanged().Subscribe(this, [this](bool paused) {
        if (paused)
            StorePending();
    });
    // After the quit's last events, and before the store of the preferences, which holds the counts, is closed.
    Engine::AddShutdownStep([pipeline = Weak<EventPipeline>(this)] {
        if (pipeline)
            pipeline->StorePending();
    });
}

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
    std::vector<EventDefinitionParameter> parameters = parameterValues.GetParameters(event);
    logged.encodedParameters.reserve(parameters.size());
    logged.namedParameters.reserve(DefaultParameterCount);
    for (EventDefinitionParameter& parameter : parameters)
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
    event.namedParameters.reserve(event.namedParameters.size() + DefaultParameterCount);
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

    WriteRecord(event, definition, record, recordKeys);
    runtime::Log::Debug(LogCategory, [&] { return fmt::format("LogEvent - '{}', json={}", event.name, record); });
    StoreAndUpload(definition.unregisteredDeviceEvent);
    EventLogged.Raise(event);
}

void EventPipeline::StoreAndUpload(bool isUnregisteredDeviceEvent)
{
    // The events of a frame reach their pool in one write, which opens the file once, at the start of the next frame's
    // upload. The few of an unregistered device, and those of a paused or ending game, which may have no next frame,
    // are stored at once.
    if (isUnregisteredDeviceEvent || Engine::IsPaused() || Engine::IsShuttingDown())
    {
        StorePending();
        if (Store(record, isUnregisteredDeviceEvent))
            UploadNextFrame();
        return;
    }
    if (!pendingRecords.empty())
        pendingRecords += ',';
    pendingRecords += record;
    UploadNextFrame();
}

bool EventPipeline::Store(const std::string& records, bool isUnregisteredDeviceEvent)
{
    if (!production->StoreEvent(records, isUnregisteredDeviceEvent))
        FiberCtrl::Pool().Run(StoreLaterAndUpload(records, isUnregisteredDeviceEvent, false), true);
    else if (options.isInStagingSample && !staging->StoreEvent(records, isUnregisteredDeviceEvent))
        FiberCtrl::Pool().Run(StoreLaterAndUpload(records, isUnregisteredDeviceEvent, true), true);
    else
        return true;
    return false;
}

void EventPipeline::StorePending()
{
    if (!pendingRecords.empty())
        Store(std::exchange(pendingRecords, {}), false);
}

Routine EventPipeline::StoreLaterAndUpload(std::string json, bool isUnregisteredDeviceEvent, bool isInProduction)
{
    if (isInProduction)
        co_yield staging->RetryStoring(std::move(json));
    else
    {
        co_yield production->RetryStoring(json);
        if (options.isInStagingSample)
            co_yield staging->DoStoreEvent(std::move(json), isUnregisteredDeviceEvent);
    }
    co_yield NextFrame;
    co_yield UploadEvents();
}

void EventPipeline::UploadNextFrame()
{
    // The events of one frame share one upload: every later one of that frame would find it under way, or find
    // nothing to send, and end at once.
    if (uploadFrame == Time::FrameCount())
        return;
    uploadFrame = Time::FrameCount();
    FiberCtrl::Pool().Run(UploadAfterAFrame(), true);
}

Routine EventPipeline::UploadAfterAFrame()
{
    co_yield NextFrame;
    StorePending();
    co_yield UploadEvents();
}

} // namespace fizzmere::analytics

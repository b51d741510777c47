#pragma once

#include "analytics/client/ApplicationData.h"
#include "analytics/pipeline/GlobalState.h"
#include "analytics/pipeline/ParameterValueRepository.h"
#include "core/routine/Routine.h"

namespace fizzmere::runtime {
class IInstallId;
}

namespace fizzmere::analytics {

class CollectorEnvironment;
class EventDefinitionRepository;

/// Turns event objects into flat records, and has each counted, stored and uploaded.
class EventPipeline : public Object
{
public:
    struct Options
    {
        bool isInStagingSample = false;

        /// Outside production an unset required parameter is an error, besides being reported.
        bool isProduction = true;
    };

    /// Every event class must have its definition.
    EventPipeline(const ApplicationData& application, const Ref<runtime::IInstallId>& installId,
                  Ref<EventDefinitionRepository> definitions, Options options);

    Event<const LoggedEvent&> EventLogged;

    /// Logs the global state first, if it is due.
    void LogEvent(ValueRef event);

    /// Dated to the last activity, and under the global state of that time.
    void LogGameEndedEvent();

    Routine UploadEvents();
    void ResetCollectors();

    GlobalState& GetGlobalState() { return globalState; }
    const EventDefinitionRepository& GetDefinitions() const { return *definitions; }

private:
    void LogAt(ValueRef event, DateTime time);
    void ReportMissing(const Type& eventType, const std::string& eventName, const std::string& memberName);
    void Emit(LoggedEvent event, const EventDefinition& definition, DateTime time);
    void StoreAndUpload(bool isUnregisteredDeviceEvent);
    /// Stores the records in one write to each environment: true when both took them. Those that a store refuses go
    /// on being tried, a frame apart, and only then start their upload.
    bool Store(const std::string& records, bool isUnregisteredDeviceEvent);
    void StorePending();
    Routine StoreLaterAndUpload(std::string json, bool isUnregisteredDeviceEvent, bool isInProduction);
    void UploadNextFrame();
    Routine UploadAfterAFrame();

    Options options;
    Ref<EventDefinitionRepository> definitions;
    ParameterValueRepository parameterValues;
    GlobalState globalState;
    Ref<CollectorEnvironment> production;
    Ref<CollectorEnvironment> staging;

    /// The latest record's text and keys, kept so that a record takes no new room.
    std::string record;
    std::vector<std::string_view> recordKeys;

    /// The records of this frame, joined by commas, which the next frame stores in one write before it uploads, and
    /// a pause or the quit at once.
    std::string pendingRecords;

    /// The last frame whose events started an upload.
    std::optional<int> uploadFrame;
};

} // namespace fizzmere::analytics

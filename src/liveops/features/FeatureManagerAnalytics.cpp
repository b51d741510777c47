/*
 * Turns what happens to live features (received, started, ended, merged, gone) into analytics
 * events and hands them to the analytics client. The reporting methods end in Log, the one gate to
 * IAnalytics, which lets no report through while another is being logged. Received and disappeared
 * features first pass through a handler that keeps a saved list of ids, so the two reports depend
 * on each other through that list. RegisterTypes ties the event structs to their event names and
 * field names. The decorator works in the other direction: it reads the active features from the
 * manager and writes them into an event.
 */
#include "liveops/features/FeatureManagerAnalytics.h"

#include "analytics/client/BasicEvent.h"
#include "analytics/client/ClientErrorEvent.h"
#include "analytics/client/IAnalytics.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "liveops/features/FeatureManager.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::liveops {

using namespace analytics;

namespace {

// Common part of the events that still have a FeatureData to describe. The values are copied out
// in the constructor, so the event does not depend on the record afterwards.
struct FeatureEventBase : BasicEvent
{
    explicit FeatureEventBase(const FeatureData& feature) : featureInstanceId(feature.Id()), featureType(feature.Type())
    {
        // Metadata without an "isLocal" entry gives false, while a record without metadata leaves
        // the parameter unset, so the two cases stay distinguishable in the event.
        if (feature.metaData)
            isLocal = feature.metaData->Get("isLocal").GetOr(false);
    }

    OptionalParam<std::string> featureInstanceId;
    OptionalParam<std::string> featureType;
    /// Unset for a record without metadata.
    OptionalParam<bool> isLocal;
};

// Adds the start date to the common parameters. A start of 86400 becomes "01/02/1970 00:00:00"; a
// negative one leaves startDate unset.
struct FeatureReceivedEvent : FeatureEventBase
{
    explicit FeatureReceivedEvent(const FeatureData& feature) : FeatureEventBase(feature)
    {
        // The backend's number, which a date may not hold: beyond the calendar the event goes without it.
        constexpr std::int64_t lastSecondOfTheCalendar = 253402300799; // 12/31/9999 23:59:59
        // Both bounds are inclusive, so 0 still yields the epoch itself. Within them the cast to
        // double is exact, because the values stay far below 2^53.
        if (feature.startUnixTime >= 0 && feature.startUnixTime <= lastSecondOfTheCalendar)
            startDate = (DateTime::UnixEpoch() + TimeSpan::FromSeconds(static_cast<double>(feature.startUnixTime)))
                            .ToString("MM/dd/yyyy HH:mm:ss");
    }

    OptionalParam<std::string> startDate;
};

struct FeatureAvailableEvent : FeatureEventBase
{
    using FeatureEventBase::FeatureEventBase;
};

// Declares its own constructor instead of inheriting the base's, so the event cannot be built
// without a reason.
struct FeatureUnAvailableEvent : FeatureEventBase
{
    FeatureUnAvailableEvent(const FeatureData& feature, std::string reason)
        : FeatureEventBase(feature), reason(std::move(reason))
    {}

    RequiredParam<std::string> reason;
};

struct FeatureStartedEvent : FeatureEventBase
{
    using FeatureEventBase::FeatureEventBase;
};

// Derives from the started event but is registered under its own event name, so a start caused by
// a merge can be told apart from an ordinary one.
struct FeatureStartedFromMergeEvent : FeatureStartedEvent
{
    using FeatureStartedEvent::FeatureStartedEvent;
};

struct FeatureEndedEvent : FeatureEventBase
{
    using FeatureEventBase::FeatureEventBase;
};

struct FeatureEndedFromMergeEvent : FeatureEndedEvent
{
    using FeatureEndedEvent::FeatureEndedEvent;
};

struct FeatureEndedDueToExpirationAndMissingMetaDataEvent : FeatureEndedEvent
{
    using FeatureEndedEvent::FeatureEndedEvent;
};

struct FeatureRemovedFromDashboardEvent : FeatureEventBase
{
    using FeatureEventBase::FeatureEventBase;
};

// Derives straight from BasicEvent because only the remembered id is left at this point: there is
// no FeatureData from which FeatureEventBase could take a type or metadata.
struct FeatureDisappearedEvent : BasicEvent
{
    RequiredParam<std::string> featureInstanceId;
};

// Has no base, so unlike the other events declared here it has none of BasicEvent's parameters,
// and its registration names no base either.
struct ErrorReportingFixedIncompatibleFeatureDataTypes
{
    RequiredParam<std::string> featureTypeData;
    RequiredParam<std::string> currentData;
    RequiredParam<std::string> expectedData;
};

// Names a handler for error data: the registered type name if there is one, otherwise the
// handler's feature type. A null handler gives "null", so callers may pass one on without a check.
std::string ClassNameOf(const Ref<IFeatureTypeHandler>& handler)
{
    if (!handler)
        return "null";
    const Type* type = FindTypeOf(*handler);
    return type ? type->FullName() : handler->FeatureType();
}

// Encodes a record for error data. A null record becomes the text "null", which keeps the later
// entries of the data list at their positions.
template <class T>
std::string JsonTextOf(const Ref<T>& record)
{
    return record ? runtime::JsonSerializer::Encode(record) : "null";
}

/// A client error about `error`, which stands in for the stack trace where it can.
ClientErrorEvent ErrorEvent(std::string name, const std::exception& error,
                            const std::vector<std::optional<std::string>>& data)
{
    ClientErrorEvent event(std::move(name), error, data);
    // Only the project's own Error carries an origin. With other exceptions the event keeps
    // whatever its constructor put into stackTrace.
    if (const auto* known = dynamic_cast<const Error*>(&error))
        event.stackTrace = known->Origin();
    return event;
}

// Registers an event that sits directly on FeatureEventBase and adds no fields. Events with
// another base or with a field of their own are registered in full in RegisterTypes, since this
// helper would give them the wrong base or leave the field out.
template <class E>
void AddFeatureEvent(TypeModule& module, std::string_view name, std::string_view eventName)
{
    module.Add<E>(std::string("VelmoraModules.FeatureManagement.Analytics.") + std::string(name))
        .template Base<FeatureEventBase>()
        .Attributes(EventAttribute{std::string(eventName)});
}

} // namespace

// The parameter hides the member of the same name and has been moved from by the time state is
// initialized, hence this->storage. It also relies on storage being declared before state in the
// class, because members are initialized in declaration order.
FeatureReceivedEventLoggingStateHandler::FeatureReceivedEventLoggingStateHandler(Ref<Storage> storage)
    : storage(std::move(storage)), state(this->storage->Load())
{}

// The two strings identify the saved record. Changing either would make the game look for its list
// elsewhere, and ids already reported would count as new.
Ref<FeatureReceivedEventLoggingStateHandler::Storage> FeatureReceivedEventLoggingStateHandler::GameStorage()
{
    return runtime::SignedRecord<FeatureReceivedEventLoggingState>("FeatureManager", "ReceivedFeatureEvents");
}

// Asks and records in one step, so a second call with the same id returns false. Call it only when
// the event is going to be logged right after.
bool FeatureReceivedEventLoggingStateHandler::CanLogReceivedEvent(const FeatureData& feature)
{
    if (std::ranges::find(state.loggedFeatures, feature.Id()) != state.loggedFeatures.end())
        return false;
    // Appending keeps the list oldest first, which TrimAndSave relies on: it cuts from the front,
    // so the id just added survives.
    state.loggedFeatures.push_back(feature.Id());
    TrimAndSave();
    return true;
}

// Compares the remembered ids with the full current list of features, whose entries must not be
// null. With a, b and c remembered and only b in the list, it returns a and c and keeps b. An
// empty list makes every remembered id count as disappeared.
std::vector<std::string>
FeatureReceivedEventLoggingStateHandler::GetDisappearedFeatures(const std::vector<Ref<FeatureData>>& features)
{
    std::vector<std::string> disappeared;
    // This pass only collects; erasing from loggedFeatures while the loop walks it would
    // invalidate the loop's iterators.
    for (const std::string& id : state.loggedFeatures)
        if (std::ranges::none_of(features, [&](const Ref<FeatureData>& feature) { return feature->Id() == id; }))
            disappeared.push_back(id);
    std::erase_if(state.loggedFeatures,
                  [&](const std::string& id) { return std::ranges::find(disappeared, id) != disappeared.end(); });
    // The shortened list is saved before the ids are returned, so a later call does not return
    // them again unless they have been received anew.
    TrimAndSave();
    return disappeared;
}

// Writes the list back after both operations, even if nothing changed. An id that was trimmed away
// is unknown from then on: it can be logged as received again and is not noticed when it
// disappears.
void FeatureReceivedEventLoggingStateHandler::TrimAndSave()
{
    std::vector<std::string>& ids = state.loggedFeatures;
    // With 103 ids the first 3 go and the newest 100 stay. The size check must come first, since
    // stepping back 100 from the end of a shorter list would leave the vector.
    if (ids.size() > FeatureReceivedEventLoggingState::MAX_ENTRIES)
        ids.erase(ids.begin(), ids.end() - FeatureReceivedEventLoggingState::MAX_ENTRIES);
    storage->Save(state);
}

// Passes an event to the client with isLogging set for the length of the call. Being private, the
// template is used only by this class's own methods, so its body can stay in this source file.
template <class E>
void FeatureManagerAnalytics::Log(E event)
{
    // Logging reads the active features for the player's state, and that read may report again: a report made while
    // one is being logged is dropped, or the two would call each other without end.
    if (isLogging)
        return;
    isLogging = true;
    try
    {
        analytics->LogEvent(std::move(event));
    }
    catch (...)
    {
        // Without this reset one failed event would leave the flag set, and every later report
        // would be dropped. The exception itself still goes on to the caller.
        isLogging = false;
        throw;
    }
    isLogging = false;
}

FeatureManagerAnalytics::FeatureManagerAnalytics(Ref<IAnalytics> analytics,
                                                 Ref<IFeatureReceivedEventLoggingStateHandler> receivedEvents)
    : analytics(std::move(analytics)), receivedEvents(std::move(receivedEvents))
{}

// Describes the types by name to the type registry. A field added to one of the event structs
// needs its own entry here as well, next to the ones it already has.
void FeatureManagerAnalytics::RegisterTypes(TypeModule& module)
{
    // This is the record the received-events handler saves, not an event, so it gets a JSON key
    // and no event attribute.
    module.Add<FeatureReceivedEventLoggingState>("FeatureReceivedEventLoggingState")
        .Json("LoggedFeatures", &FeatureReceivedEventLoggingState::loggedFeatures);

    // The shared base has fields but no event name, as it is never logged by itself. Its three
    // fields are listed here once rather than for each derived event.
    module.Add<FeatureEventBase>("VelmoraModules.FeatureManagement.Analytics.FeatureEventBase")
        .Base<BasicEvent>()
        .Field("FeatureInstanceId", &FeatureEventBase::featureInstanceId)
        .Field("FeatureType", &FeatureEventBase::featureType)
        .Field("IsLocal", &FeatureEventBase::isLocal);
    module.Add<FeatureReceivedEvent>("VelmoraModules.FeatureManagement.Analytics.FeatureReceivedEvent")
        .Base<FeatureEventBase>()
        .Attributes(EventAttribute{"featureReceived"})
        .Field("StartDate", &FeatureReceivedEvent::startDate);
    AddFeatureEvent<FeatureAvailableEvent>(module, "FeatureAvailableEvent", "featureAvailable");
    module.Add<FeatureUnAvailableEvent>("VelmoraModules.FeatureManagement.Analytics.FeatureUnAvailableEvent")
        .Base<FeatureEventBase>()
        .Attributes(EventAttribute{"featureUnavailable"})
        .Field("Reason", &FeatureUnAvailableEvent::reason);
    AddFeatureEvent<FeatureStartedEvent>(module, "FeatureStartedEvent", "featureStarted");
    module.Add<FeatureStartedFromMergeEvent>("VelmoraModules.FeatureManagement.Analytics.FeatureStartedFromMergeEvent")
        .Base<FeatureStartedEvent>()
        .Attributes(EventAttribute{"featureStartedFromMerge"});
    AddFeatureEvent<FeatureEndedEvent>(module, "FeatureEndedEvent", "featureEnded");
    module.Add<FeatureEndedFromMergeEvent>("VelmoraModules.FeatureManagement.Analytics.FeatureEndedFromMergeEvent")
        .Base<FeatureEndedEvent>()
        .Attributes(EventAttribute{"featureEndedFromMerge"});
    module
        .Add<FeatureEndedDueToExpirationAndMissingMetaDataEvent>(
            "VelmoraModules.FeatureManagement.Analytics.FeatureEndedDueToExpirationAndMissingMetaDataEvent")
        .Base<FeatureEndedEvent>()
        .Attributes(EventAttribute{"featureEndedDueToExpirationAndMissingMetaData"});
    AddFeatureEvent<FeatureRemovedFromDashboardEvent>(module, "FeatureRemovedFromDashboardEvent",
                                                      "featureRemovedFromDashboard");
    module.Add<FeatureDisappearedEvent>("VelmoraModules.FeatureManagement.Analytics.FeatureDisappearedEvent")
        .Base<BasicEvent>()
        .Attributes(EventAttribute{"featureDisappeared"})
        .Field("FeatureInstanceId", &FeatureDisappearedEvent::featureInstanceId);
    module
        .Add<ErrorReportingFixedIncompatibleFeatureDataTypes>(
            "VelmoraModules.FeatureManagement.Analytics.ErrorReportingFixedIncompatibleFeatureDataTypes")
        .Attributes(EventAttribute{"errorReportingFixedIncompatibleFeatureDataTypes"})
        .Field("FeatureTypeData", &ErrorReportingFixedIncompatibleFeatureDataTypes::featureTypeData)
        .Field("CurrentData", &ErrorReportingFixedIncompatibleFeatureDataTypes::currentData)
        .Field("ExpectedData", &ErrorReportingFixedIncompatibleFeatureDataTypes::expectedData);
}

// The data entries are positional: handler, local, cloud. Any of the three may be null and then
// reads "null".
void FeatureManagerAnalytics::LogMergeMultipleFailed(const Ref<IFeatureTypeHandler>& handler,
                                                     const Ref<FeatureTypeData>& local,
                                                     const Ref<FeatureTypeData>& cloud, const std::exception& error)
{
    Log(ErrorEvent("MergeMultipleFailed", error, {ClassNameOf(handler), JsonTextOf(local), JsonTextOf(cloud)}));
}

void FeatureManagerAnalytics::LogMergeSingleFailed(const Ref<IFeatureTypeHandler>& handler,
                                                   const Ref<ActivatedFeatureInstanceData>& local,
                                                   const Ref<ActivatedFeatureInstanceData>& cloud,
                                                   const std::exception& error)
{
    Log(ErrorEvent("MergeSingleFailed", error, {ClassNameOf(handler), JsonTextOf(local), JsonTextOf(cloud)}));
}

void FeatureManagerAnalytics::LogFailedUpgradingMetaData(const std::exception& error,
                                                         const Ref<IFeatureTypeHandler>& handler,
                                                         const Ref<ActivatedFeatureInstanceData>& instance,
                                                         int fromVersion)
{
    Log(ErrorEvent("FailedUpgradingMetaData", error,
                   {ClassNameOf(handler), JsonTextOf(instance), std::to_string(fromVersion)}));
}

// Keeps the two inputs and the merged result apart by position, so a null among them does not
// shift the others.
void FeatureManagerAnalytics::LogCleanedInvalidFeatureState(Where where, const Ref<IFeatureTypeHandler>& handler,
                                                            const Ref<ActivatedFeatureInstanceData>& instance0,
                                                            const Ref<ActivatedFeatureInstanceData>& instance1,
                                                            const Ref<ActivatedFeatureInstanceData>& merged)
{
    Log(ClientErrorEvent("CleanedInvalidFeatureState",
                         {ClassNameOf(handler), JsonTextOf(instance0), JsonTextOf(instance1), JsonTextOf(merged)},
                         where));
}

void FeatureManagerAnalytics::LogEndingNullFeatureInstance(Where where, const Ref<IFeatureTypeHandler>& handler,
                                                           const Ref<FeatureTypeData>& typeData)
{
    Log(ClientErrorEvent("EndingNullFeatureInstance", {ClassNameOf(handler), JsonTextOf(typeData)}, where));
}

// Needs a handler that is not null, unlike the reports that go through ClassNameOf: it asks the
// handler for its feature type directly.
void FeatureManagerAnalytics::LogNullActivatedFeatures(Where where, const Ref<IFeatureTypeHandler>& handler)
{
    Log(ClientErrorEvent("NullActivatedFeatures", {handler->FeatureType()}, where));
}

// Reports the feature type followed by the local and the cloud id, in that order. The handler is
// dereferenced, so it must not be null.
void FeatureManagerAnalytics::LogMergingMultipleActiveInstancesOfSingleFeature(Where where,
                                                                               const Ref<IFeatureTypeHandler>& handler,
                                                                               const std::string& localId,
                                                                               const std::string& cloudId)
{
    Log(ClientErrorEvent("MergingMultipleActiveInstancesOfSingleFeature", {handler->FeatureType(), localId, cloudId},
                         where));
}

void FeatureManagerAnalytics::LogFeatureActivatedEvent(const Ref<FeatureData>& feature)
{
    Log(FeatureStartedEvent(*feature));
}

void FeatureManagerAnalytics::LogFeatureActivatedFromMergeEvent(const Ref<FeatureData>& feature)
{
    Log(FeatureStartedFromMergeEvent(*feature));
}

void FeatureManagerAnalytics::LogFeatureDeactivatedEvent(const Ref<FeatureData>& feature)
{
    Log(FeatureEndedEvent(*feature));
}

void FeatureManagerAnalytics::LogFeatureDeactivatedFromMergeEvent(const Ref<FeatureData>& feature)
{
    Log(FeatureEndedFromMergeEvent(*feature));
}

void FeatureManagerAnalytics::LogFeatureEndedDueToExpirationAndMissingMetaDataEvent(const Ref<FeatureData>& feature)
{
    Log(FeatureEndedDueToExpirationAndMissingMetaDataEvent(*feature));
}

// CanLogReceivedEvent also stores the id, so repeated downloads of the same feature stop here and
// only the first one reaches Log.
void FeatureManagerAnalytics::LogFeatureReceivedEvent(const Ref<FeatureData>& feature)
{
    if (receivedEvents->CanLogReceivedEvent(*feature))
        Log(FeatureReceivedEvent(*feature));
}

void FeatureManagerAnalytics::LogFeatureAvailableEvent(const Ref<FeatureData>& feature)
{
    Log(FeatureAvailableEvent(*feature));
}

void FeatureManagerAnalytics::LogFeatureUnAvailableEvent(const Ref<FeatureData>& feature, const std::string& reason)
{
    Log(FeatureUnAvailableEvent(*feature, reason));
}

void FeatureManagerAnalytics::LogFixedIncompatibleFeatureDataTypes(const Ref<FeatureTypeData>& typeData,
                                                                   const std::string& storedClass,
                                                                   const std::string& expectedClass)
{
    ErrorReportingFixedIncompatibleFeatureDataTypes event;
    event.featureTypeData = JsonTextOf(typeData);
    event.currentData = storedClass;
    event.expectedData = expectedClass;
    Log(event);
}

// Expects the complete list of current features, because each remembered id missing from it is
// reported and forgotten. A feature that comes back afterwards is therefore reported as received
// again.
void FeatureManagerAnalytics::LogFeatureDisappearedEvent(const std::vector<Ref<FeatureData>>& features)
{
    // The handler has already dropped and saved the ids when the first event goes out. The
    // returned vector is a separate one and lives until the loop ends.
    for (const std::string& id : receivedEvents->GetDisappearedFeatures(features))
    {
        FeatureDisappearedEvent event;
        event.featureInstanceId = id;
        Log(event);
    }
}

void FeatureManagerAnalytics::LogClientErrorEvent(const ClientErrorEvent& event)
{
    Log(event);
}

void FeatureManagerAnalytics::LogFeatureRemovedFromDashboardEvent(const Ref<FeatureData>& feature)
{
    Log(FeatureRemovedFromDashboardEvent(*feature));
}

// Leaves the event untouched once the manager is gone; the decorator holds it weakly and does not
// keep it alive.
void FeatureManagerBasicEventDecorator::Decorate(BasicEvent& event)
{
    if (!featureManager)
        return;
    // An empty list leaves the parameters unset rather than empty.
    const auto unlessEmpty = [](std::string list) {
        return list.empty() ? std::nullopt : std::optional(std::move(list));
    };
    FeatureManager::ActiveFeatureLists lists = featureManager->GetCommaSeperatedListsOfActiveFeatures();
    // Types and ids are checked separately, so each parameter is set or left unset by its own
    // list.
    event.SetFeatureManagerParameters(unlessEmpty(std::move(lists.types)), unlessEmpty(std::move(lists.ids)));
}

} // namespace fizzmere::liveops

/*
 * Defines how feature management reports what happens to instances and which states it had to
 * repair. Both interfaces are abstract and hold no data, but their contracts ask implementations
 * to remember things: which ids were logged as received, and the last availability of each
 * instance. The received and disappeared events depend on each other: if ids 1 and 2 were logged
 * as received and the next list has only 2, one disappeared event is due, for 1, and 1 may then be
 * logged as received again.
 */
#pragma once

#include "liveops/features/FeatureInstanceData.h"

#include <exception>
#include <source_location>

namespace fizzmere::analytics {
// Declared only, which is enough for a reference; code that builds an event needs the full
// definition.
struct ClientErrorEvent;
}

namespace fizzmere::liveops {

class IFeatureTypeHandler;

/// Reports the life of every feature instance, and the states that should not occur. The place of the call stands in
/// for a stack trace.
class IFeatureManagerAnalytics : public virtual Object
{
public:
    using Where = std::source_location;

    // MergeMultiple reports here and then still throws, so this call does not replace the
    // exception. `error` is a reference to the caught object: an implementation that reports later
    // must copy the text from what() first.
    virtual void LogMergeMultipleFailed(const Ref<IFeatureTypeHandler>& handler, const Ref<FeatureTypeData>& local,
                                        const Ref<FeatureTypeData>& cloud, const std::exception& error) = 0;
    // Either side may be none, since MergeSingle accepts that, so check both before reading an id.
    virtual void LogMergeSingleFailed(const Ref<IFeatureTypeHandler>& handler,
                                      const Ref<ActivatedFeatureInstanceData>& local,
                                      const Ref<ActivatedFeatureInstanceData>& cloud, const std::exception& error) = 0;
    virtual void LogFailedUpgradingMetaData(const std::exception& error, const Ref<IFeatureTypeHandler>& handler,
                                            const Ref<ActivatedFeatureInstanceData>& instance, int fromVersion) = 0;
    // `where` comes first and has no default, so the caller passes std::source_location::current()
    // itself. Taken inside an implementation, it would name that implementation and not the place
    // where the state was found.
    virtual void LogCleanedInvalidFeatureState(Where where, const Ref<IFeatureTypeHandler>& handler,
                                               const Ref<ActivatedFeatureInstanceData>& instance0,
                                               const Ref<ActivatedFeatureInstanceData>& instance1,
                                               const Ref<ActivatedFeatureInstanceData>& merged) = 0;
    // There is no instance to describe here, so the type's whole record is passed instead.
    virtual void LogEndingNullFeatureInstance(Where where, const Ref<IFeatureTypeHandler>& handler,
                                              const Ref<FeatureTypeData>& typeData) = 0;
    virtual void LogNullActivatedFeatures(Where where, const Ref<IFeatureTypeHandler>& handler) = 0;
    virtual void LogMergingMultipleActiveInstancesOfSingleFeature(Where where, const Ref<IFeatureTypeHandler>& handler,
                                                                  const std::string& localId,
                                                                  const std::string& cloudId) = 0;
    virtual void LogFeatureActivatedEvent(const Ref<FeatureData>& feature) = 0;
    // Kept apart from the plain activated event, as is its deactivated twin below, so that changes
    // caused by a merge can be told from the others.
    virtual void LogFeatureActivatedFromMergeEvent(const Ref<FeatureData>& feature) = 0;
    virtual void LogFeatureDeactivatedEvent(const Ref<FeatureData>& feature) = 0;
    virtual void LogFeatureDeactivatedFromMergeEvent(const Ref<FeatureData>& feature) = 0;
    virtual void LogFeatureEndedDueToExpirationAndMissingMetaDataEvent(const Ref<FeatureData>& feature) = 0;

    /// At most once per id, until it disappears from a download.
    virtual void LogFeatureReceivedEvent(const Ref<FeatureData>& feature) = 0;
    virtual void LogFeatureAvailableEvent(const Ref<FeatureData>& feature) = 0;
    virtual void LogFeatureUnAvailableEvent(const Ref<FeatureData>& feature, const std::string& reason) = 0;
    virtual void LogFixedIncompatibleFeatureDataTypes(const Ref<FeatureTypeData>& typeData,
                                                      const std::string& storedClass,
                                                      const std::string& expectedClass) = 0;

    /// One event for each id logged as received that none of `features` has.
    virtual void LogFeatureDisappearedEvent(const std::vector<Ref<FeatureData>>& features) = 0;
    virtual void LogClientErrorEvent(const analytics::ClientErrorEvent& event) = 0;
    virtual void LogFeatureRemovedFromDashboardEvent(const Ref<FeatureData>& feature) = 0;
};

/// Remembers the last availability reported for each instance, so that each change is reported once.
class IFeatureAvailabilityModel : public virtual Object
{
public:
    // The two flags are separate, so a feature can be reported as unavailable while its metadata
    // version is compatible, or because it is not.
    virtual void UpdateFeatureAvailabilityAndLogAnalyticsEvent(const Ref<FeatureData>& feature, bool isAvailable,
                                                               bool isMetaDataVersionCompatible) = 0;
    virtual void EnsureFeatureIsRemoved(const std::string& id) = 0;
};

} // namespace fizzmere::liveops

#pragma once

#include "analytics/client/BasicEvent.h"
#include "analytics/client/DecoratorRegistry.h"
#include "liveops/features/IFeatureManagerAnalytics.h"

// Reports the life of every live feature instance to analytics.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::runtime {
template <class T>
class ILocalStorageObject;
}

namespace fizzmere::liveops {

class FeatureManager;

/// The ids for which "featureReceived" was logged, oldest first; "FeatureManager" + "ReceivedFeatureEvents".
struct FeatureReceivedEventLoggingState
{
    static constexpr std::size_t MAX_ENTRIES = 100;

    std::vector<std::string> loggedFeatures;
};

/// Keeps "featureReceived" to once per id, until the id is missing from a download.
class IFeatureReceivedEventLoggingStateHandler : public virtual Object
{
public:
    /// True, and remembered, the first time for an id.
    virtual bool CanLogReceivedEvent(const FeatureData& feature) = 0;

    /// The remembered ids that none of `features` has, in the order remembered; they are forgotten.
    virtual std::vector<std::string> GetDisappearedFeatures(const std::vector<Ref<FeatureData>>& features) = 0;
};

class FeatureReceivedEventLoggingStateHandler : public IFeatureReceivedEventLoggingStateHandler
{
public:
    using Storage = runtime::ILocalStorageObject<FeatureReceivedEventLoggingState>;

    /// Loads the record at once; a missing or broken one reads as empty.
    explicit FeatureReceivedEventLoggingStateHandler(Ref<Storage> storage);

    /// The signed preference record that the game keeps it in.
    static Ref<Storage> GameStorage();

    bool CanLogReceivedEvent(const FeatureData& feature) override;
    std::vector<std::string> GetDisappearedFeatures(const std::vector<Ref<FeatureData>>& features) override;

private:
    void TrimAndSave();

    Ref<Storage> storage;
    FeatureReceivedEventLoggingState state;
};

/// Hands the feature manager's reports to the analytics client as its events.
class FeatureManagerAnalytics : public IFeatureManagerAnalytics
{
public:
    FeatureManagerAnalytics(Ref<analytics::IAnalytics> analytics,
                            Ref<IFeatureReceivedEventLoggingStateHandler> receivedEvents);

    static void RegisterTypes(TypeModule& module);

    void LogMergeMultipleFailed(const Ref<IFeatureTypeHandler>& handler, const Ref<FeatureTypeData>& local,
                                const Ref<FeatureTypeData>& cloud, const std::exception& error) override;
    void LogMergeSingleFailed(const Ref<IFeatureTypeHandler>& handler, const Ref<ActivatedFeatureInstanceData>& local,
                              const Ref<ActivatedFeatureInstanceData>& cloud, const std::exception& error) override;
    void LogFailedUpgradingMetaData(const std::exception& error, const Ref<IFeatureTypeHandler>& handler,
                                    const Ref<ActivatedFeatureInstanceData>& instance, int fromVersion) override;
    void LogCleanedInvalidFeatureState(Where where, const Ref<IFeatureTypeHandler>& handler,
                                       const Ref<ActivatedFeatureInstanceData>& instance0,
                                       const Ref<ActivatedFeatureInstanceData>& instance1,
                                       const Ref<ActivatedFeatureInstanceData>& merged) override;
    void LogEndingNullFeatureInstance(Where where, const Ref<IFeatureTypeHandler>& handler,
                                      const Ref<FeatureTypeData>& typeData) override;
    void LogNullActivatedFeatures(Where where, const Ref<IFeatureTypeHandler>& handler) override;
    void LogMergingMultipleActiveInstancesOfSingleFeature(Where where, const Ref<IFeatureTypeHandler>& handler,
                                                          const std::string& localId,
                                                          const std::string& cloudId) override;
    void LogFeatureActivatedEvent(const Ref<FeatureData>& feature) override;
    void LogFeatureActivatedFromMergeEvent(const Ref<FeatureData>& feature) override;
    void LogFeatureDeactivatedEvent(const Ref<FeatureData>& feature) override;
    void LogFeatureDeactivatedFromMergeEvent(const Ref<FeatureData>& feature) override;
    void LogFeatureEndedDueToExpirationAndMissingMetaDataEvent(const Ref<FeatureData>& feature) override;
    void LogFeatureReceivedEvent(const Ref<FeatureData>& feature) override;
    void LogFeatureAvailableEvent(const Ref<FeatureData>& feature) override;
    void LogFeatureUnAvailableEvent(const Ref<FeatureData>& feature, const std::string& reason) override;
    void LogFixedIncompatibleFeatureDataTypes(const Ref<FeatureTypeData>& typeData, const std::string& storedClass,
                                              const std::string& expectedClass) override;
    void LogFeatureDisappearedEvent(const std::vector<Ref<FeatureData>>& features) override;
    void LogClientErrorEvent(const analytics::ClientErrorEvent& event) override;
    void LogFeatureRemovedFromDashboardEvent(const Ref<FeatureData>& feature) override;

private:
    template <class E>
    void Log(E event);

    Ref<analytics::IAnalytics> analytics;
    Ref<IFeatureReceivedEventLoggingStateHandler> receivedEvents;
    bool isLogging = false;
};

/// Stamps every game event with the feature types and the ids of the activated instances, while there are any.
class FeatureManagerBasicEventDecorator : public analytics::EventDecorator<analytics::BasicEvent>
{
public:
    explicit FeatureManagerBasicEventDecorator(Weak<FeatureManager> featureManager)
        : featureManager(std::move(featureManager))
    {}

    void Decorate(analytics::BasicEvent& event) override;

private:
    Weak<FeatureManager> featureManager;
};

} // namespace fizzmere::liveops

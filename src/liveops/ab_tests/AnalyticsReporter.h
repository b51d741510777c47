#pragma once

#include "analytics/client/EventContract.h"
#include "liveops/ab_tests/AbTest.h"

// The analytics events of the A/B tests.

namespace fizzmere::analytics {
class IAnalytics;
struct ClientErrorEvent;
} // namespace fizzmere::analytics

namespace fizzmere::liveops::ab_tests {

/// What every event of a test carries: the ids of the test, of the player's group and of the dashboard's publication.
struct EventBase
{
    analytics::RequiredParam<std::string> abTestInstanceId, abTestGroupId, dashboardPublishId;
};

/// "abTestReceived"
struct AbTestReceivedEvent : EventBase
{
    /// "client" or "server".
    analytics::RequiredParam<std::string> abTestType;

    // Those of a server test; a client test has none.
    analytics::OptionalParam<std::string> assetBundleId, scheduledFeatureId, configId;
};

/// "abTestActivated"
struct AbTestActivatedEvent : EventBase
{};

/// "abTestDeactivated"
struct AbTestDeactivatedEvent : EventBase
{
    /// "endedByServer" or "unsupportedOnClient".
    analytics::RequiredParam<std::string> deactivationReason;
};

/// "abTestConversion"
struct AbTestConversionEvent : EventBase
{
    analytics::RequiredParam<std::string> abTestConversionDescription;
};

class IAnalyticsEventFactory : public virtual Object
{
public:
    virtual AbTestReceivedEvent BuildAbTestReceivedEvent(const AbTest& test, const std::string& testType) const = 0;
    virtual AbTestReceivedEvent BuildAbTestReceivedEvent(const AbServerTest& test,
                                                         const std::string& testType) const = 0;
    virtual AbTestActivatedEvent BuildAbTestActivatedEvent(const AbTest& test) const = 0;
    virtual AbTestDeactivatedEvent BuildAbTestDeactivatedEvent(const AbTest& test, const std::string& reason) const = 0;
    virtual AbTestConversionEvent BuildAbTestConversionEvent(const AbTest& test,
                                                             const std::string& conversionDescription) const = 0;
};

class AnalyticsEventFactory : public IAnalyticsEventFactory
{
public:
    /// The base parameters of a client test.
    static EventBase BaseOf(const AbTest& test);

    AbTestReceivedEvent BuildAbTestReceivedEvent(const AbTest& test, const std::string& testType) const override;
    AbTestReceivedEvent BuildAbTestReceivedEvent(const AbServerTest& test, const std::string& testType) const override;
    AbTestActivatedEvent BuildAbTestActivatedEvent(const AbTest& test) const override;
    AbTestDeactivatedEvent BuildAbTestDeactivatedEvent(const AbTest& test, const std::string& reason) const override;
    AbTestConversionEvent BuildAbTestConversionEvent(const AbTest& test,
                                                     const std::string& conversionDescription) const override;
};

/// Where the module reports the life of every test.
class IAnalyticsReporter : public virtual Object
{
public:
    virtual void ReportAbTestReceived(const AbTest& test) = 0;
    virtual void ReportAbTestActivated(const AbTest& test) = 0;
    virtual void ReportAbTestDeactivated(const AbTest& test) = 0;
    virtual void ReportAbTestDeactivatedNoLongerSupported(const AbTest& test) = 0;
    virtual void ReportAbTestConversion(const AbTest& test, const std::string& conversionDescription) = 0;
    virtual void ReportClientErrorEvent(const analytics::ClientErrorEvent& event) = 0;
    virtual void ReportAbServerTestReceived(const AbServerTest& test) = 0;
};

class AnalyticsReporter : public IAnalyticsReporter
{
public:
    static constexpr std::string_view TEST_TYPE_CLIENT = "client";
    static constexpr std::string_view TEST_TYPE_SERVER = "server";
    static constexpr std::string_view ENDED_BY_SERVER = "endedByServer";
    static constexpr std::string_view UNSUPPORTED_ON_CLIENT = "unsupportedOnClient";

    AnalyticsReporter(Ref<analytics::IAnalytics> analytics, Ref<IAnalyticsEventFactory> factory)
        : analytics(std::move(analytics)), factory(std::move(factory))
    {}

    void ReportAbTestReceived(const AbTest& test) override;
    void ReportAbTestActivated(const AbTest& test) override;
    void ReportAbTestDeactivated(const AbTest& test) override;
    void ReportAbTestDeactivatedNoLongerSupported(const AbTest& test) override;
    void ReportAbTestConversion(const AbTest& test, const std::string& conversionDescription) override;
    void ReportClientErrorEvent(const analytics::ClientErrorEvent& event) override;
    void ReportAbServerTestReceived(const AbServerTest& test) override;

private:
    Ref<analytics::IAnalytics> analytics;
    Ref<IAnalyticsEventFactory> factory;
};

void RegisterAnalyticsEvents(TypeModule& module);

} // namespace fizzmere::liveops::ab_tests

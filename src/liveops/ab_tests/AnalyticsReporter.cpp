#include "liveops/ab_tests/AnalyticsReporter.h"

#include "analytics/client/ClientErrorEvent.h"
#include "analytics/client/IAnalytics.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::liveops::ab_tests {

using analytics::EventAttribute;

EventBase AnalyticsEventFactory::BaseOf(const AbTest& test)
{
    return {test.id, test.group.id, test.publishId};
}

AbTestReceivedEvent AnalyticsEventFactory::BuildAbTestReceivedEvent(const AbTest& test,
                                                                    const std::string& testType) const
{
    return {BaseOf(test), testType, {}, {}, {}};
}

AbTestReceivedEvent AnalyticsEventFactory::BuildAbTestReceivedEvent(const AbServerTest& test,
                                                                    const std::string& testType) const
{
    return {{test.abTestId, test.abTestGroupId, test.publishId},
            testType,
            test.assetBundle,
            test.scheduledFeature,
            test.config};
}

AbTestActivatedEvent AnalyticsEventFactory::BuildAbTestActivatedEvent(const AbTest& test) const
{
    return {BaseOf(test)};
}

AbTestDeactivatedEvent AnalyticsEventFactory::BuildAbTestDeactivatedEvent(const AbTest& test,
                                                                          const std::string& reason) const
{
    return {BaseOf(test), reason};
}

AbTestConversionEvent AnalyticsEventFactory::BuildAbTestConversionEvent(const AbTest& test,
                                                                        const std::string& conversionDescription) const
{
    return {BaseOf(test), conversionDescription};
}

void AnalyticsReporter::ReportAbTestReceived(const AbTest& test)
{
    analytics->LogEvent(factory->BuildAbTestReceivedEvent(test, std::string(TEST_TYPE_CLIENT)));
}

void AnalyticsReporter::ReportAbTestActivated(const AbTest& test)
{
    analytics->LogEvent(factory->BuildAbTestActivatedEvent(test));
}

void AnalyticsReporter::ReportAbTestDeactivated(const AbTest& test)
{
    analytics->LogEvent(factory->BuildAbTestDeactivatedEvent(test, std::string(ENDED_BY_SERVER)));
}

void AnalyticsReporter::ReportAbTestDeactivatedNoLongerSupported(const AbTest& test)
{
    analytics->LogEvent(factory->BuildAbTestDeactivatedEvent(test, std::string(UNSUPPORTED_ON_CLIENT)));
}

void AnalyticsReporter::ReportAbTestConversion(const AbTest& test, const std::string& conversionDescription)
{
    analytics->LogEvent(factory->BuildAbTestConversionEvent(test, conversionDescription));
}

void AnalyticsReporter::ReportClientErrorEvent(const analytics::ClientErrorEvent& event)
{
    analytics->LogEvent(event);
}

void AnalyticsReporter::ReportAbServerTestReceived(const AbServerTest& test)
{
    analytics->LogEvent(factory->BuildAbTestReceivedEvent(test, std::string(TEST_TYPE_SERVER)));
}

void RegisterAnalyticsEvents(TypeModule& module)
{
    const std::string prefix = "VelmoraModules.AbTesting.Analytics.AnalyticsEvents.";
    module.Add<EventBase>(prefix + "EventBase")
        .Field("AbTestInstanceId", &EventBase::abTestInstanceId)
        .Field("AbTestGroupId", &EventBase::abTestGroupId)
        .Field("DashboardPublishId", &EventBase::dashboardPublishId);
    module.Add<AbTestReceivedEvent>(prefix + "AbTestReceivedEvent")
        .Base<EventBase>()
        .Attributes(EventAttribute{"abTestReceived"})
        .Field("AbTestType", &AbTestReceivedEvent::abTestType)
        .Field("AssetBundleId", &AbTestReceivedEvent::assetBundleId)
        .Field("ScheduledFeatureId", &AbTestReceivedEvent::scheduledFeatureId)
        .Field("ConfigId", &AbTestReceivedEvent::configId);
    module.Add<AbTestActivatedEvent>(prefix + "AbTestActivatedEvent")
        .Base<EventBase>()
        .Attributes(EventAttribute{"abTestActivated"});
    module.Add<AbTestDeactivatedEvent>(prefix + "AbTestDeactivatedEvent")
        .Base<EventBase>()
        .Attributes(EventAttribute{"abTestDeactivated"})
        .Field("DeactivationReason", &AbTestDeactivatedEvent::deactivationReason);
    module.Add<AbTestConversionEvent>(prefix + "AbTestConversionEvent")
        .Base<EventBase>()
        .Attributes(EventAttribute{"abTestConversion"})
        .Field("AbTestConversionDescription", &AbTestConversionEvent::abTestConversionDescription);
}

} // namespace fizzmere::liveops::ab_tests

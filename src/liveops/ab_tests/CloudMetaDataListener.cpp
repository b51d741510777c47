#include "liveops/ab_tests/CloudMetaDataListener.h"

#include "cloud/request/CloudRequestResultHandler.h"
#include "core/Error.h"
#include "core/json/JsonTree.h"
#include "liveops/ab_tests/AnalyticsReporter.h"
#include "liveops/ab_tests/ChangeUtility.h"
#include "liveops/ab_tests/PersistableStateHandler.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/logging/Log.h"

namespace fizzmere::liveops::ab_tests {

using runtime::Log;

namespace {

constexpr runtime::Category AbTestLog{"AbTesting"};

} // namespace

std::vector<AbServerTest> CloudResponseAbServerTestDeserializer::GetAbServerTests(const JsonMap& metaData,
                                                                                  const std::string& endPoint) const
{
    const Any* listed = metaData.Find("abTests");
    if (!listed)
        return {};

    std::vector<AbServerTest> tests =
        runtime::JsonSerializer::HashtableToObject<std::vector<AbServerTest>>(*listed).value_or(
            std::vector<AbServerTest>());
    for (AbServerTest& test : tests)
        test.endPointUrl = endPoint;
    return tests;
}

CloudMetaDataListener::CloudMetaDataListener(Ref<IAnalyticsReporter> reporter, Ref<IChangeUtility> changeUtility,
                                             Ref<IPersistableStateHandler> state,
                                             Ref<ICloudResponseAbServerTestDeserializer> deserializer,
                                             cloud::ICloudResponseEvents& events)
    : reporter(std::move(reporter)),
      changeUtility(std::move(changeUtility)),
      state(std::move(state)),
      deserializer(std::move(deserializer))
{
    events.MetaDataReceived.Subscribe(this, &CloudMetaDataListener::ResponseMetaDataReceived);
}

void CloudMetaDataListener::ResponseMetaDataReceived(const Ref<JsonMap>& metaData, const std::string& endPoint)
{
    std::vector<AbServerTest> cloudTests;
    try
    {
        cloudTests = deserializer->GetAbServerTests(*metaData, endPoint);
    }
    catch (const Error& error)
    {
        // The answer itself stays good for its caller; the stored tests wait for a readable list.
        Log::Error(AbTestLog, "The A/B tests in the metadata of " + endPoint + " cannot be read: " + error.Message());
        return;
    }

    const std::vector<AbServerTest> stored = state->GetReceivedAbServerTests();
    for (const AbServerTest& test : changeUtility->GetNewServerTests(stored, cloudTests))
    {
        state->AddReceivedAbServerTest(test);
        reporter->ReportAbServerTestReceived(test);
    }
    for (const AbServerTest& test : changeUtility->GetEndedServerTests(stored, cloudTests, endPoint))
        state->RemoveReceivedAbServerTest(test);
}

} // namespace fizzmere::liveops::ab_tests

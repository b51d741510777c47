#pragma once

#include "liveops/ab_tests/AbTest.h"

// Keeps up the server's A/B tests from what the backend's answers report.

namespace fizzmere::cloud {
class ICloudResponseEvents;
}

namespace fizzmere::liveops::ab_tests {

class IAnalyticsReporter;
class IChangeUtility;
class IPersistableStateHandler;

class ICloudResponseAbServerTestDeserializer : public virtual Object
{
public:
    /// The server tests of an answer's metadata, each marked with the endpoint; none without "abTests".
    virtual std::vector<AbServerTest> GetAbServerTests(const JsonMap& metaData, const std::string& endPoint) const = 0;
};

class CloudResponseAbServerTestDeserializer : public ICloudResponseAbServerTestDeserializer
{
public:
    /// Throws when "abTests" is no list of server tests.
    std::vector<AbServerTest> GetAbServerTests(const JsonMap& metaData, const std::string& endPoint) const override;
};

/// Keeps the server tests that answers report: a new test id is stored and reported, and a stored test of the
/// answer's endpoint that the answer no longer lists ends.
class CloudMetaDataListener : public Object
{
public:
    CloudMetaDataListener(Ref<IAnalyticsReporter> reporter, Ref<IChangeUtility> changeUtility,
                          Ref<IPersistableStateHandler> state, Ref<ICloudResponseAbServerTestDeserializer> deserializer,
                          cloud::ICloudResponseEvents& events);

    void ResponseMetaDataReceived(const Ref<JsonMap>& metaData, const std::string& endPoint);

private:
    Ref<IAnalyticsReporter> reporter;
    Ref<IChangeUtility> changeUtility;
    Ref<IPersistableStateHandler> state;
    Ref<ICloudResponseAbServerTestDeserializer> deserializer;
};

} // namespace fizzmere::liveops::ab_tests

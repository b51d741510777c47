/*
 * Drives A/B test bookkeeping from incoming response metadata to its three results: the signed
 * record, the settings part and the metadata offered for later requests. The AbTestState tests
 * call the state handler directly and then compare the settings part, or a second handler built on
 * the same record. The ServerTests raise MetaDataReceived instead, so a list passes through the
 * listener into that same handler, and analytics and the request providers are checked from there.
 * An endpoint owns the tests it delivered, and most of the expectations follow from that.
 */
#include "cloud/request/CloudRequestResultHandler.h"
#include "core/json/JsonText.h"
#include "liveops/ab_tests/AbTestRequestMetaDataProviders.h"
#include "liveops/ab_tests/AnalyticsReporter.h"
#include "liveops/ab_tests/ChangeUtility.h"
#include "liveops/ab_tests/CloudMetaDataListener.h"
#include "liveops/ab_tests/PersistableStateHandler.h"
#include "player_state/settings/IUserSettings.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLog.h"

namespace fizzmere::liveops::ab_tests {

namespace {

using namespace testing;

/// The live part of a settings document that only this module writes.
class OwnPart : public player_state::IUserSettingsGetter<ActiveTestsPersistableState>
{
public:
    // Hands out one shared object, so what the handler writes into the part can be read back
    // through the part field.
    Ref<ActiveTestsPersistableState> Get() const override { return part; }
    Ref<ActiveTestsPersistableState> GetFriend(const accounts::CloudUser&) const override { return nullptr; }

    const Ref<ActiveTestsPersistableState> part = New<ActiveTestsPersistableState>();
};

const std::string configuration = "/game/v3/configuration/get";
const std::string bundles = "/game/v1/asset-bundles/get";
const std::string support = "/game/v1/user-support-conversations/submit";

class AbTestState : public EngineTest
{
public:
    // Each call builds a new handler over the same record names and the same settings object. A
    // second call therefore acts as a restart: it sees what the first handler saved, not what it
    // held in memory.
    Ref<PersistableStateHandler> NewHandler() const
    {
        return New<PersistableStateHandler>(runtime::SignedRecord<PersistableState>("abTest", "PersistedStateKey"),
                                            settings);
    }

    /// "id:group" for each entry of the settings part.
    std::vector<std::string> Section() const
    {
        std::vector<std::string> entries;
        for (const auto& entry : settings->part->activeTests)
            entries.push_back(entry.instanceId + ":" + entry.groupId);
        return entries;
    }

    // The other ids derive from the given one, so ClientTest("a") shows up as "a:group-a" in
    // Section.
    static AbTest ClientTest(std::string id)
    {
        return {.id = id, .publishId = "publish-" + id, .group = {.id = "group-" + id}};
    }

    static AbServerTest ServerTest(std::string id, std::string endPoint = configuration)
    {
        return {.abTestGroupId = "group-" + id,
                .publishId = "publish-" + id,
                .abTestId = id,
                .endPointUrl = std::move(endPoint)};
    }

    // Sits in the base fixture so that it exists before the members of ServerTests, whose state
    // handler is built from it.
    const Ref<OwnPart> settings = New<OwnPart>();
};

TEST_F(AbTestState, AFreshInstallWritesNothingUntilItsFirstChangeAndThenRewritesOnEveryOne)
{
    const auto record = runtime::SignedRecord<PersistableState>("abTest", "PersistedStateKey");
    const auto state = NewHandler();
    EXPECT_TRUE(state->GetActiveTests().empty() && state->GetReceivedTests().empty() &&
                state->GetReceivedAbServerTests().empty());
    // Building a handler and reading its three empty lists must not create the record.
    EXPECT_FALSE(record->Exists());

    // The planted entry shows that the part is rebuilt from the handler's state, not patched:
    // removing a test that was never there still writes the record and clears "stale".
    settings->part->activeTests.push_back({"stale", "stale"});
    state->RemoveActiveAbTest(ClientTest("absent"));
    EXPECT_TRUE(record->Exists());
    EXPECT_THAT(Section(), IsEmpty());
}

TEST_F(AbTestState, ARecordThatHoldsSomethingElseGivesAnEmptyState)
{
    // Three ways to be unusable: a member of the wrong type, an array where an object belongs, and
    // text that breaks off. Each is saved through the signed string under the record's own names,
    // and must give an empty state rather than an exception.
    for (const char* stored : {R"({"ActivatedTests": 5})", "[1, 2]", "{"})
    {
        runtime::PlayerPrefsSignedString("abTest", "PersistedStateKey").Save(stored);
        EXPECT_TRUE(NewHandler()->GetActiveTests().empty()) << stored;
    }
}

TEST_F(AbTestState, TheSettingsPartListsActiveClientTestsAndServerTestsButNoReceivedClientTest)
{
    // "waiting" is merely received, so Section leaves it out. Adding "a" twice gives two entries,
    // as the handler does not merge equal ids, and the server test follows the client tests.
    const auto state = NewHandler();
    state->AddReceivedAbTest(ClientTest("waiting"));
    state->AddActivatedAbTest(ClientTest("a"));
    state->AddActivatedAbTest(ClientTest("a"));
    state->AddReceivedAbServerTest(ServerTest("s"));
    EXPECT_THAT(Section(), ElementsAre("a:group-a", "a:group-a", "s:group-s"));

    // A removal takes out the first of two equal entries only.
    state->RemoveActiveAbTest(ClientTest("a"));
    EXPECT_THAT(Section(), ElementsAre("a:group-a", "s:group-s"));

    // The received client test is absent from the settings part, so the second handler can only
    // have it from the signed record.
    const auto reloaded = NewHandler();
    ASSERT_EQ(reloaded->GetReceivedTests().size(), 1);
    EXPECT_EQ(reloaded->GetReceivedTests()[0].group.id, "group-waiting");
    EXPECT_EQ(reloaded->GetActiveTests().size(), 1);
    ASSERT_EQ(reloaded->GetReceivedAbServerTests().size(), 1);
    EXPECT_EQ(reloaded->GetReceivedAbServerTests()[0].endPointUrl, configuration);
}

class ServerTests : public AbTestState
{
public:
    // Stands in for a response: the listener gets the parsed metadata together with the endpoint
    // that answered, and its effects can be checked as soon as this returns.
    void Receive(const std::string& endPoint, std::string_view metaData)
    {
        events->MetaDataReceived.Raise(ParseJsonMap(metaData), endPoint);
    }

    /// The ids of the stored server tests, each with its endpoint.
    std::vector<std::string> Stored() const
    {
        std::vector<std::string> stored;
        for (const AbServerTest& test : state->GetReceivedAbServerTests())
            stored.push_back(test.abTestId + "@" + test.endPointUrl);
        return stored;
    }

    // Gives the metadata a request to this endpoint would carry. "no provider" means that the
    // registry does not have exactly one provider for it, whereas "[]" means that there is one
    // with nothing to send.
    std::string Sent(const std::string& endPoint) const
    {
        const auto providers = registry->GetProviders(endPoint);
        return providers.size() == 1 ? WriteJson(providers[0]->GetMetaDataValue(endPoint)) : "no provider";
    }

    // Members are initialised in the order of declaration, so the state, events, analytics and
    // registry must stay above the listener and the providers that are built from them.
    const Ref<PersistableStateHandler> state = NewHandler();
    const Ref<cloud::ICloudResponseEvents> events = New<cloud::ICloudResponseEvents>();
    const Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    const Ref<cloud::RequestMetaDataDecoratorRegistry> registry = New<cloud::RequestMetaDataDecoratorRegistry>();
    const Ref<CloudMetaDataListener> listener =
        New<CloudMetaDataListener>(New<AnalyticsReporter>(analytics, New<AnalyticsEventFactory>()),
                                   New<ChangeUtility>(), state, New<CloudResponseAbServerTestDeserializer>(), *events);
    // Sent does not use this array but looks the providers up in the registry they were given at
    // construction.
    const Ref<Object> providers[2] = {New<ActiveServerAbTestRequestMetaDataProvider>(state, *registry),
                                      New<ActiveAnyAbTestRequestMetaDataProvider>(state, *registry)};
};

// The "endPoint" inside the entry is a decoy: the stored test gets the endpoint that came with the
// event, so "x" must not turn up in Stored.
const char* const oneTest =
    R"({"abTests": [{"testId": "s1", "groupId": "g1", "publishId": "p1", "assetBundle": "b1", "endPoint": "x"}]})";

TEST_F(ServerTests, ATestIsSentBackOnlyToTheEndpointThatDeliveredItAndOnlyThatEndpointEndsIt)
{
    // The same id arrives from a second endpoint while it is stored. It is neither stored again
    // nor reported, and the first endpoint stays its owner.
    Receive(configuration, oneTest);
    Receive(bundles, oneTest);
    EXPECT_THAT(Stored(), ElementsAre("s1@" + configuration));
    EXPECT_THAT(analytics->Names(), ElementsAre("abTestReceived"));
    EXPECT_EQ(analytics->Last("abTestReceived").Get("AbTestType"), Any(std::string("server")));
    EXPECT_EQ(analytics->Last("abTestReceived").Get("AssetBundleId"), Any(std::string("b1")));
    EXPECT_TRUE(analytics->Last("abTestReceived").Get("ConfigId").IsNone());
    EXPECT_THAT(Section(), ElementsAre("s1:g1"));

    // The reply differs from what came in: the bundle key is spelled "assetbundle", absent values
    // are written as null and the endpoint is left out.
    EXPECT_EQ(Sent(configuration), R"([{"testId":"s1","groupId":"g1","publishId":"p1","config":null,)"
                                   R"("assetbundle":"b1","scheduledFeature":null}])");
    EXPECT_EQ(Sent(bundles), "[]");
    EXPECT_EQ(Sent("/game/v1/features/get"), "no provider");

    // An empty list ends the tests of its own endpoint, and s1 belongs to the other one. The next
    // metadata comes from the owner and has no "abTests" at all, which counts as an empty list and
    // ends s1.
    Receive(bundles, R"({"abTests": []})");
    EXPECT_THAT(Stored(), SizeIs(1));
    Receive(configuration, R"({"version": 3})");
    EXPECT_THAT(Stored(), IsEmpty());
    EXPECT_THAT(Section(), IsEmpty());

    // Once ended, it comes back as a new one.
    Receive(configuration, oneTest);
    EXPECT_THAT(analytics->Names(), ElementsAre("abTestReceived", "abTestReceived"));
}

TEST_F(ServerTests, AnIdListedTwiceIsStoredTwiceAndBothEndTogether)
{
    // Equal ids within one list both pass as new, unlike an id that an earlier response has
    // already stored. The next list names s2 alone, so both copies of s1 go in the same step that
    // adds s2.
    Receive(configuration, R"({"abTests": [{"testId": "s1"}, {"testId": "s1"}]})");
    EXPECT_THAT(Stored(), SizeIs(2));
    EXPECT_THAT(analytics->Names(), ElementsAre("abTestReceived", "abTestReceived"));
    Receive(configuration, R"({"abTests": [{"testId": "s2"}]})");
    EXPECT_THAT(Stored(), ElementsAre("s2@" + configuration));
}

TEST_F(ServerTests, AListThatCannotBeReadChangesNothing)
{
    Receive(configuration, oneTest);
    const auto log = New<RecordingLog>();
    // One value is no list, the other has an object as its id. Taking either for an empty list
    // would end s1, so a failed read has to leave the state alone and just log.
    for (const char* metaData : {R"({"abTests": 5})", R"({"abTests": [{"testId": {"a": 1}}]})"})
        Receive(configuration, metaData);
    EXPECT_THAT(Stored(), SizeIs(1));
    EXPECT_THAT(log->text, HasSubstr("The A/B tests in the metadata of " + configuration + " cannot be read"));
}

TEST_F(ServerTests, ASupportSubmissionCarriesTheClientTestsFirstAndThenEveryServerTest)
{
    // The server test arrives first but is written last, so the order comes from the provider and
    // not from arrival. It was delivered by the bundles endpoint and still goes to support, where
    // ownership does not filter.
    Receive(bundles, oneTest);
    state->AddActivatedAbTest(ClientTest("c1"));
    EXPECT_EQ(Sent(support), R"([{"testId":"c1","groupId":"group-c1","publishId":"publish-c1"},)"
                             R"({"testId":"s1","groupId":"g1","publishId":"p1","config":null,)"
                             R"("assetbundle":"b1","scheduledFeature":null}])");
}

} // namespace

} // namespace fizzmere::liveops::ab_tests

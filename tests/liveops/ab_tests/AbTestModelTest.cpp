/*
 * Drives the A/B test model through whole refreshes against a local backend, and directly through
 * its own interface. The refresh tests script an answer, synchronize, then compare the logged
 * events, the ids sent as running, the listener's state and the saved settings section. The direct
 * tests activate hand-built tests on a booted game to check refusals and what each listener makes
 * of its configuration. Event lists are compared in order, so the sequence of receiving,
 * activating and deactivating is part of what is checked.
 */
#include "liveops/ab_tests/AbTestModel.h"

#include "analytics/client/IAnalytics.h"
#include "cloud/request/RequestDecorators.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "engine/settings/Settings.h"
#include "foundation/boot/ManagerRepository.h"
#include "liveops/ab_tests/LevelRushRewardsTest.h"
#include "liveops/ab_tests/ShopCoinPacksTest.h"
#include "liveops/ab_tests/StoreBundlesTest.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/IUserSettings.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLog.h"

#include <fmt/format.h>

namespace fizzmere::liveops::ab_tests {

namespace {

using namespace testing;
using foundation::ManagerRepository;

const std::string path = "/game/v1/ab-tests/get";
// Built from the same version, name and schema as CoinPackTest, so a test listed with this hash
// reaches the coin-pack listener.
const std::string coinPacksHash = StandInAbTests::DefinitionHash(1, "ShopCoinPacks", "");

/// A coin-pack test as the stand-in backend takes it.
Ref<JsonMap> CoinPackTest(const std::string& id, bool control)
{
    // The control flag also picks the group id, which is later visible in the saved section, for
    // example "new-pack" for a test outside the control group.
    return JsonMap::Of({{"_id", id},
                        {"publishId", "publish-" + id},
                        {"definitionVersion", 1},
                        {"definitionName", "ShopCoinPacks"},
                        {"schema", ""},
                        {"group", JsonMap::Of({{"_id", control ? "control" : "new-pack"},
                                               {"name", "New pack"},
                                               {"control", control},
                                               {"config", New<JsonMap>()}})}});
}

/// A test as the backend lists it.
std::string Listed(const std::string& id, const std::string& hash, bool control, int version = 1)
{
    // The definition name is the same for each listing, so a test finds its listener by hash and
    // not by name. The version can be set apart from the hash, which lets a test pair a known hash
    // with another version. Doubled braces are literal braces for fmt.
    return fmt::format(R"({{"_id": "{}", "publishId": "publish-{}", "definitionVersion": {}, "definitionHash": "{}",
        "definitionName": "Some", "group": {{"_id": "group-{}", "control": {}, "config": {{}}}}}})",
                       id, id, version, hash, id, control ? "true" : "false");
}

std::string Answer(const std::vector<std::string>& tests)
{
    std::string list;
    // The comma goes before each element but the first, so an empty vector gives a valid empty
    // list.
    for (const std::string& test : tests)
        list += (list.empty() ? "" : ",") + test;
    return R"({"tests": [)" + list + "]}";
}

// Fixture for tests that go through the backend. Logged needs BootAndRecord to have run first,
// because it reads the recorder that BootAndRecord creates.
class AbTests : public OnlineGameTest
{
public:
    void BootAndRecord()
    {
        BootOnline();
        // The recorder is built from the game's analytics object, so booting has to come first.
        // Events logged during the boot are not in its list.
        analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    }

    /// The module's events, each with its test id and what else tells them apart.
    std::vector<std::string> Logged() const
    {
        std::vector<std::string> logged;
        for (const analytics::LoggedEvent& event : analytics->events)
        {
            // Client errors appear as error name and first datum, for example
            // "TestReceivedForNonSupportedResponder unknown". Deactivations also carry their
            // reason, as in "abTestDeactivated coins endedByServer". Other events are dropped, so
            // unrelated analytics do not disturb the exact comparisons.
            if (event.name == "clientError")
                logged.push_back(event.Get("errorName").ToString() + " " + event.Get("data0").ToString());
            else if (event.name.starts_with("abTest"))
                logged.push_back(
                    event.name + " " + event.Get("AbTestInstanceId").ToString() +
                    (event.name == "abTestDeactivated" ? " " + event.Get("DeactivationReason").ToString() : ""));
        }
        return logged;
    }

    /// The ids that the last request named as running.
    std::vector<std::string> Running() const
    {
        std::vector<std::string> running;
        // Takes the latest recorded call, so at least one request to this path must have been made
        // before.
        for (const Any& id : *backend.Calls(path).back().body->GetList("running"))
            running.push_back(id.ToString());
        return running;
    }

    static Ref<ShopCoinPacksListener> CoinPacks() { return ManagerRepository::Get<ShopCoinPacksSystem>()->listener; }

    /// The "atps" part of the settings document as JSON.
    static std::string Section()
    {
        return WriteJson(Built<player_state::IUserSettings>()->UserSettingsToHashTable().privateSettings->Get("atps"));
    }

    Ref<RecordingAnalytics> analytics;
};

TEST_F(AbTests, ACoinPackTestOutsideTheControlGroupAddsTheNewPackUntilTheBackendEndsIt)
{
    BootAndRecord();
    EXPECT_FALSE(CoinPacks()->GetIsNewPackActive());
    backend.AssignAbTest(*CoinPackTest("coins-1", false));

    Synchronize();
    EXPECT_THAT(Logged(), ElementsAre("abTestReceived coins-1", "abTestActivated coins-1"));
    EXPECT_EQ(analytics->Last("abTestReceived").Get("AbTestType").ToString(), "client");
    EXPECT_TRUE(analytics->Last("abTestReceived").Get("AssetBundleId").IsNone());
    EXPECT_TRUE(CoinPacks()->GetIsNewPackActive());
    EXPECT_EQ(Section(), R"({"ActiveTests":[{"InstanceId":"coins-1","GroupId":"new-pack"}]})");
    const Ref<JsonMap> request = backend.Calls(path).back().body;
    // After a plain boot the coin-pack hash is the one supported hash; the other game tests are
    // registered by calling their builders.
    EXPECT_EQ(WriteJson(request->Get("supportedHashes")), "[\"" + coinPacksHash + "\"]");
    // The request was built before its answer activated the test, so it could not name coins-1
    // yet.
    EXPECT_THAT(Running(), IsEmpty());
    EXPECT_TRUE(request->GetMap("targetingParameters"));

    // Listed again, it changes nothing; the request names it as running. A failed refresh changes nothing either.
    Synchronize();
    EXPECT_THAT(Running(), ElementsAre("coins-1"));
    // A failed request must be told apart from a successful empty answer: the first keeps the test
    // active, the second, scripted further below, ends it.
    backend.FailNext(path, StandInBackend::Fault::Http500);
    Synchronize();
    // Still the two events of the first refresh, so neither the repeated listing nor the failure
    // logged anything for this module.
    EXPECT_THAT(Logged(), SizeIs(2));
    EXPECT_TRUE(CoinPacks()->GetIsNewPackActive());

    backend.Script(path, R"({"tests": []})");
    Synchronize();
    EXPECT_THAT(Logged(), ElementsAre("abTestReceived coins-1", "abTestActivated coins-1",
                                      "abTestDeactivated coins-1 endedByServer"));
    EXPECT_FALSE(CoinPacks()->GetIsNewPackActive());
    EXPECT_EQ(Section(), R"({"ActiveTests":[]})");
}

TEST_F(AbTests, AControlGroupIsActivatedWithoutItsListenerAndATestWithoutOneWaitsAsReceived)
{
    BootAndRecord();
    // Four listings cover four cases: a control test with a listener, a control test without one,
    // a normal test without one, and a repeated id. The two listings of "coins" differ in hash and
    // control flag, so the checks below can tell which of them was used.
    backend.Script(path, Answer({Listed("coins", coinPacksHash, true), Listed("orphan", "0000", true),
                                 Listed("unknown", "ffff", false), Listed("coins", "ffff", false)}));
    Synchronize();
    // The duplicate is reported before any test is received. The orphan is activated although its
    // hash has no listener, because it is a control test; the unknown one is received and then
    // reported as an error.
    EXPECT_THAT(Logged(), ElementsAre("ReceivedDuplicateAbTestFromServer coins", "abTestReceived coins",
                                      "abTestActivated coins", "abTestReceived orphan", "abTestActivated orphan",
                                      "abTestReceived unknown", "TestReceivedForNonSupportedResponder unknown"));
    // The first "coins" listing was used: the listener has an active test, but the control group
    // does not get the new pack.
    EXPECT_TRUE(CoinPacks()->IsTestActive());
    EXPECT_FALSE(CoinPacks()->GetIsNewPackActive());

    // A control test that no listener takes ends before the next request, which no longer names it.
    analytics->events.clear();
    // The orphan is left out of this answer, yet its reason below is unsupportedOnClient and not
    // endedByServer, because it ended before the request was sent.
    backend.Script(path, Answer({Listed("coins", coinPacksHash, true), Listed("unknown", "ffff", false)}));
    Synchronize();
    // The unknown test was received earlier but not activated, so it is not named as running.
    EXPECT_THAT(Running(), ElementsAre("coins"));
    // Listing the unknown test again repeats the error but not its abTestReceived event.
    EXPECT_THAT(Logged(), ElementsAre("abTestDeactivated orphan unsupportedOnClient",
                                      "TestReceivedForNonSupportedResponder unknown"));

    analytics->events.clear();
    backend.Script(path, Answer({}));
    Synchronize();
    // The unknown test disappears from the answer too, but it was not active and so gets no
    // deactivation event.
    EXPECT_THAT(Logged(), ElementsAre("abTestDeactivated coins endedByServer"));
    EXPECT_FALSE(CoinPacks()->IsTestActive());
}

TEST_F(AbTests, ATestOfAnotherDefinitionVersionGoesToItsListenerAndEndsBeforeTheNextRequest)
{
    BootAndRecord();
    // The hash is the known one and the version is 2, so the listener is found by hash alone and
    // the new pack becomes active.
    backend.Script(path, Answer({Listed("old", coinPacksHash, false, 2)}));
    Synchronize();
    EXPECT_TRUE(CoinPacks()->GetIsNewPackActive());

    // The request is made to fail so that its answer cannot be what ends the test. The empty
    // running list shows that the deactivation came before the request was built.
    backend.FailNext(path, StandInBackend::Fault::Http500);
    Synchronize();
    EXPECT_THAT(Running(), IsEmpty());
    EXPECT_THAT(Logged(),
                ElementsAre("abTestReceived old", "abTestActivated old", "abTestDeactivated old unsupportedOnClient"));
    EXPECT_FALSE(CoinPacks()->IsTestActive());
}

TEST_F(AbTests, AnActiveTestOutlivesARestartWithoutTheBackend)
{
    backend.AssignAbTest(*CoinPackTest("coins-1", false));
    // The first run has a process of its own, so the second boot here can know the test only from
    // what was saved, not from objects left in memory.
    RunInOwnProcess([this] {
        BootOnline();
        EXPECT_TRUE(CoinPacks()->GetIsNewPackActive());
        Engine::Shutdown();
    });

    Settings::Set("CLOUD_URL", "");
    // Drops the calls recorded so far, so the check of the paths covers the second boot alone.
    backend.ClearCalls();
    BootGame();
    // Gives a request time to be sent before the test concludes that there was none.
    StepSeconds(3);
    EXPECT_THAT(backend.Paths(), IsEmpty());
    EXPECT_TRUE(CoinPacks()->GetIsNewPackActive());
}

TEST_F(AbTests, ANewerCloudCopyOfTheSectionNeverReplacesTheLocalOne)
{
    BootAndRecord();
    backend.AssignAbTest(*CoinPackTest("coins-1", false));
    Synchronize();
    ASSERT_TRUE(LogIn());
    StepSeconds(1);

    const std::string user = backend.AddUser(provider->user.id);
    // Puts a different active test into the cloud copy, so that taking it over would be visible as
    // the id "elsewhere".
    backend.EditUserSettings(user, [](JsonMap& document) {
        document.GetMap("privateSettings")
            ->Set("atps", ParseJson(R"({"ActiveTests": [{"InstanceId": "elsewhere", "GroupId": "g"}]})"));
    });
    player_state::InventoryManager::Instance()->AddCoins(5, "");
    RunToEnd(Built<player_state::IUserSettings>()->SyncUserSettingsAndWaitForFinish());

    const std::string local = R"({"ActiveTests":[{"InstanceId":"coins-1","GroupId":"new-pack"}]})";
    // Both sides are checked: the local section stays as it was, and the sync also overwrites the
    // cloud's section with it.
    EXPECT_EQ(Section(), local);
    EXPECT_EQ(WriteJson(backend.UserSettings(user)->GetMap("privateSettings")->Get("atps")), local);
}

TEST_F(AbTests, TheServerTestsOfAConfigurationAnswerAreEchoedToThatEndpointOnly)
{
    const std::string configuration = "/game/v3/configuration/get";
    BootAndRecord();
    backend.Script(configuration, R"({"returnCode": 1, "metaData": {"abTests": [{"testId": "server-1",
        "groupId": "group-1", "publishId": "publish-1", "assetBundle": "bundle-1"}]}})");
    Synchronize(false);
    // The first request has nothing to echo, since the server test arrives with its answer.
    EXPECT_EQ(WriteJson(backend.Calls(configuration).back().body->Get("abTests")), "[]");
    // A server test is received without an activation event, yet it is saved among the active
    // tests.
    EXPECT_THAT(Logged(), ElementsAre("abTestReceived server-1"));
    EXPECT_EQ(Section(), R"({"ActiveTests":[{"InstanceId":"server-1","GroupId":"group-1"}]})");

    // Calls made before the test was known cannot contain it, so they are cleared to keep the loop
    // below to requests that could.
    backend.ClearCalls();
    Synchronize(false);
    // The echo is not a copy of the answer: "assetBundle" comes back as "assetbundle", and the
    // absent config and scheduledFeature are sent as null.
    EXPECT_EQ(WriteJson(backend.Calls(configuration).back().body->Get("abTests")),
              R"([{"testId":"server-1","groupId":"group-1","publishId":"publish-1","config":null,)"
              R"("assetbundle":"bundle-1","scheduledFeature":null}])");
    for (const StandInBackend::Call& call : backend.Calls())
    {
        if (call.path != configuration)
            EXPECT_THAT(WriteJson(call.body), Not(HasSubstr("server-1"))) << call.path;
    }
    EXPECT_TRUE(Built<cloud::IRequestMetaDataDecoratorRegistry>()->GetProviders("/game/v1/features/get").empty());
}

// Fixture that hands tests straight to the model, without a backend answer. What it activates has
// to look like a listed test, which TestFor takes care of.
class AbTestListeners : public BootedGameTest
{
public:
    static Ref<IAbTestModel> Model() { return Built<IAbTestModel>(); }

    static AbTest TestFor(const IAbTestListener& listener, const std::string& id, bool control,
                          std::string_view config = "{}")
    {
        // Version and hash are taken from the listener's own definition, so the model matches the
        // test to that listener. The group id derives from the test id: "bundles" gives
        // "group-bundles".
        return {.id = id,
                .publishId = "publish-" + id,
                .definitionVersion = listener.GetAbTestDefinition()->GetVersion(),
                .definitionHash = listener.GetAbTestDefinition()->GetTypeId(),
                .group = {.id = "group-" + id, .isControlGroup = control, .metaData = ParseJsonMap(config)}};
    }
};

TEST_F(AbTestListeners, TheModelRefusesWhatWouldBreakItsLists)
{
    BootGame();
    const Ref<ShopCoinPacksListener> coinPacks = ManagerRepository::Get<ShopCoinPacksSystem>()->listener;
    const AbTest test = TestFor(*coinPacks, "coins", false);
    // Nothing is active yet, so both the deactivation and the conversion report must throw. The
    // same test value is activated afterwards, and a second activation throws in turn.
    EXPECT_THAT([&] { Model()->DeactivateTest(test); },
                ThrowsMessage<Error>(StrEq("Trying to deactivate test coins which is not active!")));
    EXPECT_THAT([&] { coinPacks->ReportTestConversionEvent(); },
                ThrowsMessage<Error>(StrEq("Trying to report conversion for an Ab Test that is not active")));

    Model()->ActivateTest(test);
    EXPECT_THAT([&] { Model()->ActivateTest(test); },
                ThrowsMessage<Error>(StrEq("Trying to activate test coins which is already activated!")));
    // Booting has already registered the coin-pack listener, so building its system again is
    // refused with the listener's registered type name.
    EXPECT_THAT(
        [] { ShopCoinPacksSystemBuilder::Build(Model()); },
        ThrowsMessage<Error>(StrEq("AbTestResponder Fizzmere.AbTest.ShopCoinPacksListener is already registered!")));
}

TEST_F(AbTestListeners, EachGameTestAnswersFromItsActiveTest)
{
    BootGame();
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    const auto levelRush = LevelRushRewardsTestSystemBuilder::Build(Model())->listener;
    const auto bundles = StoreBundlesSystemBuilder::Build(Model(), Built<analytics::IAnalytics>());
    // Without an active test there are no custom rewards, and a click on the offers button logs
    // nothing.
    EXPECT_FALSE(levelRush->GetCustomRewards());
    bundles->analytics->LogMoreOffersButtonClicked();
    EXPECT_THAT(analytics->Names(), IsEmpty());

    // The configuration holds one reward for level index 2 with 50 of "Coin"; the checks below
    // read those values back through the listener.
    Model()->ActivateTest(TestFor(*levelRush, "rush", false,
                                  R"({"Rewards": [{"LevelIndex": 2, "Items": [{"Type": "Coin", "Amount": 50}]}]})"));
    const auto rewards = levelRush->GetCustomRewards();
    ASSERT_TRUE(rewards && rewards->size() == 1);
    EXPECT_EQ((*rewards)[0].levelIndex, 2);
    EXPECT_EQ((*rewards)[0].items, (std::vector<player_state::ItemAmount>{{"Coin", 50}}));

    // Store bundles count in the control group too, unlike the coin packs.
    Model()->ActivateTest(TestFor(*bundles->listener, "bundles", true));
    EXPECT_TRUE(bundles->listener->AreBundlesEnabled());
    bundles->analytics->LogMoreOffersButtonClicked();
    // The same click that logged nothing before is now recorded with the group of the active test.
    EXPECT_EQ(analytics->Last("moreOffersButtonClicked").Get("AbTestGroupId").ToString(), "group-bundles");

    bundles->listener->ReportTestConversionEvent();
    // Reporting a conversion without an argument still logs an event, with "No Conversion" as its
    // description.
    EXPECT_EQ(analytics->Last("abTestConversion").Get("AbTestConversionDescription").ToString(), "No Conversion");
}

TEST_F(AbTestListeners, AGroupConfigurationThatIsNoRewardListGivesNoCustomRewards)
{
    BootGame();
    const auto levelRush = LevelRushRewardsTestSystemBuilder::Build(Model())->listener;
    // The number 5 stands where a list belongs. Activation accepts it, because the configuration
    // is read when the rewards are asked for.
    Model()->ActivateTest(TestFor(*levelRush, "rush", false, R"({"Rewards": 5})"));
    // Created after the activation, so the recorded message comes from reading the rewards.
    // Unreadable configuration is logged with the test id and gives no rewards instead of
    // throwing.
    const auto log = New<RecordingLog>();
    EXPECT_FALSE(levelRush->GetCustomRewards());
    EXPECT_THAT(log->text, HasSubstr("The configuration of the A/B test rush from the backend cannot be read"));
}

} // namespace

} // namespace fizzmere::liveops::ab_tests

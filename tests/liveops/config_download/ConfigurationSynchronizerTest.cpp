/*
 * Follows a downloaded configuration from the scripted backend through synchronisation to the
 * repository. Fetching and applying are separate steps: a new document waits until the distributor
 * delivers it. Answers that bring nothing usable must leave the version in force, and some of them
 * must do so without a warning. The last test skips the backend and looks at what a second start
 * finds in storage.
 */
#include "liveops/config_download/ConfigurationSynchronizer.h"

#include "accounts/sync/CloudSynchronizer.h"
#include "ads/placements/PlacementsConfig.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/request/TargetingParameters.h"
#include "core/json/JsonText.h"
#include "engine/Engine.h"
#include "foundation/boot/ManagerRepository.h"
#include "meta/lives/LivesConfig.h"
#include "player_state/shop/ShopManager.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "runtime/configuration/ConfigurationUpdateController.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingLog.h"

namespace fizzmere::liveops {

namespace {

using namespace testing;
using ConfigurationDownload = OnlineGameTest;

const std::string path = "/game/v3/configuration/get";

TEST_F(ConfigurationDownload, ANewerDocumentIsAppliedOnceAtDelivery)
{
    BootOnline();
    const auto repository = Built<runtime::IConfigurationRepository>();
    // The subscriber shares ownership of the count, so it stays valid even if the repository
    // outlives the test body.
    const auto updates = std::make_shared<int>(0);
    repository->ConfigurationUpdated.Subscribe([updates] { ++*updates; });
    // The first request gets the newer document, the later one an answer without any.
    backend.AnswerNext(path, R"({"returnCode": 0, "configuration": {"Version": 9000}})");
    backend.Script(path, R"({"returnCode": 1})");

    // Runs the synchronizer by itself, so the document is fetched but not yet delivered and the
    // count is still 0. Deliver applies it. The full pass after that brings nothing new, hence 1
    // and not 2.
    RunToEnd(Built<accounts::ICloudSynchronizer>()->Synchronize(New<EnumeratorResult<bool>>(), false));
    EXPECT_EQ(*updates, 0);
    Built<accounts::ICloudSynchronizableDataDistributor>()->Deliver();
    Synchronize(false);
    EXPECT_EQ(*updates, 1);
    // The second request reports 9000, so the version sent is that of the document just applied.
    EXPECT_EQ(backend.Calls(path).at(1).body->GetInt("version"), 9000);
}

TEST_F(ConfigurationDownload, AnUndecodableOrMissingDocumentLeavesTheOldOneInForce)
{
    BootOnline();
    const auto log = New<RecordingLog>();
    const int version = Built<runtime::IConfigurationRepository>()->GetVersion();
    // The first document has a higher version but a number where the account types belong, and the
    // second is null. The version must not move in either case, so a document is not taken over in
    // part.
    for (const char* document : {R"({"Version": 9000, "AccountTypes": {"AccountTypeConfigurations": 5}})", "null"})
    {
        backend.Script(path, fmt::format(R"({{"configuration": {}}})", document));
        Synchronize(false);
    }
    EXPECT_EQ(Built<runtime::IConfigurationRepository>()->GetVersion(), version);
    EXPECT_THAT(log->text,
                AllOf(HasSubstr("cannot be used"), HasSubstr("Was expecting newer configuration but it was null")));
}

// The value is read at each call, so changing it between two passes shows whether the targeting is
// gathered anew for each request.
struct Counter : cloud::ITargetingParametersProvider
{
    Ref<JsonMap> GetAdditionalTargetingParameters() const override { return JsonMap::Of({{"counter", value}}); }
    int value = 1;
};

TEST_F(ConfigurationDownload, AnAnswerOfLatestOrAFailureIsQuietAndEachRequestTellsTheCurrentTargeting)
{
    BootOnline();
    const auto counter = New<Counter>();
    Built<cloud::ITargetingParametersHandler>()->RegisterTargetingParametersProvider(counter);
    const auto repository = Built<runtime::IConfigurationRepository>();
    const auto updates = std::make_shared<int>(0);
    repository->ConfigurationUpdated.Subscribe([updates] { ++*updates; });
    const auto log = New<RecordingLog>();

    // The first pass gets an answer without a document, the second fails. Neither may raise an
    // update or log that a newer configuration was expected.
    backend.AnswerNext(path, R"({"returnCode": 1})");
    Synchronize(false);
    counter->value = 2;
    backend.FailNext(path, -2);
    Synchronize(false);

    EXPECT_EQ(*updates, 0);
    EXPECT_THAT(log->text, Not(HasSubstr("Was expecting newer configuration")));
    ASSERT_THAT(backend.Calls(path), SizeIs(2));
    // The failed request is recorded too. Pass 0 carries counter 1 and pass 1 carries counter 2.
    for (int pass : {0, 1})
        EXPECT_EQ(backend.Calls(path)[pass].body->GetMap("targetingParameters")->GetInt("counter"), pass + 1);
}

TEST_F(ConfigurationDownload, ADocumentThatWouldStopEveryStartIsMendedBeforeItIsKept)
{
    // The first start runs in a process of its own and shuts its engine down. The boot after it
    // shares no memory with that run and can only find what was kept in storage.
    RunInOwnProcess([] {
        BootGame();
        const auto log = New<RecordingLog>();
        const auto synchronizer = New<ConfigurationSynchronizer>(
            Built<cloud::IRequestFactory>(), Built<cloud::ITargetingParametersHandler>(),
            Built<runtime::IConfigurationRepository>(), Built<runtime::IConfigurationUpdateController>());
        // Handed over directly, without a request. It lacks the regeneration time and the runnable
        // placement entries, which have to be filled in before the document is kept.
        synchronizer->OnNewData(ParseJsonMap(R"({"Version": 9000, "LivesConfig": {"LoggedInMaxlives": 12,
            "NotLoggedInMaxlives": 6}, "Placements": {"MapIdle": {"ViewLimit": 1}}})"));
        EXPECT_THAT(log->text, AllOf(HasSubstr("LivesConfig.LifeRegenerationTime is missing"),
                                     HasSubstr("do not list the runnable LogoutNatively")));
        Engine::Shutdown();
    });
    BootGame();
    const auto configuration = Built<runtime::IConfigurationManager>();
    // 9000, 6 and the view limit 1 come from the download, while 1200 was mended in. The shop item
    // is there although the download has no shop section.
    EXPECT_EQ(configuration->GetVersion(), 9000);
    EXPECT_EQ(configuration->GetConfig<meta::LivesConfig>()->lifeRegenerationTime, 1200);
    EXPECT_EQ(configuration->GetConfig<meta::LivesConfig>()->notLoggedInMaxlives, 6);
    EXPECT_EQ(configuration->GetConfig<ads::PlacementsConfig>()->mapIdle->ViewLimit(), 1);
    EXPECT_TRUE(foundation::ManagerRepository::Get<player_state::IShopManager>()->GetShopItem("ShopItemContinue"));
}

} // namespace

} // namespace fizzmere::liveops

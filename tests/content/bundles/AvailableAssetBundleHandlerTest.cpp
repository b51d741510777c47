/*
 * Runs the handler of available asset bundles against a runner that answers with fixed text, and
 * follows the list it keeps, the version it asks with and the updates it announces. A test calls
 * Start to create the handler, then Synchronize, which sets the next answer, runs the request and
 * hands on a result if there is one. Separate processes stand for restarts of the game.
 */
#include "content/bundles/AvailableAssetBundleHandler.h"

#include "cloud/api/RequestFactory.h"
#include "cloud/request/TargetingParameters.h"
#include "core/json/JsonTree.h"
#include "platform/device/Device.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"

namespace fizzmere::content {
namespace {

using namespace cloud;
using namespace testing;

struct CannedRunner : ICloudRequestRunner
{
    Routine ExecuteRequest(RequestDescription request, Ref<ResponseHolder> result) override
    {
        // Noted before the answer is set, so askedVersion tells which version the handler held up
        // to then.
        askedVersion = request.parameters->Get("version").ToString();
        result->value = request.newResponse();
        co_yield result->value->SetBody(answer);
    }

    std::string answer;
    std::string askedVersion;
};

class AvailableAssetBundleHandlerTest : public EngineTest
{
protected:
    void StartWithAList()
    {
        Start();
        Synchronize(R"({"returnCode": 0, "version": 4, "assetBundles": {"A": {"URL": "a"}, "B": {"URL": "b"}}})");
    }

    void Start()
    {
        handler = New<AvailableAssetBundleHandler>(New<IRequestFactory>(runner), New<TargetingParametersHandler>());
        handler->AvailableAssetBundlesUpdated.Subscribe([this](const AssetBundleList&) { ++updates; });
    }

    void Synchronize(std::string answer)
    {
        runner->answer = std::move(answer);
        const auto result = New<AvailableAssetBundleHandler::Result>();
        RunToEnd(handler->Synchronize(result));
        if (result->value)
            handler->OnNewData(*result->value);
    }

    Ref<CannedRunner> runner = New<CannedRunner>();
    Ref<AvailableAssetBundleHandler> handler;
    int updates = 0;
};

TEST_F(AvailableAssetBundleHandlerTest, ANewListReplacesTheOldAndIsKeptUntilTheGameIsUpdated)
{
    RunInOwnProcess([&] {
        StartWithAList();
        Synchronize(R"({"returnCode": 0, "version": 5, "assetBundles": {"B": {"URL": "b2", "ExternalId": "x"}}})");
        EXPECT_EQ(runner->askedVersion, "4");
        EXPECT_EQ(updates, 2);
        Engine::Shutdown();
    });
    RunInOwnProcess([&] {
        Start();
        EXPECT_THAT(handler->AvailableAssetBundles(), ElementsAre(Pair("B", FieldsAre("b2", "", "", "x"))));
    });
    RunInOwnProcess([&] {
        // The new version code must be in place before Start: the handler then begins with an
        // empty list instead of the stored one, and its next request asks with version 0.
        ++platform::Device::Profile().versionCode;
        Start();
        EXPECT_THAT(handler->AvailableAssetBundles(), IsEmpty());
        Synchronize("");
        EXPECT_EQ(runner->askedVersion, "0");
    });
}

TEST_F(AvailableAssetBundleHandlerTest, AnAnswerWithoutANewListChangesNothing)
{
    StartWithAList();
    // None of these takes effect: a code of 1 or -1, an answer without the list, and text that is
    // not JSON. Had version 9 been taken from one of the first three, the last request would have
    // asked with 9 rather than 4.
    Synchronize(R"({"returnCode": 1, "version": 9, "assetBundles": {}})");
    Synchronize(R"({"returnCode": -1, "version": 9, "assetBundles": {}})");
    Synchronize(R"({"returnCode": 0, "version": 9})");
    Synchronize("<html>");

    EXPECT_EQ(runner->askedVersion, "4");
    EXPECT_EQ(updates, 1);
    EXPECT_THAT(handler->AvailableAssetBundles(), ElementsAre(Key("A"), Key("B")));
}

} // namespace
} // namespace fizzmere::content

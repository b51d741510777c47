/*
 * Sends cloud requests to a scripted backend and checks both ends: the response the caller gets
 * and the calls the backend recorded. Most tests boot first, line up faults or answers for the
 * next calls on one path, and run a request to its end. Tests about waiting hold requests in
 * fibers instead and step the frames themselves. Recorded calls pile up until ClearCalls, while
 * BootOnline leaves none behind, so the exact counts after it hold.
 */
#include "cloud/api/RequestFactory.h"
#include "cloud/records/EmptyRecords.h"
#include "cloud/records/FeatureRecords.h"
#include "cloud/records/UserSettingsRecords.h"
#include "cloud/request/CloudRequestResultHandler.h"
#include "cloud/request/CloudUrl.h"
#include "cloud/request/PersistedStateHandler.h"
#include "cloud/request/RequestDecorators.h"
#include "cloud/request/TargetingParameters.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/install/InstallId.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingLog.h"

namespace fizzmere::cloud {

namespace {

using namespace testing;
using Fault = StandInBackend::Fault;

const std::string registration = "/devices/v1/create-or-update";
const std::string features = "/game/v1/features/get";

struct CloudRequests : OnlineGameTest
{
    // Script's text is not the whole answer: with "{}" here requests succeed, whereas the same
    // text handed to AnswerNext below is a failure with -1 for want of a return code.
    CloudRequests() { backend.Script(features, "{}"); }

    static Ref<CloudRequest<FeaturesGetResult>> NewRequest(RequestPriority priority = RequestPriority::Default)
    {
        return Built<IRequestFactory>()->CreateFeaturesGetRequest({}, priority);
    }

    static Ref<ICloudResponse> Send(RequestPriority priority = RequestPriority::Default)
    {
        const auto request = NewRequest(priority);
        RunToEnd(request->Execute());
        return request->GetResponse();
    }
};

TEST_F(CloudRequests, AFreshInstallationRegistersFirstAndARestartReusesNonceAndId)
{
    RunInOwnProcess([] {
        // The request is made one step into the boot rather than after it; the backend must still
        // see the registration before the features.
        StartBoot();
        Step();
        EXPECT_TRUE(Send()->WasSuccessful());
        Engine::Shutdown();
    });

    // The first registration carries no nonce and is turned down with -11; the second, with a new
    // cnonce, gets 0, and only then are the features asked for. The size is asserted first because
    // the indexes below would otherwise run past the end.
    const auto calls = backend.Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_THAT(calls[0].body->ToString(),
                AllOf(HasSubstr(R"("nonceSession":null,"nonceValue":"")"), HasSubstr(R"("installId":null)")));
    EXPECT_EQ(calls[0].path, registration);
    EXPECT_EQ(calls[0].returnCode, -11);
    EXPECT_EQ(calls[1].path, registration);
    EXPECT_EQ(calls[1].returnCode, 0);
    EXPECT_NE(calls[0].body->GetInt("cnonce"), calls[1].body->GetInt("cnonce"));
    EXPECT_THAT(backend.Calls(features), ElementsAre(Field(&StandInBackend::Call::returnCode, 0)));

    // From here the list holds the restart alone: the absence of a registration shows that the
    // install id was kept, the absence of -11 that the nonce was.
    backend.ClearCalls();
    RunInOwnProcess([] {
        BootGame();
        EXPECT_TRUE(Send()->WasSuccessful());
    });
    EXPECT_THAT(backend.Calls(registration), IsEmpty());
    // The boot's own synchronization asks for the features too; no request needed a fresh nonce.
    EXPECT_THAT(backend.Calls(features), AllOf(Not(IsEmpty()), Each(Field(&StandInBackend::Call::returnCode, 0))));
}

TEST_F(CloudRequests, WithoutAnInstallIdEveryRequestTriesToRegisterAndThenGoesOn)
{
    backend.WithholdInstallId(true);
    BootOnline();
    // The attempt to register does not help, yet the features request is still sent, and the
    // server's refusal comes back as its return code.
    EXPECT_EQ(Send()->GetReturnCode(), ReturnCode::MissingDeviceInContext);
    EXPECT_THAT(backend.Paths(), ElementsAre(registration, features));

    backend.WithholdInstallId(false);
    EXPECT_TRUE(Send()->WasSuccessful());
    EXPECT_TRUE(Built<runtime::IInstallId>()->IsSet());
}

TEST_F(CloudRequests, AnInteractiveRequestOvertakesAndHoldsBackDefaultOnes)
{
    BootOnline();
    StopWaitingForTheServer();
    backend.FailNext(features, Fault::Hang);
    backend.FailNext(features, Fault::Hang);
    // A shared counter, because the subscription is not removed here and may outlive the locals of
    // this function.
    const auto sent = std::make_shared<int>(0);
    Built<ICloudRequestRunner>()->OnRequestStarted.Subscribe([sent](const RequestInfo&) { ++*sent; });

    const auto a = New<Fiber>(NewRequest()->Execute());
    const auto waiting = NewRequest();
    const auto b = New<Fiber>(waiting->Execute());
    Step(5);
    EXPECT_EQ(*sent, 1);
    // The count rises without a step in between, so creating the fiber already runs the request up
    // to its start.
    const auto c = New<Fiber>(NewRequest(RequestPriority::Interactive)->Execute());
    EXPECT_EQ(*sent, 2);
    // Both hanging faults must be used up by a and c before b is let go; otherwise b could draw
    // one of them and hang itself.
    ASSERT_TRUE(Eventually([&] { return backend.Calls().size() == 2; }));

    // Ending a frees the default slot, but b stays back for as long as the interactive request
    // runs; it starts one step after c is gone.
    a->Terminate();
    Step(5);
    EXPECT_EQ(*sent, 2);
    c->Terminate();
    Step();
    EXPECT_EQ(*sent, 3);
    ASSERT_TRUE(Eventually([&] { return Step(1, 0.001f), b->IsTerminated(); }));
    EXPECT_TRUE(waiting->GetResponse()->WasSuccessful());
}

TEST_F(CloudRequests, AHangingServerTimesOutByPriority)
{
    BootOnline();
    StopWaitingForTheServer();
    for (const auto& [priority, seconds] :
         {std::pair(RequestPriority::Interactive, 10), {RequestPriority::Default, 30}})
    {
        backend.FailNext(features, Fault::Hang);
        const double start = Time::RealTime();
        const auto response = Send(priority);
        EXPECT_NEAR(Time::RealTime() - start, seconds, 0.5);
        EXPECT_EQ(response->GetReturnCode(), ReturnCode::ClientConnectionError);
        EXPECT_EQ(response->GetErrorInfo(), "Client timeout. Request timed out...");
    }
}

TEST_F(CloudRequests, EveryBadAnswerIsAFailureAndNothingIsThrown)
{
    BootOnline();
    const auto log = New<RecordingLog>();
    const auto expectFailure = [](int code, const std::string& info) {
        const auto response = Send();
        EXPECT_FALSE(response->WasSuccessful());
        EXPECT_EQ(static_cast<int>(response->GetReturnCode()), code) << response->Body();
        EXPECT_THAT(response->GetErrorInfo(), HasSubstr(info));
    };
    const std::string unreadable = "No response data available - errorInfo not available";

    // A broken connection and an HTTP error give -10000, whereas a body that arrived but cannot be
    // used gives -1.
    const std::tuple<Fault, int, std::string> faults[] = {
        {Fault::ConnectionError, -10000, ""},
        {Fault::Http500, -10000, "500"},
        {Fault::EmptyBody, -1, "Unexpected error..."},
        {Fault::NotJson, -1, unreadable},
    };
    for (const auto& [fault, code, info] : faults)
    {
        backend.FailNext(features, fault);
        expectFailure(code, info);
    }

    // A code from the server is kept, here -16, even without errorInfo. A missing one becomes -1,
    // and so does a 0 whose body has a member of the wrong kind, such as a number for nonce or
    // null for time: the whole answer is then refused.
    const std::tuple<std::string, int, std::string> answers[] = {
        {R"({"returnCode":-16})", -16, "errorInfo was not available in response data"},
        {"{}", -1, "errorInfo was not available"},
        {R"({"returnCode":0,"nonce":5,"user":{"authSecret":"hush"}})", -1, unreadable},
        {R"({"returnCode":0,"time":null})", -1, unreadable},
    };
    for (const auto& [body, code, info] : answers)
    {
        backend.AnswerNext(features, body);
        expectFailure(code, info);
    }
    EXPECT_THAT(log->text, HasSubstr("An unknown error return code (-16) was received"));
    // The secret comes from the third answer, which cannot be read; the log may report that
    // failure but must not quote the body.
    EXPECT_THAT(log->text, Not(HasSubstr("hush")));
}

TEST_F(CloudRequests, AStaleNonceIsRetriedExactlyOnce)
{
    BootOnline();
    // The backend no longer takes the client's nonce, so the first call is refused and the second
    // succeeds: two calls for one request.
    backend.RotateNonces();
    EXPECT_TRUE(Send()->WasSuccessful());
    EXPECT_THAT(backend.Calls(), SizeIs(2));

    backend.ClearCalls();
    backend.FailNext(features, -11);
    backend.FailNext(features, -11);
    EXPECT_EQ(Send()->GetReturnCode(), ReturnCode::AuthenticationFailedInvalidNonce);
    EXPECT_THAT(backend.Calls(), SizeIs(2));
}

TEST_F(CloudRequests, AUserRequestWithoutAUserEndsUnsent)
{
    BootOnline();
    Built<ICloudRequestRunner>()->OnHeadersReceived.Subscribe([](const ResponseInfo&) { ADD_FAILURE(); });
    const auto request = Built<IRequestFactory>()->CreateUserDeleteRequest({}, RequestPriority::Default);
    RunToEnd(request->Execute());

    EXPECT_EQ(request->GetResponse()->GetReturnCode(), ReturnCode::AuthenticationFailed);
    EXPECT_EQ(request->GetResponse()->GetErrorInfo(), "Authentication unavailable, request aborted...");
    EXPECT_THAT(backend.Calls(), IsEmpty());
    // A request object can be run once; executing it again throws, so a repeat needs a new one
    // from the factory.
    EXPECT_ANY_THROW(RunToEnd(request->Execute()));
}

// As when the backend ended the session: the logout goes ahead of what waits, and what waits must not go out signed
// with no secret.
TEST_F(CloudRequests, AUserRequestWhoseUserLoggedOutWhileItWaitedEndsUnsent)
{
    BootOnline();
    ASSERT_TRUE(LogIn());
    StopWaitingForTheServer();
    // The hanging request keeps the default slot taken, so the settings request is still unsent
    // when the user logs out.
    backend.FailNext(features, Fault::Hang);
    const auto ahead = New<Fiber>(NewRequest()->Execute());
    Step(5);
    const auto waiting = Built<IRequestFactory>()->CreateUserSettingsGetRequest({}, RequestPriority::Default);
    const auto waits = New<Fiber>(waiting->Execute());
    Step(5);
    ASSERT_FALSE(waits->IsTerminated());

    RunToEnd(TheAccount()->DoLogout(New<EnumeratorResult<bool>>(), {.silentLogout = true}));
    ASSERT_FALSE(TheAccount()->IsUserLoggedIn());
    // Cleared before the slot is freed, so that the list shows just what goes out afterwards.
    // Other paths may be in it, hence the check for this one path.
    backend.ClearCalls();
    ahead->Terminate();
    ASSERT_TRUE(Eventually([&] { return Step(), waits->IsTerminated(); }));

    EXPECT_EQ(waiting->GetResponse()->GetReturnCode(), ReturnCode::AuthenticationFailed);
    EXPECT_EQ(waiting->GetResponse()->GetErrorInfo(), "Authentication unavailable, request aborted...");
    EXPECT_THAT(backend.Paths(), Not(Contains("/game/v1/user-settings/get")));
}

TEST_F(CloudRequests, TheServersTimeAndMetaDataArePublished)
{
    BootOnline();
    const auto heard = std::make_shared<std::vector<std::string>>();
    const auto events = Built<ICloudResponseEvents>();
    events->MetaDataReceived.Subscribe(
        [=](const Ref<JsonMap>& data, const std::string& path) { heard->push_back(path + data->ToString()); });
    events->ServerTimeUpdated.Subscribe([=](int time) { heard->push_back(std::to_string(time)); });

    backend.AnswerNext(features, R"({"returnCode":0,"time":77,"metaData":{"a":1}})");
    // Neither the time 0 nor the empty meta data is passed on, so the two entries heard both come
    // from the first answer, the meta data ahead of the time. The nonce is not taken over either.
    backend.AnswerNext(features, R"({"returnCode":0,"time":0,"metaData":{},"nonce":{"session":"","value":"x"}})");
    Send();
    Send();
    EXPECT_THAT(*heard, ElementsAre(features + R"({"a":1})", "77"));

    const auto server = Built<IServerInformation>();
    EXPECT_EQ(server->GetServerTime(), 77);
    EXPECT_NEAR(server->GetServerTimeReceived(), (Clock::UtcNow() - DateTime::UnixEpoch()).TotalSeconds(), 2);
    EXPECT_NE(server->GetNonceValue(), "x");
}

struct Marker : IRequestMetaDataDecorator
{
    Marker(std::string key, std::string wildcard) : key(key), wildcard(wildcard) {}
    std::string GetMetaDataKey() const override { return key; }
    Any GetMetaDataValue(const std::string& endpoint) const override { return endpoint; }
    std::vector<std::string> GetEndPoints() const override { return {wildcard}; }
    std::string key, wildcard;
};

TEST_F(CloudRequests, OnlyTheFirstMatchingWildcardDecorates)
{
    BootOnline();
    backend.Script("/webshop/get-products", "{}");
    const auto registry = Built<IRequestMetaDataDecoratorRegistry>();
    registry->RegisterProvider(New<Marker>("literalDot", "/web.hop/*"));
    registry->RegisterProvider(New<Marker>("starSpansNoHyphen", "/*/*ducts"));
    registry->RegisterProvider(New<Marker>("first", "shop/*-"));
    registry->RegisterProvider(New<Marker>("later", "/webshop/*"));
    registry->RegisterProvider(New<Marker>("second", "shop/*-"));

    std::vector<std::string> keys;
    for (const auto& decorator : registry->GetProviders("/webshop/get-products"))
        keys.push_back(decorator->GetMetaDataKey());
    EXPECT_THAT(keys, ElementsAre("first", "second"));

    registry->RegisterProvider(New<Marker>("mark", "/devices/*/backup"));
    RunToEnd(Built<IRequestFactory>()->CreateBackupSaveRequest({}, RequestPriority::Default)->Execute());
    // The star stood for v1, and the decorator was given the full path, /save included.
    EXPECT_EQ(backend.Calls().at(0).body->GetString("mark"), "/devices/v1/backup/save");
}

TEST_F(CloudRequests, TargetingNamesTheCountryOnceTheDeviceIsRegistered)
{
    BootOnline();
    const auto targeting = Built<ITargetingParametersHandler>();
    EXPECT_THAT(targeting->GetTargetingParameters()->Keys(),
                IsSupersetOf({"deviceLanguage", "secondsSinceInstall", "localeCountryCode", "currentLocale", "deviceId",
                              "countryCode"}));

    RunToEnd(TheAccount()->Clear());
    EXPECT_FALSE(targeting->GetTargetingParameters()->Contains("countryCode"));
}

TEST_F(CloudRequests, AStoredAddressReplacesTheBuilds)
{
    LoopbackServer other;
    // Stored before the boot, so that the boot's own requests already go to this address.
    PersistableCloudUrlCache().SetCloudUrl(other.Url());
    BootOnline();
    EXPECT_THAT(other.Requests(), Not(IsEmpty()));
    EXPECT_FALSE(TheAccount()->HasValidCloudDevice());
}

using OfflineGame = BootedGameTest;

TEST_F(OfflineGame, ARequestFailsWithinAFewFrames)
{
    BootGame();
    const auto request = Built<IRequestFactory>()->CreateFeaturesGetRequest({}, RequestPriority::Interactive);
    EXPECT_LT(RunToEnd(request->Execute()), 15);
    EXPECT_FALSE(request->GetResponse()->WasSuccessful());
}

TEST(ReturnCodes, NameTheirFailureInTheLog)
{
    // -20 has a name and is printed with it, -17 has none and is printed as a number, yet both
    // count as unknown. The message for -12 ends at the line break and leaves the body out.
    const std::pair<int, std::string> messages[] = {
        {-3, "An invalid device was given in the context - client logic error!\nbody"},
        {-4, "An invalid user was given in the context - client logic error!\nbody"},
        {-12, "Tried to access data not available for the authenticated user/device - client logic error!\n"},
        {-20, "An unknown error return code (Incompatible) was received - client/server logic error!\nbody"},
        {-17, "An unknown error return code (-17) was received - client/server logic error!\nbody"},
    };
    for (const auto& [code, message] : messages)
        EXPECT_EQ(GetErrorMessage(static_cast<ReturnCode>(code), "body"), message);
}

TEST(Endpoints, HaveDistinctPathsAndTheirModes)
{
    std::set<std::string> paths;
    std::map<std::string, int> modes;
// Expands once for each row of the endpoint table, putting the path into a set and counting the
// mode under its own spelling. The modes add up to 87 + 1 + 16 = 104 rows, as many as the set has
// paths, so no path occurs twice.
#define COUNT(Name, path, mode, Parameters, Result) paths.insert(path), ++modes[#mode];
    FIZZMERE_ENDPOINTS(COUNT)
    EXPECT_THAT(paths, SizeIs(104));
    EXPECT_THAT(modes, ElementsAre(Pair("Device", 87), Pair("DeviceRegistration", 1), Pair("User", 16)));
}

} // namespace

} // namespace fizzmere::cloud

/*
 * Runs real transfers against a server on the loopback address and checks what the client reports
 * and what the server received. A test sets up routes, with full, torn or stalled delivery, and
 * then either blocks in Fetch or starts a transfer with Send and watches it. Outcomes are compared
 * as kinds, so that a status error, a network error, a timeout and a cancellation stay distinct.
 * Stalled routes keep a transfer open for as long as a test needs to look at it or end it.
 */
#include "engine/net/Http.h"

#include "engine/settings/Settings.h"
#include "engine/workers/Workers.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Process.h"

#include <gmock/gmock.h>

namespace fizzmere {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using Delivery = LoopbackServer::Delivery;
using Reply = LoopbackServer::Reply;

// The reply is captured by value, so the route gives the same answer however often it is asked and
// does not depend on the caller's variables.
void Answer(LoopbackServer& server, std::string path, Reply reply)
{
    server.Route(std::move(path), [=](const auto&) { return reply; });
}

TEST(Http, ReachesAServerOnlyWithItsAuthorityNamed)
{
    LoopbackServer server(LoopbackServer::Trust::Unknown);
    server.Serve("/hello", "meow");

    const HttpResponse refused = Http::Fetch(HttpRequest::Get(server.Url("/hello")));
    EXPECT_EQ(refused.outcome, HttpOutcome::NetworkError);
    EXPECT_THAT(refused.error, HasSubstr("certificate"));
    // The certificate is refused before the request itself goes out, so the server has seen none.
    EXPECT_TRUE(server.Requests().empty());

    Settings::Set("CERTIFICATE_AUTHORITY", server.AuthorityFile());
    const HttpResponse accepted = Http::Fetch(HttpRequest::Get(server.Url("/hello")));
    EXPECT_EQ(accepted.error, "");
    EXPECT_EQ(accepted.body, "meow");

    const std::string underAnotherName = server.Url("/hello").replace(8, 9, "localhost");
    EXPECT_FALSE(Http::Fetch(HttpRequest::Get(underAnotherName)).Succeeded());
}

TEST(Http, CarriesBodiesAndHeadersBothWays)
{
    LoopbackServer server;
    Answer(server, "/post", {.status = 201, .body = "made", .headers = {{"X-Install-Id", "7"}}});

    // The explicit length keeps the zero byte and the b after it; without it the string would end
    // at "a".
    const std::string binary("a\0b", 3);
    const HttpHeaders headers{{"Content-Type", "application/json"}, {"x-signature", "abc"}};
    const HttpResponse response = Http::Fetch(HttpRequest::Post(server.Url("/post"), binary, headers));
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.headers.Find("x-install-ID"), "7");

    HttpForm form;
    form.AddField("key", "k");
    form.AddField("empty", "");
    form.AddFile("file", binary, "a.gz", "application/gzip");
    EXPECT_TRUE(Http::Fetch(HttpRequest::Post(server.Url("/post"), form)).Succeeded());
    // A post with an empty body is still a valid request and gets its answer.
    EXPECT_EQ(Http::Fetch(HttpRequest::Post(server.Url("/post"), "")).body, "made");

    const HttpResponse head = Http::Fetch(HttpRequest::Head(server.Url("/post")));
    EXPECT_EQ(head.headers.Find("X-Install-Id"), "7");
    EXPECT_TRUE(head.body.empty());

    // The server lists requests in the order they came: the binary post, the form, the empty post
    // and the HEAD.
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].body, binary);
    EXPECT_EQ(received[0].headers.Find("X-Signature"), "abc");
    EXPECT_EQ(received[0].headers.Find("content-type"), "application/json");
    // A plain field carries no file name, which differs from an empty one, and a field with an
    // empty value is still sent as a part.
    EXPECT_THAT(received[1].parts,
                ElementsAre(FieldsAre("key", "k", std::nullopt, ""), FieldsAre("empty", "", std::nullopt, ""),
                            FieldsAre("file", binary, "a.gz", "application/gzip")));
}

TEST(Http, TellsFailuresApart)
{
    LoopbackServer server;
    Answer(server, "/gone", {.status = 404, .body = "no such cat"});
    Answer(server, "/torn", {.body = "12345678", .delivery = Delivery::Torn});
    Answer(server, "/stalled", {.body = "12345678", .delivery = Delivery::Stalled});
    // A redirect may not lead out of HTTP to a local file, so following this one ends as a network
    // error.
    Answer(server, "/to-file", {.status = 302, .headers = {{"Location", "file:///etc/passwd"}}});
    Answer(server, "/to-gone", {.status = 302, .headers = {{"Location", "/gone"}}});

    // The relative redirect is followed, and the response describes where it ended: the 404 with
    // its body, and no Location header left from the 302.
    const HttpResponse gone = Http::Fetch(HttpRequest::Get(server.Url("/to-gone")));
    EXPECT_EQ(gone.outcome, HttpOutcome::ErrorStatus);
    EXPECT_EQ(gone.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(gone.reason, "Not Found");
    EXPECT_EQ(gone.body, "no such cat");
    EXPECT_FALSE(gone.headers.Find("Location"));

    EXPECT_EQ(Http::Fetch({.url = server.Url("/stalled"), .timeout = 200ms}).outcome, HttpOutcome::TimedOut);
    // These three fail for different reasons: a body that breaks off, a redirect to another
    // scheme, and an 11-byte body over a limit of 4. None may hand out the part that did arrive.
    for (const HttpRequest& request : {HttpRequest::Get(server.Url("/torn")), HttpRequest::Get(server.Url("/to-file")),
                                       HttpRequest{.url = server.Url("/gone"), .maxResponseSize = 4}})
    {
        const HttpResponse response = Http::Fetch(request);
        EXPECT_EQ(response.outcome, HttpOutcome::NetworkError) << request.url;
        EXPECT_NE(response.error, "");
        EXPECT_TRUE(response.body.empty());
    }
}

TEST(Http, RefusesAtOnceWhatCannotBeSent)
{
    BackgroundOperation::SetLockstep(1s);
    // An empty address, one without a host, one of another scheme, and a header value whose line
    // break would start a second header: each must be finished by the time Send returns.
    for (const HttpRequest& request :
         {HttpRequest::Get(""), HttpRequest::Get("/game/v1/features/get"), HttpRequest::Get("file:///etc/passwd"),
          HttpRequest::Post("https://127.0.0.1/", "", {{"a", "b\r\nCookie: c"}})})
    {
        const auto transfer = Http::Send(request);
        ASSERT_TRUE(transfer->IsDone()) << request.url;
        EXPECT_EQ(transfer->Response().outcome, HttpOutcome::NetworkError);
    }
}

TEST(Http, AStalledTransferShowsProgressHoldsUpNoOtherAndCanBeCancelled)
{
    LoopbackServer server;
    Answer(server, "/stalled", {.body = "12345678", .delivery = Delivery::Stalled});
    server.Serve("/quick", "here");

    const auto transfer = Http::Send(HttpRequest::Get(server.Url("/stalled")));
    // The stalled route sends 4 of its 8 bytes and then waits, which gives a steady progress of
    // 0.5 to check.
    ASSERT_TRUE(Eventually([&] { return transfer->DownloadedBytes() == 4; }));
    EXPECT_EQ(transfer->Progress(), 0.5f);
    EXPECT_EQ(Http::Fetch(HttpRequest::Get(server.Url("/quick"))).body, "here");
    EXPECT_FALSE(transfer->IsDone());

    transfer->Cancel();
    // Cancel finishes the transfer before it returns, so there is nothing to wait for here.
    ASSERT_TRUE(transfer->IsDone());
    EXPECT_EQ(transfer->Response().outcome, HttpOutcome::Cancelled);
}

TEST(Http, ShutdownReleasesAWorkerThatWaitsForAnAnswer)
{
    LoopbackServer server;
    Answer(server, "/stalled", {.body = "12345678", .delivery = Delivery::Stalled});

    HttpResponse response;
    Workers::Run([&] { response = Http::Fetch(HttpRequest::Get(server.Url("/stalled"))); });
    // Waits until the request has reached the server, so that Shutdown meets a transfer under way
    // and not one that has yet to start.
    ASSERT_TRUE(Eventually([&] { return !server.Requests().empty(); }));
    Http::Shutdown();
    // Join comes after Shutdown, since the worker is held by the stalled answer until then, and
    // before the response is read, since the worker writes to it.
    Workers::Join();
    EXPECT_EQ(response.outcome, HttpOutcome::Cancelled);
}

} // namespace
} // namespace fizzmere

#include "tests/support/StandInBackend.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Gzip.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "engine/net/Http.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

#include <chrono>

namespace fizzmere {

namespace {

// Every online test leans on the stand-in refusing what the real service would.
struct StandInBackendChecks : EngineTest
{
    static int ReturnCodeOf(HttpRequest request)
    {
        return ParseJsonMap(Http::Fetch(std::move(request)).body)->GetInt("returnCode");
    }

    int Upload(const std::string& packed, const std::string& secret)
    {
        HttpForm form;
        form.AddField("deviceUid", "d");
        form.AddField("game", "g");
        form.AddFile("userSettings", packed, "userSettings.gzip");
        const std::string text = R"({"deviceUid":"d","game":"g","userSettings":")" + ToBase64(packed) + "\"}";
        return ReturnCodeOf(HttpRequest::Post(backend.Url() + "/save", form,
                                              {{"x-velmora-backup-signature", ToHex(HmacSha256(secret, text))}}));
    }

    /// The real seconds since the stand-in started, for which its clock has run on.
    double SecondsSinceStart() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }

    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    StandInBackend backend;
};

TEST_F(StandInBackendChecks, RefusesUnsignedRequestsAndBadBackups)
{
    EXPECT_EQ(ReturnCodeOf(HttpRequest::Post(backend.Url() + "/devices/v1/create-or-update", "{}")), -10);

    const std::string secret = Settings::Get("HMAC_SIGNATURE_SECRET");
    EXPECT_EQ(Upload(Gzip("{}"), "guess"), -7);
    EXPECT_EQ(Upload("not packed", secret), 10);
    EXPECT_EQ(Upload(Gzip(R"({"level":3})"), secret), 0);
    ASSERT_EQ(backend.Backups().size(), 1u);
    EXPECT_EQ(backend.Backups()[0]->GetInt("level"), 3);
}

// A server's clock is not the device's: it runs on its own, and only a skip of its own moves it.
TEST_F(StandInBackendChecks, AnswersWithTheTimeOfItsOwnClock)
{
    const auto timeOfAnAnswer = [&] {
        return ParseJsonMap(Http::Fetch(HttpRequest::Post(backend.Url() + "/devices/v1/create-or-update", "{}")).body)
            ->GetInt("time");
    };
    constexpr int engineStart = 1768478400; // 2026-01-15 12:00:00
    // Its clock runs on in real time, which a loaded machine stretches.
    const auto expectAbout = [&](double seconds, double expected) {
        EXPECT_GE(seconds, expected - 1);
        EXPECT_LE(seconds, expected + 1 + SecondsSinceStart());
    };
    expectAbout(timeOfAnAnswer(), engineStart);

    Time::Skip(86400);
    expectAbout(timeOfAnAnswer(), engineStart);

    backend.Skip(3600);
    backend.Skip(-60);
    expectAbout(timeOfAnAnswer(), engineStart + 3540);
    expectAbout(static_cast<double>(backend.NowInSeconds()), engineStart + 3540);

    // Starting a server takes its time on a loaded machine; the clock may run on only for as long as that took.
    const DateTime newYear(2027, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    const auto started = std::chrono::steady_clock::now();
    const StandInBackend later(newYear);
    const double ranOn = (later.Now() - newYear).TotalSeconds();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(ranOn, 0);
    EXPECT_LE(ranOn, took + 0.01);
}

// A fault mode holds for every request until it is cleared, and the longest pattern that matches decides.
TEST_F(StandInBackendChecks, FaultModesHoldPerPathAndTheLongestPatternWins)
{
    using Mode = StandInBackend::FaultMode;
    const auto fetch = [&](const std::string& path) {
        return Http::Fetch(HttpRequest::Post(backend.Url() + path, "{}"));
    };
    backend.SetFaultMode("/game/*", Mode::ErrorStatus);
    backend.SetFaultMode("/game/v1/features/get", Mode::MalformedJson);
    backend.SetFaultMode("/game/v1/user-support-conversations/get-all", Mode::AnotherPlayer);

    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THAT(fetch("/game/v1/ab-tests/get").error, testing::HasSubstr("503"));
    const HttpResponse malformed = fetch("/game/v1/features/get");
    EXPECT_TRUE(malformed.Succeeded());
    EXPECT_FALSE(ParseJsonMap(malformed.body));
    // Unsigned, yet answered: as the stranger, whose requests pass every check.
    EXPECT_EQ(ParseJsonMap(fetch("/game/v1/user-support-conversations/get-all").body)->GetInt("returnCode", -1), 0);
    EXPECT_EQ(backend.Calls().back().Context()->GetString("deviceUid"), "stand-in-stranger-device");
    EXPECT_EQ(ReturnCodeOf(HttpRequest::Post(backend.Url() + "/devices/v1/create-or-update", "{}")), -10);

    backend.SetFaultMode("/game/*", std::nullopt);
    EXPECT_EQ(ReturnCodeOf(HttpRequest::Post(backend.Url() + "/game/v1/ab-tests/get", "{}")), -10);
    using Parsed = std::optional<std::optional<Mode>>;
    EXPECT_EQ(StandInBackend::ParseFaultMode("wrong-signature"), Parsed(Mode::WrongSignature));
    EXPECT_EQ(StandInBackend::ParseFaultMode("none"), Parsed(std::in_place));
    EXPECT_FALSE(StandInBackend::ParseFaultMode("sometimes"));
}

// A flaky path fails now and then, at a fixed rhythm, and answers as usual in between.
TEST_F(StandInBackendChecks, EveryNthRequestToAFlakyPathFails)
{
    backend.FailEvery("/game/v1/user-support-conversations/*", 3);
    std::vector<int> statuses;
    for (int attempt = 0; attempt < 6; ++attempt)
        statuses.push_back(
            Http::Fetch(HttpRequest::Post(backend.Url() + "/game/v1/user-support-conversations/get-all", "{}")).status);
    EXPECT_THAT(statuses, testing::ElementsAre(200, 200, 503, 200, 200, 503));
    EXPECT_EQ(ReturnCodeOf(HttpRequest::Post(backend.Url() + "/game/v1/ab-tests/get", "{}")), -10);

    backend.FailEvery("/game/v1/user-support-conversations/*", 0);
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(ReturnCodeOf(HttpRequest::Post(backend.Url() + "/game/v1/user-support-conversations/get-all", "{}")),
                  -10);
}

// Support offers a player who writes the backup that their device sent last, once while it is pending.
TEST_F(StandInBackendChecks, SupportOffersTheBackupThatTheDeviceSentLast)
{
    StandInUserSupport& support = backend.UserSupport();
    support.AnswerPlayers(true);
    support.OfferBackups([this](const std::string& uid) { return backend.LatestBackupOf(uid); });
    const std::string secret = Settings::Get("HMAC_SIGNATURE_SECRET");
    ASSERT_EQ(Upload(Gzip(R"({"level":3})"), secret), 0);
    ASSERT_EQ(Upload(Gzip(R"({"level":4})"), secret), 0);
    const Ref<JsonMap> message = ParseJsonMap(R"({"message": {"body": "I lost my progress"}})");
    const auto lastAnswer = [&](const std::string& uid) {
        EXPECT_EQ(support.Submit(uid, *message)->GetInt("returnCode"), 0);
        return support.Conversation(uid).back();
    };

    const StandInUserSupport::Message offer = lastAnswer("d");
    ASSERT_TRUE(offer.backup);
    EXPECT_EQ(offer.backup->data, R"({"level":4})");
    EXPECT_EQ(offer.backup->state, "pending");
    EXPECT_TRUE(DateTime::TryParse(offer.backup->lastModified));
    EXPECT_FALSE(lastAnswer("d").backup) << "A pending backup is offered once";

    support.SetBackupState("d", *JsonMap::Of({{"messageId", offer.id}}), "dismissed");
    EXPECT_TRUE(lastAnswer("d").backup);
    EXPECT_FALSE(lastAnswer("other-device").backup);
}

} // namespace

} // namespace fizzmere

#include "tests/support/StandInBackend.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Gzip.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "engine/net/Http.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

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
    EXPECT_NEAR(timeOfAnAnswer(), engineStart, 1);

    Time::Skip(86400);
    EXPECT_NEAR(timeOfAnAnswer(), engineStart, 1);

    backend.Skip(3600);
    backend.Skip(-60);
    EXPECT_NEAR(timeOfAnAnswer(), engineStart + 3540, 1);
    EXPECT_NEAR(backend.NowInSeconds(), engineStart + 3540, 1);

    const DateTime newYear(2027, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    const StandInBackend later(newYear);
    EXPECT_NEAR((later.Now() - newYear).TotalSeconds(), 0, 1);
}

} // namespace

} // namespace fizzmere

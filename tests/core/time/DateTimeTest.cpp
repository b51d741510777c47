/*
 * Pins DateTime and TimeSpan to exact values: tick counts, texts in both directions, and local
 * time against UTC. The zone is state shared by the process, either a fixed offset set through
 * TimeZone or else the TZ variable, so a test that depends on it sets it first.
 */
#include "core/time/DateTime.h"

#include "core/Error.h"
#include "core/time/TimeZone.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace fizzmere {
namespace {

TEST(DateTime, CountsTicksFromYearOne)
{
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::MaxValue().ToString("o"), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime::UnixEpoch().AddSeconds(2147483647).ToString("r"), "Tue, 19 Jan 2038 03:14:07 GMT");
    EXPECT_THROW(DateTime(2023, 2, 29), Error);
    EXPECT_THROW(DateTime().AddSeconds(-1), Error);
    EXPECT_THROW(DateTime().AddDays(NAN), Error);
}

TEST(DateTime, ParsesExactlyOrNotAtAll)
{
    constexpr std::string_view format = "yyyy-MM-dd HH:mm:ss";
    EXPECT_EQ(DateTime::ParseExact("2024-03-05 07:08:09", format).ToString(), "03/05/2024 07:08:09");
    EXPECT_EQ(DateTime::TryParseExact("20240305", "yyyyMMdd"), DateTime(2024, 3, 5));
    for (const char* text : {"", "2024-3-05 07:08:09", "2024-02-30 07:08:09", "2024-03-05 07:08:09 ", "2024-03-05"})
        EXPECT_EQ(DateTime::TryParseExact(text, format), std::nullopt) << text;
}

TEST(DateTime, ParsesTheCommonForms)
{
    TimeZone::SetFixedOffset(TimeSpan::FromHours(2));
    // Text with an offset is moved to local time: 07:08:09-01:30 is 08:38:09 UTC, so 10:38:09 at
    // +02:00. Text without one keeps its clock reading.
    const std::pair<const char*, const char*> cases[] = {
        {"03/05/2024 07:08:09", "2024-03-05T07:08:09.0000000"},
        {" 3/5/2024 12:08 AM ", "2024-03-05T00:08:00.0000000"},
        {"2024-03-05", "2024-03-05T00:00:00.0000000"},
        {"2024-03-05T07:08:09.25Z", "2024-03-05T09:08:09.2500000+02:00"},
        {"2024-03-05T07:08:09-01:30", "2024-03-05T10:38:09.0000000+02:00"},
        {"Tue, 05 Mar 2024 07:08:09 GMT", "2024-03-05T09:08:09.0000000+02:00"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DateTime::Parse(text).ToString("o"), expected);
    EXPECT_THROW(DateTime::Parse("13/05/2024"), Error);
    // The offset outlives the test, so it is cleared here.
    TimeZone::SetFixedOffset(std::nullopt);
}

TEST(DateTime, FollowsTheSystemZoneAcrossSummerTime)
{
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    TimeZone::SetFixedOffset(std::nullopt);
    EXPECT_EQ(DateTime(2024, 3, 31, 1, 30).ToUniversalTime(), DateTime(2024, 3, 31, 0, 30));
    // Clocks jump from 02:00 to 03:00 that night, so 03:30 is two hours ahead of UTC while 01:30
    // was one.
    EXPECT_EQ(DateTime(2024, 3, 31, 3, 30).ToUniversalTime(), DateTime(2024, 3, 31, 1, 30));
    EXPECT_EQ(DateTime(2024, 7, 1, 22).ToLocalTime(), DateTime(2024, 7, 2));
    // An hour before year one cannot be held, so the result stays at the minimum.
    EXPECT_EQ(DateTime().ToUniversalTime(), DateTime());
}

TEST(TimeSpan, TruncatesItsComponentsTowardZero)
{
    const TimeSpan span = TimeSpan::FromHours(-36.5);
    EXPECT_EQ(span.Days(), -1);
    EXPECT_EQ(span.TotalMinutes(), -2190);
    EXPECT_EQ(span.ToString(), "-1.12:30:00");
    EXPECT_EQ(TimeSpan::FromSeconds(61.5).ToString(R"(m\:ss\.f)"), "1:01.5");
}

} // namespace
} // namespace fizzmere

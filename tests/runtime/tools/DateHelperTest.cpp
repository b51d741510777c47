#include "runtime/tools/DateHelper.h"

#include "core/Error.h"
#include "engine/time/Clock.h"
#include "runtime/tools/JoinableEventHelper.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>

namespace fizzmere::runtime {
namespace {

using namespace DateHelper;

DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0)
{
    return {year, month, day, hour, minute, 0, DateTimeKind::Utc};
}

TEST(DateHelper, DaysTurnAtLocalMidnight)
{
    setenv("TZ", "EAST-9", 1);
    tzset();
    Clock::Simulate(Utc(2014, 1, 1, 14, 59));
    EXPECT_EQ(GetDayID(), 0);
    EXPECT_EQ(GetHourID(), 23);
    Clock::Simulate(Utc(2014, 1, 1, 15));
    EXPECT_EQ(GetDayID(), 1);
    EXPECT_EQ(GetDayIDFromDate({2013, 12, 31, 12}), 0);

    const DateTime unspecified(1970, 1, 1, 9, 0, 1);
    EXPECT_EQ(GetUnixTimestampFromDateTime(unspecified.AddMilliseconds(900)), 1);
    EXPECT_EQ(DateTimeExtensions::ToUtcEpoch(unspecified), 9 * 3600 + 1);
    EXPECT_EQ(DateTimeExtensions::ToDateTimeFromEpoch(INT32_MAX), DateTime(2038, 1, 19, 3, 14, 7));
}

TEST(DateHelper, OnlyTheCultureSafeParserAcceptsOtherSeparatorsAndFails)
{
    constexpr std::string_view format = "yyyy-MM-dd HH:mm:ss";
    EXPECT_EQ(ParseDateTimeCultureSafe("2024年03/05 07.08.09", format), DateTime(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(ParseDateTimeCultureSafe("20240305", "yyyyMMdd"), DateTime(2024, 3, 5));
    EXPECT_THROW(ParseDateTimeCultureSafe("2024-03", format), Error);
    EXPECT_EQ(GetDateTimeFromString("2024/03/05 07.08.09", format), DateTime::MinValue());
}

TEST(JoinableEventHelper, TheEndOfTheEventCutsARunShort)
{
    using namespace JoinableEventHelper;
    constexpr int Hour = 3600;
    Clock::Simulate(Utc(2024, 1, 7, 13));
    EXPECT_EQ(SecondsLeft(Utc(2024, 1, 7, 12), 7 * 24 * Hour, 48 * Hour, "2024-01-01"), 11 * Hour);
    EXPECT_EQ(SecondsLeft(Utc(2024, 1, 5, 12), 7 * 24 * Hour, 48 * Hour, "2024-01-01"), -Hour);
    EXPECT_TRUE(JoinWindowOpen(13 * Hour, "2024-01-07"));
    EXPECT_FALSE(JoinWindowOpen(13 * Hour - 1, "2024-01-07"));
    EXPECT_FALSE(JoinWindowOpen(13 * Hour, "2024-01-08"));
}

} // namespace
} // namespace fizzmere::runtime

#pragma once

#include "core/time/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Dates and times, as saves, the backend and events write them.

namespace fizzmere {

enum class DateTimeKind
{
    Unspecified,
    Utc,
    Local,
};

enum class DayOfWeek
{
    Sunday,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
};

/// A clock reading in the years 1 to 9999, as ticks of 100 nanoseconds. Leaving that range throws.
/// Comparing and subtracting ignore the kind. The current time comes from the engine's Time.
///
/// Formats are made of y, M, d, H, h, m, s, f, F, t, z and K, as in "yyyy-MM-dd HH:mm:ss". A single letter names a
/// standard format: "d" the date, "t" and "T" the time, "g" and "G" both, "s", "u" and "o" sortable, "r" as in HTTP.
class DateTime
{
public:
    /// 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime MinValue() { return {}; }
    static DateTime MaxValue();

    /// 1970-01-01 00:00:00 UTC.
    static DateTime UnixEpoch();

    /// Text that states a zone gives local time; other text gives an unspecified kind.
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format);

    /// Reads month/day/year and year-month-day dates, with or without a time and a zone, and HTTP dates.
    static std::optional<DateTime> TryParse(std::string_view text);

    // Like the two above, but throw a format error.
    static DateTime ParseExact(std::string_view text, std::string_view format);
    static DateTime Parse(std::string_view text);

    std::int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    DayOfWeek GetDayOfWeek() const;
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(ticks % TimeSpan::ticksPerDay); }

    /// The midnight that began this day.
    DateTime Date() const { return *this - TimeOfDay(); }

    DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
    DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }

    /// The same reading under another kind.
    DateTime WithKind(DateTimeKind newKind) const { return FromTicks(ticks, newKind); }

    /// An unspecified kind counts as local. Stops at the ends of the range.
    DateTime ToUniversalTime() const;

    /// An unspecified kind counts as UTC. Stops at the ends of the range.
    DateTime ToLocalTime() const;

    /// "MM/dd/yyyy HH:mm:ss"
    std::string ToString() const { return ToString("G"); }
    std::string ToString(std::string_view format) const;

    DateTime operator+(TimeSpan span) const { return FromTicks((TimeSpan::FromTicks(ticks) + span).Ticks(), kind); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(ticks - other.ticks); }
    bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    auto operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

private:
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

} // namespace fizzmere

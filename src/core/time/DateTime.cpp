/*
 * Turns calendar dates into ticks counted from 0001-01-01 and back, using the chrono calendar, and
 * moves readings between UTC and local time. The public constructor checks its fields, and
 * FromTicks checks the tick count; the header's arithmetic goes through FromTicks too, so a result
 * outside the range throws. Zone conversion clamps first and therefore stops at the ends.
 */
#include "core/time/DateTime.h"

#include "core/Error.h"
#include "core/time/TimeZone.h"

#include <algorithm>
#include <chrono>

namespace fizzmere {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days firstDay = chrono::year(1) / 1 / 1;
constexpr chrono::sys_days dayAfterLast = chrono::year(10000) / 1 / 1;
// The last valid tick itself, 100 nanoseconds before the year 10000.
constexpr std::int64_t lastTick = (dayAfterLast - firstDay).count() * TimeSpan::ticksPerDay - 1;

[[noreturn]] void ThrowNoSuchDate()
{
    throw Error(ErrorKind::ArgumentOutOfRange, "The date or time is outside the calendar.");
}

chrono::year_month_day CalendarDay(std::int64_t ticks)
{
    // Ticks are not negative, so the division rounds down to the day and drops the time.
    return firstDay + chrono::days(ticks / TimeSpan::ticksPerDay);
}

bool Within(std::int64_t value, std::int64_t first, std::int64_t last)
{
    return value >= first && value <= last;
}

DateTime Shifted(DateTime time, TimeSpan offset, DateTimeKind kind)
{
    return DateTime::FromTicks(std::clamp<std::int64_t>(time.Ticks() + offset.Ticks(), 0, lastTick), kind);
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind(kind)
{
    const chrono::year_month_day date = chrono::year(year) / month / day;
    // The plain integers are compared because the chrono types store narrower values, in which a
    // large number could turn into a valid one. ok() then rejects days the month lacks, such as 30
    // February.
    if (!Within(year, 1, 9999) || !Within(month, 1, 12) || !Within(day, 1, 31) || !date.ok())
        ThrowNoSuchDate();
    if (!Within(hour, 0, 23) || !Within(minute, 0, 59) || !Within(second, 0, 59))
        ThrowNoSuchDate();
    ticks = TimeSpan(static_cast<int>((chrono::sys_days(date) - firstDay).count()), hour, minute, second).Ticks();
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind)
{
    if (!Within(ticks, 0, lastTick))
        ThrowNoSuchDate();
    DateTime time;
    time.ticks = ticks;
    time.kind = kind;
    return time;
}

DateTime DateTime::MaxValue()
{
    return FromTicks(lastTick);
}

DateTime DateTime::UnixEpoch()
{
    return DateTime(1970, 1, 1).WithKind(DateTimeKind::Utc);
}

int DateTime::Year() const
{
    return static_cast<int>(CalendarDay(ticks).year());
}

int DateTime::Month() const
{
    return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks).month()));
}

int DateTime::Day() const
{
    return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks).day()));
}

DayOfWeek DateTime::GetDayOfWeek() const
{
    // Relies on DayOfWeek starting with Sunday as 0, like c_encoding.
    return static_cast<DayOfWeek>(chrono::weekday(CalendarDay(ticks)).c_encoding());
}

DateTime DateTime::ToUniversalTime() const
{
    // The offset is local minus UTC, so it is subtracted here and added in ToLocalTime: at +02:00,
    // 10:00 local is 08:00 UTC.
    return kind == DateTimeKind::Utc ? *this : Shifted(*this, -TimeZone::OffsetAtLocal(*this), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    return kind == DateTimeKind::Local ? *this : Shifted(*this, TimeZone::OffsetAtUtc(*this), DateTimeKind::Local);
}

} // namespace fizzmere

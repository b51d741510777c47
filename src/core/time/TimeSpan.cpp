#include "core/time/TimeSpan.h"

#include "core/Error.h"
#include "core/time/TimeFormat.h"

#include <fmt/format.h>

#include <cmath>

namespace fizzmere {
namespace {

[[noreturn]] void ThrowTooLong()
{
    throw Error(ErrorKind::Overflow, "The time span is too long.");
}

} // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds)
    : TimeSpan(FromDays(days) + FromHours(hours) + FromMinutes(minutes) + FromSeconds(seconds))
{}

TimeSpan TimeSpan::FromUnits(double count, std::int64_t ticksPerUnit)
{
    if (!(std::abs(count) < static_cast<double>(INT64_MAX / ticksPerUnit)))
        ThrowTooLong();

    // Whole units are multiplied as integers, since a double cannot count every tick of a long span.
    double whole = 0;
    const double fraction = std::modf(count, &whole);
    return FromTicks(std::llrint(whole) * ticksPerUnit + std::llrint(fraction * static_cast<double>(ticksPerUnit)));
}

double TimeSpan::In(std::int64_t ticksPerUnit) const
{
    return static_cast<double>(ticks / ticksPerUnit) +
           static_cast<double>(ticks % ticksPerUnit) / static_cast<double>(ticksPerUnit);
}

std::string TimeSpan::ToString() const
{
    return (ticks < 0 ? "-" : "") + ToString(Days() != 0 ? "d.hh:mm:ss" : "hh:mm:ss") +
           (ticks % ticksPerSecond != 0 ? ToString(".fffffff") : "");
}

std::string TimeSpan::ToString(std::string_view format) const
{
    if (format.empty())
        return ToString();

    std::string text;
    for (const TimeFormatToken& token : ReadTimeFormat(format, "dhmsf"))
    {
        switch (token.letter)
        {
        case 'd': text += token.Number(std::abs(Days())); break;
        case 'h': text += token.Number(std::abs(Hours())); break;
        case 'm': text += token.Number(std::abs(Minutes())); break;
        case 's': text += token.Number(std::abs(Seconds())); break;
        case 'f': text += token.Fraction(std::abs(ticks % ticksPerSecond)); break;
        default: text += token.text;
        }
    }
    return text;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const
{
    if (__builtin_add_overflow(ticks, other.ticks, &other.ticks))
        ThrowTooLong();
    return other;
}

TimeSpan TimeSpan::operator-(TimeSpan other) const
{
    if (__builtin_sub_overflow(ticks, other.ticks, &other.ticks))
        ThrowTooLong();
    return other;
}

} // namespace fizzmere

#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace fizzmere {

/// A signed duration in ticks of 100 nanoseconds. Arithmetic that overflows throws.
class TimeSpan
{
public:
    static constexpr std::int64_t ticksPerMillisecond = 10'000;
    static constexpr std::int64_t ticksPerSecond = 1000 * ticksPerMillisecond;
    static constexpr std::int64_t ticksPerMinute = 60 * ticksPerSecond;
    static constexpr std::int64_t ticksPerHour = 60 * ticksPerMinute;
    static constexpr std::int64_t ticksPerDay = 24 * ticksPerHour;

    constexpr TimeSpan() = default;
    TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    TimeSpan(int days, int hours, int minutes, int seconds);

    static constexpr TimeSpan FromTicks(std::int64_t ticks)
    {
        TimeSpan span;
        span.ticks = ticks;
        return span;
    }
    static TimeSpan FromMilliseconds(double count) { return FromUnits(count, ticksPerMillisecond); }
    static TimeSpan FromSeconds(double count) { return FromUnits(count, ticksPerSecond); }
    static TimeSpan FromMinutes(double count) { return FromUnits(count, ticksPerMinute); }
    static TimeSpan FromHours(double count) { return FromUnits(count, ticksPerHour); }
    static TimeSpan FromDays(double count) { return FromUnits(count, ticksPerDay); }

    constexpr std::int64_t Ticks() const { return ticks; }

    // The components, each truncated toward zero and carrying the span's sign.
    int Days() const { return static_cast<int>(ticks / ticksPerDay); }
    int Hours() const { return static_cast<int>(ticks / ticksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / ticksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / ticksPerSecond % 60); }

    double TotalDays() const { return In(ticksPerDay); }
    double TotalHours() const { return In(ticksPerHour); }
    double TotalMinutes() const { return In(ticksPerMinute); }
    double TotalSeconds() const { return In(ticksPerSecond); }
    double TotalMilliseconds() const { return In(ticksPerMillisecond); }

    /// The span without its sign.
    TimeSpan Duration() const { return ticks < 0 ? -*this : *this; }

    /// "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

    /// Runs of d, h, m, s and f stand for the components, without a sign; a backslash escapes the next character.
    std::string ToString(std::string_view format) const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return TimeSpan() - *this; }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;

private:
    static TimeSpan FromUnits(double count, std::int64_t ticksPerUnit);
    double In(std::int64_t ticksPerUnit) const;

    std::int64_t ticks = 0;
};

} // namespace fizzmere

/*
 * Converts between the system clock's time points and DateTime ticks of 100 nanoseconds, with the
 * Unix epoch's tick count as the shared offset.
 */
#include "engine/time/Clock.h"

#include "engine/time/Time.h"

namespace fizzmere {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

} // namespace

DateTime Clock::UtcNow()
{
    // Floor also rounds moments before 1970 down, not towards zero.
    const auto sinceEpoch = std::chrono::floor<Ticks>(Time::WallClock().time_since_epoch());
    return DateTime::FromTicks(DateTime::UnixEpoch().Ticks() + sinceEpoch.count(), DateTimeKind::Utc);
}

void Clock::Simulate(DateTime utc)
{
    Time::Simulate(std::chrono::system_clock::time_point(Ticks(utc.Ticks() - DateTime::UnixEpoch().Ticks())));
}

} // namespace fizzmere

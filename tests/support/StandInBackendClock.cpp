// The stand-in service's own clock, which is not the device's: it runs on in real time from its start, moves with
// Skip and may be held, and counts the periods after which sessions end and grants are revoked.

#include "tests/support/StandInBackend.h"

namespace fizzmere {

DateTime StandInBackend::Now() const
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
        std::chrono::steady_clock::now() - startedAt);
    const std::lock_guard lock(mutex);
    return heldAt.value_or(start + TimeSpan::FromTicks(elapsed.count())) + skipped;
}

void StandInBackend::HoldClock()
{
    const DateTime now = Now();
    const std::lock_guard lock(mutex);
    heldAt = now - skipped;
}

void StandInBackend::HoldClockAtItsStart()
{
    const std::lock_guard lock(mutex);
    heldAt = start;
}

std::int64_t StandInBackend::NowInSeconds() const
{
    return (Now() - DateTime::UnixEpoch()).Ticks() / TimeSpan::ticksPerSecond;
}

void StandInBackend::Skip(double seconds)
{
    const std::lock_guard lock(mutex);
    skipped += TimeSpan::FromSeconds(seconds);
}

std::int64_t StandInBackend::PeriodNow(const std::optional<TimeSpan>& period) const
{
    if (!period)
        return 0;
    return static_cast<std::int64_t>((Now() - start).TotalSeconds() / period->TotalSeconds());
}

} // namespace fizzmere

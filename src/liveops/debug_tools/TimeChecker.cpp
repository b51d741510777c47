/*
 * Compares the device's clock with each server time it is told of, raising one event while the gap
 * exceeds the threshold and another once it no longer does.
 */
#include "liveops/debug_tools/TimeChecker.h"

#include "cloud/request/CloudRequestResultHandler.h"
#include "runtime/tools/VelmoraDateTime.h"

#include <algorithm>
#include <limits>

namespace fizzmere::liveops {

TimeChecker::TimeChecker(TimeCheckingInitializationData data, const Ref<cloud::ICloudResponseEvents>& responseEvents,
                         Ref<runtime::IVelmoraDateTime> clock)
    : data(data), clock(std::move(clock))
{
    responseEvents->ServerTimeUpdated.Subscribe(this, &TimeChecker::OnServerTimeUpdated);
}

void TimeChecker::OnServerTimeUpdated(int serverTime)
{
    using Limits = std::numeric_limits<int>;
    // Read before the new offset is stored, because IsOff judges the stored one; otherwise the
    // change back to agreement could not be seen.
    const bool wasOff = IsOff();
    const TimeSpan offset = clock->UtcNow() - DateTime::UnixEpoch().AddSeconds(serverTime);
    // Clamped because 30 days are 2,592,000,000 ms, more than a 32-bit int holds.
    timeOffsetMilliseconds =
        static_cast<int>(std::clamp<double>(offset.TotalMilliseconds(), Limits::min(), Limits::max()));

    if (IsOff())
        OffsetDetected.Raise(timeOffsetMilliseconds);
    else if (wasOff)
        OffsetStopped.Raise();
}

bool TimeChecker::IsOff() const
{
    // Widened first, since the clamp can leave the lowest int, whose absolute value does not fit
    // an int.
    return std::abs(std::int64_t{timeOffsetMilliseconds}) > data.offsetInMillisecondsToShowWarning;
}

} // namespace fizzmere::liveops

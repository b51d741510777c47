#include "core/time/TimeZone.h"

#include <ctime>
#include <mutex>

namespace fizzmere {
namespace {

std::mutex zoneLock;
std::optional<TimeSpan> fixedOffset;

TimeSpan OffsetAt(TimeSpan sinceEpoch)
{
    const std::scoped_lock lock(zoneLock);
    if (fixedOffset)
        return *fixedOffset;

    const std::time_t seconds = sinceEpoch.Ticks() / TimeSpan::ticksPerSecond;
    std::tm fields{};
    tzset();
    localtime_r(&seconds, &fields);
    return TimeSpan::FromTicks(fields.tm_gmtoff * TimeSpan::ticksPerSecond);
}

} // namespace

void TimeZone::SetFixedOffset(std::optional<TimeSpan> offset)
{
    const std::scoped_lock lock(zoneLock);
    fixedOffset = offset;
}

TimeSpan TimeZone::OffsetAtUtc(DateTime utc)
{
    return OffsetAt(utc - DateTime::UnixEpoch());
}

TimeSpan TimeZone::OffsetAtLocal(DateTime local)
{
    // The first guess can fall on the wrong side of a change to or from summer time; the second corrects it.
    const TimeSpan sinceEpoch = local - DateTime::UnixEpoch();
    return OffsetAt(sinceEpoch - OffsetAt(sinceEpoch));
}

} // namespace fizzmere

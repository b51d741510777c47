/*
 * Measures a count-down by comparing the clock's UTC time with the stored start, so nothing has to
 * tick.
 */
#include "purchases/store/Timeout.h"

#include "runtime/tools/VelmoraDateTime.h"

namespace fizzmere::purchases::iap {

Timeout::Timeout(Ref<runtime::IVelmoraDateTime> velmoraDateTime) : velmoraDateTime(std::move(velmoraDateTime)) {}

void Timeout::CountDownSeconds(float maxTimeoutTimeInSeconds)
{
    maxTimeOutInMilliSeconds = static_cast<std::int32_t>(maxTimeoutTimeInSeconds * 1000);
    startTime = velmoraDateTime->UtcNow();
    isRunning = true;
}

bool Timeout::TimedOut() const
{
    // The limit itself still counts as in time: 15 seconds become 15000, and 15000 elapsed
    // milliseconds haven't timed out.
    return !isRunning || (velmoraDateTime->UtcNow() - startTime).TotalMilliseconds() > maxTimeOutInMilliSeconds;
}

} // namespace fizzmere::purchases::iap

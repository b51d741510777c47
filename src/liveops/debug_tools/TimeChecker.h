#pragma once

#include "core/object/Event.h"

// Notices when the device's clock is moved, by the server's time in every answer.

namespace fizzmere::cloud {
class ICloudResponseEvents;
}

namespace fizzmere::runtime {
class IVelmoraDateTime;
}

namespace fizzmere::liveops {

struct TimeCheckingInitializationData
{
    int offsetInMillisecondsToShowWarning = 0;
};

class ITimeChecker : public virtual Object
{
public:
    /// At every server time while the clocks disagree. In milliseconds, positive when the device is ahead.
    Event<int> OffsetDetected;

    /// Once, when they agree again.
    Event<> OffsetStopped;
};

/// Notices that the device's clock has been moved, by the server's time in every answer.
class TimeChecker : public ITimeChecker
{
public:
    TimeChecker(TimeCheckingInitializationData data, const Ref<cloud::ICloudResponseEvents>& responseEvents,
                Ref<runtime::IVelmoraDateTime> clock);

private:
    void OnServerTimeUpdated(int serverTime);
    bool IsOff() const;

    TimeCheckingInitializationData data;
    Ref<runtime::IVelmoraDateTime> clock;
    int timeOffsetMilliseconds = 0;
};

} // namespace fizzmere::liveops

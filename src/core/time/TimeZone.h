#pragma once

#include "core/time/DateTime.h"

#include <optional>

namespace fizzmere {

/// The device's time zone: the system's, which follows the TZ variable, unless a fixed offset is set.
class TimeZone
{
public:
    /// With no offset, returns to the system's zone.
    static void SetFixedOffset(std::optional<TimeSpan> offset);

    // How far local time is ahead of UTC when a UTC clock, or a local one, shows this reading.
    static TimeSpan OffsetAtUtc(DateTime utc);
    static TimeSpan OffsetAtLocal(DateTime local);
};

} // namespace fizzmere

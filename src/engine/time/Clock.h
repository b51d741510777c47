#pragma once

#include "core/time/DateTime.h"

namespace fizzmere {

/// The date and time of day, from Time's wall clock. Any thread may read it.
class Clock
{
public:
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }

    /// Time::Simulate with a date.
    static void Simulate(DateTime utc);
};

} // namespace fizzmere

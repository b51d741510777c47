/*
 * Compares an event's start date with the UTC clock to tell whether players may join and how long
 * a run may still last.
 */
#include "runtime/tools/JoinableEventHelper.h"

#include "core/math/Scalar.h"
#include "engine/time/Clock.h"
#include "runtime/tools/DateHelper.h"

namespace fizzmere::runtime::JoinableEventHelper {

namespace {

// A text that does not match gives the minimum date, so its join window counts as long closed.
DateTime ParseStart(std::string_view startDate)
{
    return DateHelper::GetDateTimeFromString(startDate, "yyyy-MM-dd");
}

} // namespace

bool JoinWindowOpen(int joinWindowDuration, std::string_view startDate)
{
    const DateTime start = ParseStart(startDate);
    const DateTime now = Clock::UtcNow();
    // Both ends of the window are included.
    return start <= now && now <= start.AddSeconds(joinWindowDuration);
}

int SecondsLeft(DateTime evenStart, int eventDuration, int maxPlayTime, std::string_view startDate)
{
    const DateTime eventEnd = ParseStart(startDate).AddSeconds(eventDuration);
    // Negative slack is the part of a full run that would pass the event's end. A run of 600
    // seconds begun 400 before the end has a slack of -200, which leaves a play time of 400; 100
    // seconds later, 300 are left.
    const double slack = std::trunc((eventEnd - evenStart.AddSeconds(maxPlayTime)).TotalSeconds());
    const double playTime = maxPlayTime + std::min(slack, 0.0);
    return TruncateToInt(playTime - (Clock::UtcNow() - evenStart).TotalSeconds());
}

} // namespace fizzmere::runtime::JoinableEventHelper

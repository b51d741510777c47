#pragma once

#include "core/routine/Routine.h"

#include <concepts>
#include <functional>
#include <vector>

/// Ready-made routines to yield. Those that run children on fibers of their own terminate them when they are left.
namespace fizzmere::FiberHelper {

enum class WaitFlag
{
    None,
    StopOnMouseDown,
};

/// Waits in scaled time. Unlike Fiber::Wait it does not count the frame in which it starts.
Routine Wait(float duration, WaitFlag flags = WaitFlag::None);
Routine WaitForRealtime(float duration, WaitFlag flags = WaitFlag::None);
Routine WaitForFrames(int frames, WaitFlag flags = WaitFlag::None);

Routine RunDelayed(float delay, std::function<void()> function);
Routine RunDelayed(float delay, Routine routine);

/// Steps every routine once a frame, and ends one frame after the last of them.
Routine RunParallel(std::vector<Routine> routines);

/// Runs one routine after the other, and ends in the same step as the last.
Routine RunSerial(std::vector<Routine> routines);

/// Asks the predicate before each step of `code`, and terminates `code` when it says no.
Routine RunWhile(Routine code, std::function<bool()> predicate);

/// Lets go of the fibers that ended compositions left for the next ones to run their children on.
void DropIdleChildren();

Routine RunParallel(std::same_as<Routine> auto... routines)
{
    return RunParallel(std::vector<Routine>{std::move(routines)...});
}

Routine RunSerial(std::same_as<Routine> auto... routines)
{
    return RunSerial(std::vector<Routine>{std::move(routines)...});
}

Routine Compound(std::same_as<Routine> auto... routines)
{
    return RunParallel(std::move(routines)...);
}

Routine Combine(std::same_as<Routine> auto... routines)
{
    return RunSerial(std::move(routines)...);
}

} // namespace fizzmere::FiberHelper

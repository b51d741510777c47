/*
 * Shares a finished flag between the thread that does the work and those that poll or wait, under
 * one mutex. In lockstep, IsDone also counts its polls, so that its answer hangs on the poll's
 * number rather than on thread timing.
 */
#include "engine/workers/BackgroundOperation.h"

namespace fizzmere {
namespace {

constexpr int pollsInLockstep = 2;
std::chrono::milliseconds lockstepPatience{0};

} // namespace

bool BackgroundOperation::IsDone() const
{
    std::unique_lock lock(mutex);
    if (lockstepPatience.count() == 0 || lockstepPolls == pollsInLockstep)
        return finished;
    if (++lockstepPolls < pollsInLockstep)
        return false;
    return finishedSignal.wait_for(lock, lockstepPatience, [this] { return finished; });
}

void BackgroundOperation::Wait() const
{
    std::unique_lock lock(mutex);
    finishedSignal.wait(lock, [this] { return finished; });
    // Uses up the lockstep polls, so that IsDone after a wait answers true at once.
    lockstepPolls = pollsInLockstep;
}

void BackgroundOperation::SetLockstep(std::chrono::milliseconds patience)
{
    lockstepPatience = patience;
}

void BackgroundOperation::Finish()
{
    const std::lock_guard lock(mutex);
    finished = true;
    finishedSignal.notify_all();
}

bool BackgroundOperation::HasFinished() const
{
    const std::lock_guard lock(mutex);
    return finished;
}

} // namespace fizzmere

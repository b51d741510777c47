#pragma once

#include "engine/AsyncOperation.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace fizzmere {

/// An operation that another thread carries out. Once it reads done, everything that thread wrote is visible.
class BackgroundOperation : public AsyncOperation
{
public:
    /// Main thread only.
    bool IsDone() const override;

    /// Blocks until the operation is done. Any thread may wait, but a frame should not.
    void Wait() const;

    /// Whether it is done, never held in lockstep: for work whose end changes nothing that a run must repeat.
    bool HasFinished() const;

    /// For a simulated clock, which would otherwise race past time-outs and differ from run to run: an operation
    /// reads not done at its first poll, and holds its second poll until it is done or `patience` has passed.
    /// Zero turns this off.
    static void SetLockstep(std::chrono::milliseconds patience);
    static constexpr std::chrono::seconds usualPatience{5};

protected:
    void Finish();

private:
    mutable std::mutex mutex;
    mutable std::condition_variable finishedSignal;
    bool finished = false;
    mutable int lockstepPolls = 0;
};

} // namespace fizzmere

#pragma once

#include "foundation/fibers/Fiber.h"
#include "runtime/collections/BetterList.h"

namespace fizzmere {

/// Runs any number of routines side by side on recycled fibers, to be awaited or terminated together.
///
/// In the Update bucket the controller steps the fibers, so an owner that also calls Step() runs them twice a frame.
class FiberRunner : public Object
{
public:
    explicit FiberRunner(FiberBucket bucket = FiberBucket::Update) : bucket(bucket) {}

    /// `stepOnce` adds one step to what starting a fiber of the bucket does.
    void Run(Routine code, bool stepOnce = false, std::source_location origin = std::source_location::current());
    void Step();
    bool IsDone() const;
    void Terminate();

private:
    void RecycleTerminated();
    void ForEachFiber(void (*visit)(Fiber&));

    runtime::BetterList<Ref<Fiber>> available;
    runtime::BetterList<Ref<Fiber>> fibers;
    FiberBucket bucket;
    bool isWalking = false;
};

} // namespace fizzmere

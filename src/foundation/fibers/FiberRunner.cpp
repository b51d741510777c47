/*
 * Runs routines on a set of fibers that its owner steps, ends and queries together. Run reuses
 * terminated fibers, but collects them only outside a walk, which ForEachFiber marks through
 * `isWalking`.
 */
#include "foundation/fibers/FiberRunner.h"

namespace fizzmere {

void FiberRunner::Run(Routine code, bool stepOnce, std::source_location origin)
{
    // Closing the gaps during a walk would make it skip a fiber.
    if (!isWalking)
        RecycleTerminated();

    const Ref<Fiber> fiber = available.IsEmpty() ? New<Fiber>(bucket) : available.Pop();
    fibers.Add(fiber);
    fiber->Start(std::move(code), origin);
    if (stepOnce)
        fiber->Step();
}

void FiberRunner::Step()
{
    ForEachFiber([](Fiber& fiber) { fiber.Step(); });
}

bool FiberRunner::IsDone() const
{
    for (const Ref<Fiber> fiber : fibers)
    {
        if (!fiber->IsTerminated())
            return false;
    }
    return true;
}

void FiberRunner::Terminate()
{
    // A handler may drop the last outside reference to the runner, and the lists are still cleared
    // after the walk.
    const Ref<FiberRunner> keepAlive = this;
    ForEachFiber([](Fiber& fiber) { fiber.Terminate(); });
    fibers.Clear();
    available.Clear();
}

void FiberRunner::RecycleTerminated()
{
    for (int i = 0; i < fibers.Size();)
    {
        if (fibers[i]->IsTerminated())
        {
            available.Add(fibers[i]);
            fibers.RemoveAt(i);
        }
        else
            ++i;
    }
}

void FiberRunner::ForEachFiber(void (*visit)(Fiber&))
{
    struct WalkScope
    {
        Ref<FiberRunner> runner;
        // Declared after `runner`, which its initialiser uses. Restoring the old value keeps a
        // nested walk from ending the outer one's mark.
        bool wasWalking = std::exchange(runner->isWalking, true);
        ~WalkScope() { runner->isWalking = wasWalking; }
    };

    const WalkScope scope{this};
    for (const Ref<Fiber> fiber : fibers)
        visit(*fiber);
}

} // namespace fizzmere

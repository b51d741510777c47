#include "runtime/tools/ThreadEnumerator.h"

#include "engine/workers/Workers.h"

namespace fizzmere::runtime {

Routine ThreadEnumerator::Run(std::function<void()> code)
{
    // Polled here rather than yielded, which would always cost a frame.
    const Ref<WorkerTask> task = Workers::Run(std::move(code));
    while (!task->IsDone())
        co_yield NextFrame;
    task->RethrowFailure();
}

} // namespace fizzmere::runtime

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

Routine ThreadEnumeratorMainThread::Run(std::function<void()> code)
{
    code();
    co_return;
}

Ref<IThreadEnumerator> ThreadEnumeratorFactory::CreateThreadEnumerator()
{
    return New<ThreadEnumerator>();
}

} // namespace fizzmere::runtime

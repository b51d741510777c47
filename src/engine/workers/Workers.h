#pragma once

#include "core/object/Ref.h"
#include "engine/workers/BackgroundOperation.h"

#include <exception>
#include <functional>

namespace fizzmere {

/// One piece of work on a worker thread. Dropping the task does not stop the work.
class WorkerTask : public BackgroundOperation
{
public:
    explicit WorkerTask(std::function<void()> work) : work(std::move(work)) {}

    /// Throws the very error that ended the work, if one did.
    void RethrowFailure() const;

private:
    friend class WorkerPool;
    void Run();

    /// Kept to the end of the task, so that what it captured is released on the main thread.
    std::function<void()> work;
    std::exception_ptr failure;
};

/// The process's few worker threads, started as they are needed, or all at once. Main thread only.
namespace Workers {

/// The work must touch no scene object, and nothing that the main thread uses before the task is done.
Ref<WorkerTask> Run(std::function<void()> work);

/// Starts every worker now, so that later work starts none. Starting a thread waits while another thread of the
/// process loads a library, as the window's thread does while the graphics driver loads.
void Start();

/// Finishes all queued work and ends the threads. The engine calls this when it shuts down.
void Join();

} // namespace Workers

} // namespace fizzmere

// The picture workers' threads and their queue.
#include "engine/render/PictureWorkers.h"

#include "platform/host/Heap.h"

#include <algorithm>

namespace fizzmere::graphics_device {

PictureWorkers& PictureWorkers::Shared()
{
    static PictureWorkers workers;
    return workers;
}

std::size_t PictureWorkers::WorkOf(const Texture& picture)
{
    return static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
}

PictureWorkers::~PictureWorkers()
{
    // All are asked to stop before any is joined; the joins come when `threads`, declared last, is
    // destroyed first, while the mutex and queue still exist.
    for (std::jthread& thread : threads)
        thread.request_stop();
    waiting.notify_all();
}

void PictureWorkers::Start()
{
    const std::scoped_lock lock(mutex);
    StartThreads();
}

// The caller holds the mutex.
void PictureWorkers::StartThreads()
{
    if (threads.empty())
        for (int thread = 0; thread < Threads; ++thread)
            threads.emplace_back([this](const std::stop_token& stop) { Work(stop); });
}

void PictureWorkers::Work(const std::stop_token& stop)
{
    for (;;)
    {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex);
            // After a stop request this still returns true while jobs are queued, so the queue is
            // emptied before the threads end.
            if (!waiting.wait(lock, stop, [this] { return !jobs.empty(); }))
                return;
            job = std::move(jobs.front().run);
            jobs.pop_front();
        }
        // Run unlocked, so that other threads can queue and take jobs meanwhile.
        job();
    }
}

void ReturnFreedPagesSoon()
{
    // Work 0 goes behind every job already queued; dropping the future does not wait.
    PictureWorkers::Shared().Run<void>(0, [] { platform::ReturnFreedPages(); });
}

} // namespace fizzmere::graphics_device

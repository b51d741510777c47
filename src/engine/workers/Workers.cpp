#include "engine/workers/Workers.h"

#include "core/json/JsonText.h"

#include <deque>
#include <thread>

namespace fizzmere {

class WorkerPool
{
public:
    static WorkerPool& Instance()
    {
        static WorkerPool pool;
        return pool;
    }

    ~WorkerPool() { Join(); }

    void Add(Ref<WorkerTask> task)
    {
        // Destroyed after the lock is released, because captures may do anything as they go.
        std::vector<Ref<WorkerTask>> released;

        const std::lock_guard lock(mutex);
        released.swap(finished);
        queue.push_back(std::move(task));
        if (queue.size() > idleThreads && threads.size() < maxThreads)
            threads.emplace_back([this] { Serve(); });
        changed.notify_one();
    }

    void Start()
    {
        const std::lock_guard lock(mutex);
        while (threads.size() < maxThreads)
            threads.emplace_back([this] {
                // A thread's first parse registers the end of the reader's stacks with the loader, which then waits
                // as starting a thread does; the workers' first tasks parse what the backend answered.
                ParseJson("{}");
                Serve();
            });
    }

    void Join()
    {
        {
            const std::lock_guard lock(mutex);
            isStopping = true;
            changed.notify_all();
        }
        for (std::thread& thread : threads)
            thread.join();
        threads.clear();
        isStopping = false;
        std::exchange(finished, {});
    }

private:
    static constexpr std::size_t maxThreads = 4;

    void Serve()
    {
        std::unique_lock lock(mutex);
        while (true)
        {
            ++idleThreads;
            changed.wait(lock, [this] { return isStopping || !queue.empty(); });
            --idleThreads;
            if (queue.empty())
                return;

            Ref<WorkerTask> task = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            task->Run();
            lock.lock();
            finished.push_back(std::move(task));
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Ref<WorkerTask>> queue;

    /// A worker never drops a task itself: it might be the last owner of objects that belong to the main thread.
    std::vector<Ref<WorkerTask>> finished;
    std::vector<std::thread> threads;
    std::size_t idleThreads = 0;
    bool isStopping = false;
};

void WorkerTask::RethrowFailure() const
{
    if (HasFinished() && failure)
        std::rethrow_exception(failure);
}

void WorkerTask::Run()
{
    try
    {
        work();
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    Finish();
}

Ref<WorkerTask> Workers::Run(std::function<void()> work)
{
    auto task = New<WorkerTask>(std::move(work));
    WorkerPool::Instance().Add(task);
    return task;
}

void Workers::Start()
{
    WorkerPool::Instance().Start();
}

void Workers::Join()
{
    WorkerPool::Instance().Join();
}

} // namespace fizzmere

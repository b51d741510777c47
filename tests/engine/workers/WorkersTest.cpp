/*
 * Checks a process-wide pool of worker threads by what tasks and the system itself can observe.
 * Run hands back a task that can be waited on, polled or asked for its failure, while Join drains
 * the pool and ends its threads. The pool is shared by these cases, so the one that counts threads
 * joins first to get a clean baseline. Latches stand in for timing: a pool that ran tasks one by
 * one would hang instead of passing.
 */
#include "engine/workers/Workers.h"

#include "core/Error.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <latch>
#include <thread>

namespace fizzmere {
namespace {

using namespace std::chrono_literals;

TEST(Workers, RunSideBySideAndHandBackErrors)
{
    std::latch bothRunning(2);
    const auto sound = Workers::Run([&] { bothRunning.arrive_and_wait(); });
    const auto failing = Workers::Run([&] {
        bothRunning.arrive_and_wait();
        throw Error("spilt milk");
    });
    sound->Wait();
    failing->Wait();
    EXPECT_NO_THROW(sound->RethrowFailure());
    EXPECT_THAT([&] { failing->RethrowFailure(); }, testing::ThrowsMessage<Error>("spilt milk"));
}

TEST(Workers, JoiningFinishesDroppedTasksAndReleasesTheirCapturesOnTheMainThread)
{
    std::atomic<int> runs = 0;
    std::vector<std::thread::id> releasers;
    for (int i = 0; i < 20; ++i)
    {
        // A shared_ptr made with a deleter calls it even for a null pointer, so it logs the thread
        // that drops the last reference. The vector has no lock and relies on those releases
        // staying on one thread.
        std::shared_ptr<void> capture(nullptr, [&](void*) { releasers.push_back(std::this_thread::get_id()); });
        Workers::Run([&runs, capture = std::move(capture)] { ++runs; });
    }
    Workers::Join();
    EXPECT_EQ(runs, 20);
    EXPECT_EQ(releasers, std::vector(20, std::this_thread::get_id()));
}

TEST(Workers, StartedAtOnceTheyTakeLaterWorkWithoutStartingMoreAndJoiningEndsThem)
{
    const auto threadsOfTheProcess = [] {
        return std::ranges::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                     std::filesystem::directory_iterator());
    };
    Workers::Join();
    const auto before = threadsOfTheProcess();
    Workers::Start();
    const auto started = threadsOfTheProcess();
    // At least two workers are needed, or two tasks could not meet at a latch.
    EXPECT_GT(started, before + 1);
    Workers::Start();
    EXPECT_EQ(threadsOfTheProcess(), started);

    // Side by side, as many tasks as there are workers, and more behind them.
    const auto workers = static_cast<std::ptrdiff_t>(started - before);
    std::latch allRunning(workers);
    std::vector<Ref<WorkerTask>> tasks;
    // With 4 workers, tasks 0 to 3 hold all of them until the latch opens, and 4 to 7 skip it:
    // arriving more often than its count is undefined.
    for (std::ptrdiff_t task = 0; task < 2 * workers; ++task)
        tasks.push_back(Workers::Run([&, task] {
            if (task < workers)
                allRunning.arrive_and_wait();
        }));
    for (const auto& task : tasks)
        task->Wait();
    EXPECT_EQ(threadsOfTheProcess(), started);

    Workers::Join();
    EXPECT_EQ(threadsOfTheProcess(), before);
}

TEST(Workers, InLockstepQuickAndSlowWorkTakeTheSamePolls)
{
    BackgroundOperation::SetLockstep(30s);
    const auto quick = Workers::Run([] {});
    std::this_thread::sleep_for(20ms);
    const auto slow = Workers::Run([] { std::this_thread::sleep_for(50ms); });
    for (const auto& task : {quick, slow})
    {
        // The quick task has long ended and the slow one still sleeps, yet both answer false once;
        // the slow one's second poll has to wait for its work.
        EXPECT_FALSE(task->IsDone());
        EXPECT_TRUE(task->IsDone());
    }
}

} // namespace
} // namespace fizzmere

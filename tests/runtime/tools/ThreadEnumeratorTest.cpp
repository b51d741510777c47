#include "runtime/tools/ThreadEnumerator.h"

#include "core/Error.h"
#include "engine/workers/Workers.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "foundation/fibers/Fiber.h"

#include <gmock/gmock.h>

#include <future>
#include <thread>

namespace fizzmere::runtime {
namespace {

Ref<Fiber> StartWork(std::function<void()> work)
{
    return New<Fiber>(New<ThreadEnumerator>()->Run(std::move(work)), FiberBucket::Manual);
}

TEST(ThreadEnumerator, BringsResultsAndErrorsBackFromTheWorker)
{
    const auto worker = New<EnumeratorResult<std::thread::id>>(std::this_thread::get_id());
    StartWork([worker] { worker->value = std::this_thread::get_id(); })->StepUntilTerminated();
    EXPECT_NE(worker->value, std::this_thread::get_id());

    EXPECT_THAT([] { StartWork([] { throw Error("broken"); })->StepUntilTerminated(); },
                testing::ThrowsMessage<Error>("broken"));
}

TEST(ThreadEnumerator, TheWorkOutlivesATerminatedFiber)
{
    std::promise<void> gate;
    const auto result = New<EnumeratorResult<std::string>>();
    const auto fiber = StartWork([result, opened = gate.get_future().share(), text = std::string(64, 'x')] {
        opened.wait();
        result->value = text;
        throw Error("dropped");
    });
    EXPECT_TRUE(fiber->Step());
    fiber->Terminate();

    gate.set_value();
    Workers::Join();
    EXPECT_EQ(result->value.size(), 64u);
}

} // namespace
} // namespace fizzmere::runtime

/*
 * Checks how flows queue up, using a flow that waits until the test lets it end. Starting runs a
 * flow up to its first wait at once, and later steps advance it. The tests hold their own
 * references, so they can still inspect a flow after it has left the queue.
 */
#include "level/flows/Flow.h"

#include "core/Error.h"
#include "engine/EngineLog.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::level {
namespace {

class WaitingFlow : public Flow
{
public:
    bool hasStarted = false;
    bool mayEnd = false;
    bool fails = false;

private:
    Routine Logic() override
    {
        hasStarted = true;
        // The flag is read once per step, so setting it ends nothing until the next step.
        while (!mayEnd)
            co_yield NextFrame;
        if (fails)
            throw Error("The flow failed");
    }
};

class FlowTest : public EngineTest
{
protected:
    Ref<WaitingFlow> first = New<WaitingFlow>();
    Ref<WaitingFlow> second = New<WaitingFlow>();
};

TEST_F(FlowTest, StartIsDroppedWhileAFlowRunsButEnqueueFollowsAtOnce)
{
    const auto dropped = New<WaitingFlow>();
    Flow::Start(first);
    EXPECT_TRUE(first->hasStarted);
    Flow::Start(dropped);
    Flow::Enqueue(second);
    EXPECT_EQ(Flow::Current(), first);

    first->mayEnd = true;
    // One step both ends the first flow and makes the queued one current, with no idle frame
    // between them.
    Flow::Step();
    EXPECT_EQ(Flow::Current(), second);

    second->mayEnd = true;
    Flow::Step();
    EXPECT_FALSE(Flow::Current());
    EXPECT_FALSE(dropped->hasStarted);
}

TEST_F(FlowTest, ATerminatedOrFailedFlowLeavesTheQueue)
{
    Flow::Start(first);
    Flow::TerminateQueue();
    EXPECT_FALSE(Flow::Current());

    Flow::Start(second);
    // Both flags are needed, as the failure lies behind the waiting loop.
    second->mayEnd = second->fails = true;
    Step();
    EXPECT_EQ(EngineLog::TakeEscapedErrors().size(), 1u);

    const auto third = New<WaitingFlow>();
    // Start drops a flow while another runs, so this one becoming current proves that the failed
    // flow is gone.
    Flow::Start(third);
    EXPECT_EQ(Flow::Current(), third);
}

} // namespace
} // namespace fizzmere::level

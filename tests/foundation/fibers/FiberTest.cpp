/*
 * Drives coroutines through fibers, runners, the pool and the controller, and checks in which
 * order and in which frame their steps and handlers run. The small routines at the top write names
 * to a shared trace, which the tests compare as a list. An ordinary fiber takes its first step as
 * soon as it gets a routine, while one in the Manual bucket waits for an explicit Step; many
 * expected traces depend on this. Other tests measure costs in frames, count allocations or watch
 * object lifetimes.
 */
#include "foundation/fibers/Fiber.h"

#include "engine/AsyncOperation.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"
#include "foundation/fibers/FiberRunner.h"
#include "tests/support/Allocations.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

namespace fizzmere {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

using FiberTest = EngineTest;

// Shared by the routines and handlers below. Take it with TakeTrace when a test compares more than
// once, or earlier notes turn up in the next comparison.
std::vector<std::string> trace;

std::vector<std::string> TakeTrace()
{
    return std::exchange(trace, {});
}

std::function<void()> Note(std::string text)
{
    return [text] { trace.push_back(text); };
}

/// Notes its name in each of its steps but the last.
Routine Ticks(std::string name, int frames = 1000)
{
    for (int i = 0; i < frames; ++i)
    {
        trace.push_back(name);
        co_yield NextFrame;
    }
}

// The handlers are yielded before the body, so they are in place when the body is pushed and
// "leave" fires. A null body keeps the routine waiting on top of the stack.
Routine Watched(std::string name, Routine body)
{
    co_yield Fiber::OnExit{Note(name + " exit")};
    co_yield Fiber::OnTerminate{Note(name + " terminate")};
    co_yield Fiber::OnEnter{Note(name + " enter")};
    co_yield Fiber::OnLeave{Note(name + " leave")};
    co_yield body;
}

template <class Value>
Routine Yield(Value value)
{
    co_yield value;
}

// The action runs when the routine is stepped, not when Call is evaluated, so a throwing or
// terminating action takes effect inside the fiber.
Routine Call(std::function<void()> action)
{
    action();
    co_return;
}

// The first step is used up when the fiber is created, so the value is yielded during a later
// pass, where the tests want it.
template <class Value>
Routine InSecondStep(Value value)
{
    co_yield NextFrame;
    co_yield value;
}

struct Runnable : IFiberRunnable
{
    Routine Run() override { return Call(Note("run")); }
    void OnExit() override { trace.push_back("runnable exit"); }
};

struct FinishedOperation : AsyncOperation
{
    bool IsDone() const override { return true; }
};

TEST_F(FiberTest, TerminationUnwindsFromTheTop)
{
    const auto fiber = New<Fiber>(Watched("bottom", Watched("middle", Watched("top", nullptr))));
    // Top never leaves, since it has no nested routine. Only the two routines below it were left
    // for a child.
    EXPECT_THAT(TakeTrace(), ElementsAre("bottom leave", "middle leave"));
    EXPECT_EQ(fiber->Count(), 3);

    fiber->Start(Ticks("next"));
    // Start first unwinds the old stack. Each routine runs exit before terminate, and its parent
    // is entered again before it is ended in turn. Only then does the new routine take its first
    // step.
    EXPECT_THAT(trace, ElementsAre("top exit", "top terminate", "middle enter", "middle exit", "middle terminate",
                                   "bottom enter", "bottom exit", "bottom terminate", "next"));
}

TEST_F(FiberTest, GotoReplacesTheYielderWithinTheStep)
{
    const auto fiber = New<Fiber>(Watched("parent", Yield(Fiber::Goto{Yield(Fiber::DetectFiber{Note("target")})})));
    EXPECT_TRUE(fiber->IsTerminated());
    // The yielder is popped before the target is pushed, so the parent is entered twice but left
    // only once. It ends by itself, hence no "parent terminate".
    EXPECT_THAT(trace, ElementsAre("parent leave", "parent enter", "target", "parent enter", "parent exit"));
}

TEST_F(FiberTest, EachKindOfYieldHasItsCostInFrames)
{
    using namespace FiberHelper;
    // At 0.125 s a frame, 0.5 s costs 4 frames. A delay of 0.25 s plus one tick costs 2 + 1 = 3.
    // Serial costs add up, 0 + 1 + 3 = 4, while parallel takes the longest child plus one, 3 + 1 =
    // 4, and so 1 with no children.
    const std::pair<Routine, int> costs[] = {
        {Yield(Yield(Call([] {}))), 0},
        {Yield(NextFrame), 1},
        {Yield(std::string("no marker")), 1},
        {Yield(New<Runnable>()), 1},
        {Yield(New<FinishedOperation>()), 1},
        {Yield(Fiber::Wait{0}), 0},
        {Yield(Fiber::Wait{0.5f}), 4},
        {Wait(0), 0},
        {Wait(0.5f), 4},
        {WaitForRealtime(0.5f), 4},
        {WaitForFrames(3), 3},
        {RunDelayed(0.25f, Ticks("", 1)), 3},
        {RunParallel(), 1},
        {RunParallel(Ticks("", 1), Ticks("", 3)), 4},
        {RunSerial(), 0},
        {RunSerial(Call([] {}), Ticks("", 1), Ticks("", 3)), 4},
    };
    Step(1, 0.125f);
    for (const auto& [routine, frames] : costs)
        EXPECT_EQ(RunToEnd(routine, 0.125f), frames) << routine.ToString();
}

TEST_F(FiberTest, OnlyTheWaitMarkerCountsTheFrameThatYieldsIt)
{
    Step(1, 0.25f);
    // The long 0.25 s frame that yields the marker counts towards the wait, so it ends after 3
    // frames where the table above has 4. FiberHelper::Wait ignores that frame and still takes 4.
    EXPECT_EQ(RunToEnd(Yield(Fiber::Wait{0.5f}), 0.125f), 3);
    // The run before left the frame time at 0.125 s, so the long frame has to be set up again.
    Step(1, 0.25f);
    EXPECT_EQ(RunToEnd(FiberHelper::Wait(0.5f), 0.125f), 4);
}

TEST_F(FiberTest, ARunnableStartsInTheNextStepAndIsToldOfItsExit)
{
    const auto fiber = New<Fiber>();
    fiber->Start(New<Runnable>());
    EXPECT_THAT(trace, IsEmpty());
    FiberCtrl::ForceUpdate();
    EXPECT_THAT(trace, ElementsAre("run", "runnable exit"));
}

// Its routine touches the object and a heap-allocated local after the action has run. If the fiber
// freed either while the action terminates or restarts it, these reads would hit dead memory.
struct Owner : Object
{
    Routine Work(std::function<void()> action, bool endsAfterAction)
    {
        const std::string local = "a local that lives on the heap";
        // Both substr calls cut from this text: (1, 6) gives " local" for the handler and (2, 5)
        // gives "local" for the body.
        co_yield Fiber::OnExit{[this, local] { trace.push_back(name + local.substr(1, 6)); }};
        co_yield NextFrame;
        action();
        trace.push_back(local.substr(2, 5));
        if (!endsAfterAction)
            co_yield Call(Note("nested"));
    }

    std::string name = "exit with";
};

TEST_F(FiberTest, AnExitHandlerSeesItsObjectAfterANormalEnd)
{
    // Nothing but the routine keeps the Owner alive. The handler can still read its name, and the
    // live count then drops by exactly one.
    const auto fiber = New<Fiber>(New<Owner>()->Work([] {}, true), FiberBucket::Manual);
    const auto liveWithOwner = Object::LiveCount();
    fiber->StepUntilTerminated();
    EXPECT_THAT(trace, ElementsAre("local", "exit with local"));
    EXPECT_EQ(Object::LiveCount(), liveWithOwner - 1);
}

TEST_F(FiberTest, ARoutineMayTerminateRestartOrDropItsOwnFiber)
{
    for (const bool ends : {false, true})
    {
        Ref<Fiber> fiber = New<Fiber>(FiberBucket::Manual);
        // The variable is emptied before Terminate runs, so the test no longer holds the fiber
        // while its routine is still in the middle of a step.
        const auto terminateAndDrop = [&] { std::exchange(fiber, nullptr)->Terminate(); };
        fiber->Start(New<Owner>()->Work(terminateAndDrop, ends));
        fiber->StepUntilTerminated();
        // The exit handler runs inside Terminate, then the routine finishes its step. What it
        // yields afterwards is ignored, so "nested" does not appear.
        EXPECT_THAT(TakeTrace(), ElementsAre("exit with local", "local"));

        // The lambda reads fiber by reference, which works because the action waits for the second
        // step, when the assignment is complete.
        fiber = New<Fiber>(New<Owner>()->Work([&] { fiber->Start(Ticks("new")); }, ends));
        FiberCtrl::ForceUpdate();
        FiberCtrl::ForceUpdate();
        EXPECT_THAT(TakeTrace(), ElementsAre("exit with local", "new", "local", "new"));
        fiber->Terminate();
    }
}

TEST_F(FiberTest, ARoutineMayPushOntoItsOwnFiberOrForceAPass)
{
    const auto fiber = New<Fiber>();
    const auto interrupt = [&] {
        FiberCtrl::ForceUpdate();
        fiber->Push(Call(Note("pushed")));
    };
    fiber->Start(New<Owner>()->Work(interrupt, false));
    FiberCtrl::ForceUpdate();
    FiberCtrl::ForceUpdate();
    // The pass forced from within does not step this fiber again. The pushed routine runs before
    // the one that the interrupted step goes on to yield.
    EXPECT_THAT(trace, ElementsAre("local", "pushed", "nested", "exit with local"));
}

TEST_F(FiberTest, ShuttingDownFreesAnObjectThatRunsItsOwnRoutine)
{
    Weak<Owner> owner;
    {
        const auto fiber = New<Fiber>();
        const auto strong = New<Owner>();
        // The lambda holds the fiber, which holds the routine, which holds the lambda and the
        // Owner. This ring keeps itself alive until Shutdown breaks it, without running the exit
        // handler.
        fiber->Start(strong->Work([fiber] {}, false));
        owner = strong;
    }
    Engine::Shutdown();
    EXPECT_FALSE(owner);
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(FiberTest, WaitingFibersAllocateNothing)
{
    const auto fiber = New<Fiber>(Watched("waiting", Yield(Fiber::Wait{100})));
    FiberCtrl::Pool().Run(FiberHelper::RunParallel(FiberHelper::Wait(100), FiberHelper::WaitForFrames(100)));
    // Lets the waits settle first, so that allocations made at the start are not counted.
    Step(2);
    EXPECT_EQ(CountAllocations([] { Step(10); }).value_or(0), 0);
}

// Counts handler calls as a number, since notes in the trace would allocate and spoil the
// measurement.
int handled = 0;

Routine CountsItsHandlers(Routine body)
{
    co_yield Fiber::OnExit{[] { ++handled; }};
    co_yield Fiber::OnEnter{[] { ++handled; }};
    co_yield Fiber::OnLeave{[] { ++handled; }};
    co_yield body;
}

TEST_F(FiberTest, AStartAgainOfARoutineWithHandlersAndNestedRoutinesAllocatesNothing)
{
    const auto fiber = New<Fiber>();
    const auto startAndFinish = [&] {
        fiber->Start(CountsItsHandlers(CountsItsHandlers(Yield(Fiber::Wait{0.05f}))));
        Step(5);
    };
    // The first round may allocate. The second has to manage with what the first left behind.
    startAndFinish();
    // Two nested routines with three handlers each, and each handler fires once: 2 x 3 = 6.
    EXPECT_EQ(std::exchange(handled, 0), 6);
    EXPECT_EQ(CountAllocations(startAndFinish).value_or(0), 0);
    EXPECT_TRUE(fiber->IsTerminated());
    EXPECT_EQ(std::exchange(handled, 0), 6);
}

TEST_F(FiberTest, AFailureTerminatesItsFiberAndEndsThePass)
{
    FiberCtrl::Pool().Run(Ticks("pool"));
    const auto first = New<Fiber>(Ticks("first"));
    const auto second = New<Fiber>(Watched("second", InSecondStep(Call([] { throw Error("broken"); }))));
    const auto third = New<Fiber>(Ticks("third"));
    TakeTrace();

    EXPECT_THAT(FiberCtrl::ForceUpdate,
                ThrowsMessage<FiberUnhandledException>(AllOf(HasSubstr("broken"), HasSubstr("---FIBER INFO---"),
                                                             HasSubstr("Watched"), HasSubstr("onExit = "))));
    // The failure ends the pass, so neither "third" nor "pool" is stepped. The next frame steps
    // them as usual, without the terminated fiber.
    EXPECT_THAT(TakeTrace(), ElementsAre("first", "second enter", "second exit", "second terminate"));

    Step();
    EXPECT_THAT(trace, ElementsAre("first", "third", "pool"));
}

TEST_F(FiberTest, AFiberStartedDuringThePassIsSteppedAgainInIt)
{
    const auto late = New<Fiber>();
    const auto starter = New<Fiber>(InSecondStep(Call([&] { late->Start(Ticks("late")); })));
    FiberCtrl::ForceUpdate();
    // One note comes from Start itself and one from the pass still under way, even though this
    // fiber was created before its starter.
    EXPECT_THAT(trace, ElementsAre("late", "late"));
}

TEST_F(FiberTest, AReleasedFiberThatThePoolReusesIsSteppedOnceAFrame)
{
    Ref<Fiber> fiber = FiberCtrl::Pool().AllocateFiber(Watched("old", nullptr));
    // Keeps a second reference, because ReleaseFiber clears the one it is given.
    const Ref<Fiber> reused = fiber;
    FiberCtrl::Pool().ReleaseFiber(fiber);
    EXPECT_FALSE(fiber);

    FiberCtrl::Pool().Run(Ticks("new"));
    EXPECT_FALSE(reused->IsTerminated());
    FiberCtrl::ForceUpdate();
    FiberCtrl::TerminateAll();
    FiberCtrl::ForceUpdate();
    // "new" is noted once by Run and once by the first pass. A leftover entry from the fiber's
    // earlier use would step it twice, and the pass after TerminateAll adds nothing.
    EXPECT_THAT(trace, ElementsAre("old exit", "old terminate", "new", "new"));
}

TEST_F(FiberTest, ARoutineThatEndsAtOnceLeavesTheOneItStartedRunning)
{
    FiberCtrl::Pool().Run(Call([] { FiberCtrl::Pool().Run(Ticks("inner")); }), true);
    FiberCtrl::ForceUpdate();
    EXPECT_THAT(trace, ElementsAre("inner"));
}

TEST_F(FiberTest, ARunStartedDuringAStepSkipsNoFiber)
{
    const auto runner = New<FiberRunner>(FiberBucket::Manual);
    EXPECT_TRUE(runner->IsDone());
    runner->Run(Call([] {}));
    runner->Run(Call([&] { runner->Run(Ticks("added")); }));
    runner->Run(Watched("last", Ticks("last")));
    runner->Step();
    EXPECT_FALSE(runner->IsDone());

    runner->Terminate();
    EXPECT_TRUE(runner->IsDone());
    // "last" comes before "added", so the newest run is stepped first. The run added meanwhile
    // must not make the runner pass over one that is waiting.
    EXPECT_THAT(trace, ElementsAre("last leave", "last", "added", "last enter", "last exit", "last terminate"));
}

TEST_F(FiberTest, LeavingACompositionTerminatesItsChildren)
{
    New<Fiber>(FiberHelper::RunSerial(Call(Note("first")), Watched("second", nullptr), Ticks("third")))->Terminate();
    EXPECT_THAT(TakeTrace(), ElementsAre("first", "second exit", "second terminate"));

    int stepsLeft = 1;
    // The condition holds once and then fails, which gives one frame, after which the waiting
    // child is terminated.
    EXPECT_EQ(RunToEnd(FiberHelper::RunWhile(Watched("child", nullptr), [&] { return stepsLeft-- > 0; })), 1);
    EXPECT_THAT(TakeTrace(), ElementsAre("child exit", "child terminate"));

    const auto parent = New<Fiber>();
    // The first child ends its own composition, so the sibling must not take even its first step.
    parent->Start(FiberHelper::RunParallel(Call([&] { parent->Terminate(); }), Ticks("sibling")));
    EXPECT_TRUE(parent->IsTerminated());
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(FiberTest, ACompositionThatWasLeftStepsNoneOfTheFibersThatAnotherTookOver)
{
    // The first child leaves the composition, whose other children go to the next composition, stepped at once.
    const auto parent = New<Fiber>(FiberBucket::Manual);
    const auto other = New<Fiber>(FiberBucket::Manual);
    // Ends the composition that is being stepped, then starts and steps another before returning
    // to it. Both fibers are Manual, so the explicit Step is what makes the new children run.
    const auto takeOver = [&](Routine next) {
        return Call([&, next] {
            parent->Terminate();
            other->Start(next);
            other->Step();
        });
    };
    parent->Start(FiberHelper::RunParallel(takeOver(FiberHelper::RunParallel(Ticks("a"), Ticks("b"))), Ticks("x")));
    parent->Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("a", "b"));
    other->Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("a", "b"));

    // Here the new composition has more children than the old one had left. "y" and "z" must stay
    // silent, and each new child must be stepped once per Step.
    parent->Start(FiberHelper::RunSerial(takeOver(FiberHelper::RunParallel(Ticks("c"), Ticks("d"), Ticks("e"))),
                                         Ticks("y"), Ticks("z")));
    parent->Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("c", "d", "e"));
    other->Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("c", "d", "e"));
}

TEST_F(FiberTest, AFiberOfAnEarlierControllerIsSteppedByTheNextOne)
{
    const auto fiber = New<Fiber>(Ticks("first"));
    Engine::Shutdown();
    fiber->Start(Ticks("second"));
    FiberCtrl::ForceUpdate();
    // Start after the shutdown notes "second" at once, and the pass of the new controller notes it
    // again.
    EXPECT_THAT(trace, ElementsAre("first", "second", "second"));
}

} // namespace
} // namespace fizzmere

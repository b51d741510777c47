#include "level/flows/Flow.h"

#include "foundation/fibers/Fiber.h"

#include <deque>

namespace fizzmere::level {

namespace {

struct FlowQueue
{
    /// The running flow stays at the front until it has ended.
    std::deque<Ref<Flow>> flows;
    Ref<Flow> current;
    Ref<Fiber> fiber = New<Fiber>();
};

FlowQueue& Queue()
{
    static auto& queue = *new FlowQueue;
    return queue;
}

} // namespace

void Flow::Start(Ref<Flow> flow)
{
    if (Queue().flows.empty())
    {
        TerminateQueue();
        Queue().flows.push_back(std::move(flow));
    }
    EnsureLoop();
}

void Flow::Enqueue(Ref<Flow> flow)
{
    Queue().flows.push_back(std::move(flow));
    EnsureLoop();
}

void Flow::TerminateQueue()
{
    Queue().fiber->Terminate();
}

bool Flow::Step()
{
    return Queue().fiber->Step();
}

Ref<Flow> Flow::Current()
{
    return Queue().current;
}

void Flow::EnsureLoop()
{
    if (Queue().fiber->IsTerminated())
        Queue().fiber->Start(ProcessQueue());
}

Routine Flow::ProcessQueue()
{
    while (true)
    {
        if (Queue().flows.empty())
            co_yield NextFrame;
        else
            co_yield RunHead();
    }
}

Routine Flow::RunHead()
{
    // A flow that fails or is terminated must leave the queue too, or no other could ever start.
    co_yield Fiber::OnExit{[] {
        Queue().current = nullptr;
        Queue().flows.pop_front();
    }};
    Queue().current = Queue().flows.front();
    co_yield Queue().current->Logic();
}

} // namespace fizzmere::level

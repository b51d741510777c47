#include "level/flows/Flow.h"

#include "foundation/fibers/Fiber.h"

#include <deque>

namespace fizzmere::level {

namespace {

struct FlowQueue
{
    /// The running flow stays at the front until it has ended.
    std::deque<Ref<Flow>> queue;
    Ref<Flow> current;
    Ref<Fiber> queueFiber = New<Fiber>();
};

FlowQueue& Queue()
{
    static auto& queue = *new FlowQueue;
    return queue;
}

} // namespace

void Flow::Start(Ref<Flow> flow)
{
    if (Queue().queue.empty())
    {
        TerminateQueue();
        Queue().queue.push_back(std::move(flow));
    }
    EnsureLoop();
}

void Flow::Enqueue(Ref<Flow> flow)
{
    Queue().queue.push_back(std::move(flow));
    EnsureLoop();
}

void Flow::TerminateQueue()
{
    Queue().queueFiber->Terminate();
}

bool Flow::Step()
{
    return Queue().queueFiber->Step();
}

Ref<Flow> Flow::Current()
{
    return Queue().current;
}

void Flow::EnsureLoop()
{
    if (Queue().queueFiber->IsTerminated())
        Queue().queueFiber->Start(ProcessQueue());
}

Routine Flow::ProcessQueue()
{
    while (true)
    {
        if (Queue().queue.empty())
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
        Queue().queue.pop_front();
    }};
    Queue().current = Queue().queue.front();
    co_yield Queue().current->Logic();
}

} // namespace fizzmere::level

#pragma once

#include "engine/scene/Component.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace fizzmere::ads::mediation {

/// A queue of calls that any thread may add to, for the main thread to make.
class MainThreadQueue
{
public:
    void Push(std::function<void()> action);
    /// Empty when there is none.
    std::function<void()> Pop();

private:
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};

/// Makes the calls that other threads queue, once a frame in the update, in the order queued. A call that throws ends
/// the pass; the rest wait for the next frame.
class EngineMainThreadDispatcher final : public Component
{
public:
    /// Creates the object "EngineMainThreadDispatcher" on first use, and again once it has been destroyed.
    static Weak<EngineMainThreadDispatcher> Instance();

    /// From any thread.
    void QueueOnMainThread(std::function<void()> action) { actions->Push(std::move(action)); }

    template <class Arg>
    void QueueOnMainThread(std::function<void(Arg)> action, Arg arg)
    {
        QueueOnMainThread([action = std::move(action), arg = std::move(arg)] { action(arg); });
    }

    template <class First, class Second>
    void QueueOnMainThread(std::function<void(First, Second)> action, First first, Second second)
    {
        QueueOnMainThread([action = std::move(action), first = std::move(first), second = std::move(second)] {
            action(first, second);
        });
    }

    /// What bridges keep, so that they need not hold the component on another thread.
    const std::shared_ptr<MainThreadQueue>& Queue() const { return actions; }

private:
    void Update() override;

    std::shared_ptr<MainThreadQueue> actions = std::make_shared<MainThreadQueue>();
};

} // namespace fizzmere::ads::mediation

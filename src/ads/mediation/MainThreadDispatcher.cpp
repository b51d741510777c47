/*
 * Carries calls to the main thread: Push appends to a locked queue, and the component's Update
 * pops from the front and runs each call.
 */
#include "ads/mediation/MainThreadDispatcher.h"

#include "engine/scene/SceneObject.h"

namespace fizzmere::ads::mediation {
namespace {

Weak<EngineMainThreadDispatcher> instance;

} // namespace

void MainThreadQueue::Push(std::function<void()> action)
{
    const std::scoped_lock lock(mutex);
    actions.push_back(std::move(action));
}

std::function<void()> MainThreadQueue::Pop()
{
    const std::scoped_lock lock(mutex);
    if (actions.empty())
        return {};
    std::function<void()> action = std::move(actions.front());
    actions.pop_front();
    return action;
}

Weak<EngineMainThreadDispatcher> EngineMainThreadDispatcher::Instance()
{
    if (!instance)
        instance = SceneObject::Create("EngineMainThreadDispatcher")->AddComponent<EngineMainThreadDispatcher>();
    return instance;
}

void EngineMainThreadDispatcher::Update()
{
    // Pop has released the lock before the action runs, so an action may queue another without
    // deadlock, and that one still runs in this pass.
    while (const std::function<void()> action = actions->Pop())
        action();
}

} // namespace fizzmere::ads::mediation

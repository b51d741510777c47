/*
 * Records UI actions with the view stack and the frame of their moment, tells listeners, and keeps
 * the latest in a queue of limited length.
 */
#include "ui/views/GannetUIDebugData.h"

#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "engine/time/Time.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::ui {

namespace {

std::deque<GannetUIDebugData::Action> actionQueue;
std::optional<int> maxQueueSize;

} // namespace

void GannetUIDebugData::Init(int queueSize)
{
    maxQueueSize = queueSize;
    actionQueue.clear();
}

void GannetUIDebugData::LogAction(std::string actionName)
{
    const Weak<UIViewManager>& views = UIViewManager::Instance();
    Action action{std::move(actionName), views ? views->GetViewNameStack() : std::vector<std::string>(),
                  Time::FrameCount()};
    ActionLogged.Raise(action);

    actionQueue.push_back(std::move(action));
    // Before Init the limit is 0, so an entry goes out again at once. One removal is enough, as
    // each call adds one.
    if (std::ssize(actionQueue) > maxQueueSize.value_or(0))
        actionQueue.pop_front();
}

} // namespace fizzmere::ui

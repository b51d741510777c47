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

Ref<JsonMap> GannetUIDebugData::Action::ToHashtable() const
{
    return JsonMap::Of({{"action", action}, {"frame", frame}, {"stack", JsonList::From(viewStack)}});
}

std::string GannetUIDebugData::Action::ToString() const
{
    return WriteJson(ToHashtable(), true, 3);
}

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
    if (std::ssize(actionQueue) > maxQueueSize.value_or(0))
        actionQueue.pop_front();
}

Ref<JsonMap> GannetUIDebugData::DebugData()
{
    if (!maxQueueSize)
        return nullptr;
    const auto actions = New<JsonList>();
    for (const Action& action : actionQueue)
        actions->Add(action.ToHashtable());
    return JsonMap::Of({{"actions", actions}});
}

} // namespace fizzmere::ui

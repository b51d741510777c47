#include "engine/scene/HookScheduler.h"

#include "engine/EngineLog.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace fizzmere {

HookScheduler& HookScheduler::Instance()
{
    static auto& scheduler = *new HookScheduler();
    return scheduler;
}

void HookScheduler::Admit(Component& component)
{
    if (!component.started || component.usesUpdate || component.usesLateUpdate)
        admitted.push_back({&component, component.epoch, component.UpdateOrder()});
}

void HookScheduler::DestroyLater(std::function<void()> destroy, float seconds)
{
    destructions.push_back({std::move(destroy), Time::PreciseGameTime() + seconds});
}

void HookScheduler::RunUpdates()
{
    StartAdmitted();
    for (const Entry& entry : updates)
        if (entry.IsCurrent())
            EngineLog::Guard([&] { entry.component->Update(); });
}

void HookScheduler::RunLateUpdates()
{
    StartAdmitted();
    for (const Entry& entry : lateUpdates)
        if (entry.IsCurrent())
            EngineLog::Guard([&] { entry.component->LateUpdate(); });
}

void HookScheduler::RunDestructions()
{
    // Destroy hooks may add to the list; what they add and is due goes in this frame too.
    for (std::size_t i = 0; i < destructions.size(); ++i)
        if (destructions[i].dueTime <= Time::PreciseGameTime())
            std::exchange(destructions[i].destroy, nullptr)();
    std::erase_if(destructions, [](const Destruction& destruction) { return !destruction.destroy; });
    DropIdleEntries();
}

void HookScheduler::Clear()
{
    const HookScheduler dropped = std::exchange(*this, {});
}

void HookScheduler::AnnouncePause(bool paused)
{
    Announce([paused](Component& component) { component.OnPause(paused); });
}

void HookScheduler::AnnounceFocus(bool focused)
{
    Announce([focused](Component& component) { component.OnFocus(focused); });
}

void HookScheduler::AnnounceQuit()
{
    Announce([](Component& component) { component.OnQuit(); });
}

void HookScheduler::StartAdmitted()
{
    const auto insert = [](std::vector<Entry>& list, const Entry& entry) {
        list.insert(std::ranges::upper_bound(list, entry.order, {}, &Entry::order), entry);
    };
    for (std::size_t i = 0; i < admitted.size(); ++i)
    {
        const Entry entry = admitted[i];
        Component& component = *entry.component;
        if (!entry.IsCurrent())
            continue;
        if (!std::exchange(component.started, true))
            EngineLog::Guard([&] { component.OnStarted(); });
        if (component.usesUpdate)
            insert(updates, entry);
        if (component.usesLateUpdate)
            insert(lateUpdates, entry);
    }
    admitted.clear();
}

void HookScheduler::DropIdleEntries()
{
    std::erase_if(admitted, [](const Entry& entry) { return !entry.IsCurrent(); });
    std::erase_if(updates, [](const Entry& entry) { return !entry.IsCurrent() || !entry.component->usesUpdate; });
    std::erase_if(lateUpdates,
                  [](const Entry& entry) { return !entry.IsCurrent() || !entry.component->usesLateUpdate; });
}

void HookScheduler::Announce(const std::function<void(Component&)>& hook)
{
    for (const Weak<Component>& handle : Scene::FindComponents<Component>())
        if (const Ref<Component> component = handle.Lock())
            EngineLog::Guard([&] { hook(*component); });
}

} // namespace fizzmere

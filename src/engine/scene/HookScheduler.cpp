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
    for (const Bucket& bucket : updates)
        for (const Entry& entry : bucket.entries)
            if (entry.IsCurrent() && entry.component->usesUpdate)
            {
                EngineLog::Guard([&] { entry.component->Update(); });
                staleEntries += entry.component->usesUpdate ? 0 : 1;
            }
}

void HookScheduler::RunLateUpdates()
{
    StartAdmitted();
    for (const Bucket& bucket : lateUpdates)
        for (const Entry& entry : bucket.entries)
            if (entry.IsCurrent() && entry.component->usesLateUpdate)
            {
                EngineLog::Guard([&] { entry.component->LateUpdate(); });
                staleEntries += entry.component->usesLateUpdate ? 0 : 1;
            }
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
    for (std::size_t i = 0; i < admitted.size(); ++i)
    {
        // A copy: a start may admit others, which moves the list.
        Entry entry = admitted[i];
        Component& component = *entry.component;
        if (!entry.IsCurrent())
            continue;
        if (!std::exchange(component.started, true))
            EngineLog::Guard([&] { component.OnStarted(); });
        if (component.usesUpdate && component.usesLateUpdate)
            Join(updates, entry);
        if (component.usesLateUpdate)
            Join(lateUpdates, std::move(entry));
        else if (component.usesUpdate)
            Join(updates, std::move(entry));
    }
    admitted.clear();
}

// An effect that leaves the pool starts dozens of components in one frame, a level's board a thousand of a few orders,
// mixed, and the lists hold thousands: each order keeps its own list, so that joining moves no other entry.
void HookScheduler::Join(HookList& list, Entry entry)
{
    // The orders are few: a walk along them costs less than a search.
    auto bucket = list.begin();
    while (bucket != list.end() && bucket->order < entry.order)
        ++bucket;
    if (bucket == list.end() || bucket->order != entry.order)
        bucket = list.insert(bucket, Bucket{.order = entry.order});
    bucket->entries.push_back(std::move(entry));
    ++entryCount;
}

void HookScheduler::DropIdleEntries()
{
    // Once an eighth of the entries may be stale, or a second after the first went stale, so that what they hold
    // does not outlive its components by long.
    constexpr std::size_t StaleShare = 8;
    constexpr int MostFramesBetweenDrops = 60;
    if (staleEntries == 0)
        return;
    if (staleEntries * StaleShare < entryCount && ++framesSinceDrop < MostFramesBetweenDrops)
        return;
    staleEntries = 0;
    framesSinceDrop = 0;
    entryCount = 0;
    std::erase_if(admitted, [](const Entry& entry) { return !entry.IsCurrent(); });
    const auto drop = [this](HookList& list, bool Component::* uses) {
        for (Bucket& bucket : list)
        {
            std::erase_if(bucket.entries,
                          [&](const Entry& entry) { return !entry.IsCurrent() || !(entry.component.Get()->*uses); });
            entryCount += bucket.entries.size();
        }
    };
    drop(updates, &Component::usesUpdate);
    drop(lateUpdates, &Component::usesLateUpdate);
}

void HookScheduler::Announce(const std::function<void(Component&)>& hook)
{
    for (const Weak<Component>& handle : Scene::FindComponents<Component>())
        if (const Ref<Component> component = handle.Lock())
            EngineLog::Guard([&] { hook(*component); });
}

} // namespace fizzmere

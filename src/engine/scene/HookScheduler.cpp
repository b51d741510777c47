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
    if (!component.started)
        ForgoUnusedHooks(component);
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
    for (const Bucket& bucket : updates.buckets)
        for (const Entry& entry : bucket.entries)
            if (entry.IsCurrent() && entry.component->usesUpdate)
            {
                EngineLog::Guard([&] { entry.component->Update(); });
                if (!entry.component->usesUpdate)
                {
                    ++staleEntries;
                    UnusedHooksOf(*entry.component).update = true;
                }
            }
}

void HookScheduler::RunLateUpdates()
{
    StartAdmitted();
    for (const Bucket& bucket : lateUpdates.buckets)
        for (const Entry& entry : bucket.entries)
            if (entry.IsCurrent() && entry.component->usesLateUpdate)
            {
                EngineLog::Guard([&] { entry.component->LateUpdate(); });
                if (!entry.component->usesLateUpdate)
                {
                    ++staleEntries;
                    UnusedHooksOf(*entry.component).lateUpdate = true;
                }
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

void HookScheduler::ForgoUnusedHooks(Component& component)
{
    if (!component.usesUpdate && !component.usesLateUpdate)
        return;
    const UnusedHooks& unused = UnusedHooksOf(component);
    component.usesUpdate = component.usesUpdate && !unused.update;
    component.usesLateUpdate = component.usesLateUpdate && !unused.lateUpdate;
}

HookScheduler::UnusedHooks& HookScheduler::UnusedHooksOf(const Component& component)
{
    // The defaults are private to Component, so no class calls them from an override of its own: once the default
    // has run for one component, every component of its class would run it.
    const std::type_info* const type = &typeid(component);
    KnownClass& known = knownClasses[(reinterpret_cast<std::uintptr_t>(type) >> 4) % knownClasses.size()];
    if (known.type != type)
        known = {type, &unusedHooks[type]};
    return *known.unused;
}

void HookScheduler::StartAdmitted()
{
    for (std::size_t i = 0; i < admitted.size(); ++i)
    {
        // Taken out: a start may admit others, which moves the list, which is cleared once every entry is taken.
        Entry entry = std::move(admitted[i]);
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
    std::vector<Bucket>& buckets = list.buckets;
    if (list.latest >= buckets.size() || buckets[list.latest].order != entry.order)
    {
        auto bucket = std::ranges::lower_bound(buckets, entry.order, {}, &Bucket::order);
        if (bucket == buckets.end() || bucket->order != entry.order)
            bucket = buckets.insert(bucket, Bucket{.order = entry.order});
        list.latest = static_cast<std::size_t>(bucket - buckets.begin());
    }
    buckets[list.latest].entries.push_back(std::move(entry));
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
        for (Bucket& bucket : list.buckets)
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

#include "engine/scene/HookScheduler.h"

#include "engine/EngineLog.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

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
        if (entry.IsCurrent() && entry.component->usesUpdate)
        {
            EngineLog::Guard([&] { entry.component->Update(); });
            staleEntries += entry.component->usesUpdate ? 0 : 1;
        }
}

void HookScheduler::RunLateUpdates()
{
    StartAdmitted();
    for (const Entry& entry : lateUpdates)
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
        const Entry entry = admitted[i];
        Component& component = *entry.component;
        if (!entry.IsCurrent())
            continue;
        if (!std::exchange(component.started, true))
            EngineLog::Guard([&] { component.OnStarted(); });
        if (component.usesUpdate)
            startedUpdates.push_back(entry);
        if (component.usesLateUpdate)
            startedLateUpdates.push_back(entry);
    }
    admitted.clear();
    Join(updates, startedUpdates);
    Join(lateUpdates, startedLateUpdates);
}

// An effect that leaves the pool starts dozens of components in one frame, and a list of thousands took each of them
// in turn. The result is the same: by order, and among equals the running ones first, then the new in their order.
void HookScheduler::Join(std::vector<Entry>& list, std::vector<Entry>& started)
{
    if (started.empty())
        return;
    SortByOrder(started);
    // Merged from the back within the list's own room, which it keeps from frame to frame: among equals the running
    // ones stay first.
    std::size_t running = list.size();
    std::size_t fresh = started.size();
    list.resize(running + fresh);
    for (std::size_t at = list.size(); fresh > 0;)
    {
        if (running > 0 && list[running - 1].order > started[fresh - 1].order)
            list[--at] = std::move(list[--running]);
        else
            list[--at] = std::move(started[--fresh]);
    }
    started.clear();
}

// Merged in runs of 1, 2, 4 ... between the list and a second one that keeps its room, so that, unlike
// std::stable_sort, it allocates nothing once warm; a level's board starts a thousand components of a few orders,
// mixed, in one frame, which sorting by insertion took a square of.
void HookScheduler::SortByOrder(std::vector<Entry>& entries)
{
    const auto byOrder = [](const Entry& one, const Entry& other) { return one.order < other.order; };
    if (std::ranges::is_sorted(entries, byOrder))
        return;
    const std::size_t count = entries.size();
    sortRoom.resize(count);
    if (SortByFewOrders(entries))
        return;
    Entry* from = entries.data();
    Entry* to = sortRoom.data();
    for (std::size_t run = 1; run < count; run *= 2)
    {
        for (std::size_t start = 0; start < count; start += 2 * run)
        {
            const std::size_t middle = std::min(start + run, count);
            const std::size_t end = std::min(start + 2 * run, count);
            // Equals come from the first run first, which keeps the sort stable.
            std::merge(std::make_move_iterator(from + start), std::make_move_iterator(from + middle),
                       std::make_move_iterator(from + middle), std::make_move_iterator(from + end), to + start,
                       byOrder);
        }
        std::swap(from, to);
    }
    if (from != entries.data())
        std::move(from, from + count, entries.data());
    sortRoom.clear();
}

// Mostly the orders are few: each entry then goes straight to its place after the earlier ones of its order, which
// takes two passes instead of one for each doubling of a run.
bool HookScheduler::SortByFewOrders(std::vector<Entry>& entries)
{
    constexpr std::size_t FewOrders = 16;
    struct Order
    {
        int order = 0;
        std::size_t next = 0;
    };
    std::array<Order, FewOrders> orders;
    std::size_t known = 0;
    const auto find = [&](int order) {
        return std::ranges::find(orders.begin(), orders.begin() + known, order, &Order::order);
    };
    for (const Entry& entry : entries)
        if (const auto found = find(entry.order); found != orders.begin() + known)
            ++found->next;
        else if (known == FewOrders)
            return false;
        else
            orders[known++] = {entry.order, 1};

    std::sort(orders.begin(), orders.begin() + known,
              [](const Order& one, const Order& other) { return one.order < other.order; });
    for (std::size_t start = 0; Order & order : std::span(orders.data(), known))
        start += std::exchange(order.next, start);
    for (Entry& entry : entries)
        sortRoom[find(entry.order)->next++] = std::move(entry);
    std::ranges::move(sortRoom, entries.begin());
    sortRoom.clear();
    return true;
}

void HookScheduler::DropIdleEntries()
{
    // Once an eighth of the entries may be stale, or a second after the first went stale, so that what they hold
    // does not outlive its components by long.
    constexpr std::size_t StaleShare = 8;
    constexpr int MostFramesBetweenDrops = 60;
    if (staleEntries == 0)
        return;
    if (staleEntries * StaleShare < updates.size() + lateUpdates.size() && ++framesSinceDrop < MostFramesBetweenDrops)
        return;
    staleEntries = 0;
    framesSinceDrop = 0;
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

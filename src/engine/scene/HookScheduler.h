#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace fizzmere {

/// Calls the components' per-frame and application hooks, and carries out deferred destruction. Engine-internal.
class HookScheduler
{
public:
    static HookScheduler& Instance();

    /// A component that has just begun to run joins the lists before the next pass.
    void Admit(Component& component);
    void DestroyLater(std::function<void()> destroy, float seconds);

    void RunUpdates();
    void RunLateUpdates();
    void RunDestructions();

    /// A component that stopped running leaves stale entries behind, which a later pass drops.
    void NoteStopped() { ++staleEntries; }

    /// Lets go of everything, once the scene is gone.
    void Clear();

    static void AnnouncePause(bool paused);
    static void AnnounceFocus(bool focused);
    static void AnnounceQuit();

private:
    struct Entry
    {
        Ref<Component> component;
        std::uint32_t epoch = 0;
        int order = 0;

        bool IsCurrent() const { return component.Get()->epoch == epoch; }
    };

    struct Destruction
    {
        std::function<void()> destroy;
        double dueTime = 0;
    };

    void StartAdmitted();
    void Join(std::vector<Entry>& list, std::vector<Entry>& started);
    /// By order, keeping the order of equals.
    void SortByOrder(std::vector<Entry>& entries);
    /// False, leaving them as they were, when they have too many orders for it.
    bool SortByFewOrders(std::vector<Entry>& entries);
    /// Every so often, rather than every frame: a stale entry left for a while is only skipped, and the lists hold
    /// thousands of entries in a level.
    void DropIdleEntries();
    static void Announce(const std::function<void(Component&)>& hook);

    std::vector<Entry> admitted;
    std::vector<Entry> updates;
    std::vector<Entry> lateUpdates;

    /// What StartAdmitted gathers: kept, so that a frame allocates nothing.
    std::vector<Entry> startedUpdates;
    std::vector<Entry> startedLateUpdates;
    /// The second half of SortByOrder's work, kept for its room.
    std::vector<Entry> sortRoom;
    std::vector<Destruction> destructions;
    /// At most how many entries have gone stale, or have stopped using their hook, since the last drop.
    std::size_t staleEntries = 0;
    int framesSinceDrop = 0;
};

} // namespace fizzmere

#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <typeinfo>
#include <unordered_map>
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

    /// The entries of one order, in the order in which they joined.
    struct Bucket
    {
        int order = 0;
        std::vector<Entry> entries;
    };
    /// By order. Buckets stay when they empty, with their room, so that a frame allocates nothing.
    struct HookList
    {
        std::vector<Bucket> buckets;
        /// The bucket that the latest entry joined: those that start together are mostly of a few orders, in runs.
        std::size_t latest = 0;
    };

    /// Which per-frame hooks a class of component leaves to the defaults, learnt as their defaults run.
    struct UnusedHooks
    {
        bool update = false;
        bool lateUpdate = false;
    };

    /// A component that has not started yet is spared the hooks that its class is known to leave alone, so that it
    /// joins no list only to leave it after its first call. A copy of a tree starts hundreds of them.
    void ForgoUnusedHooks(Component& component);
    UnusedHooks& UnusedHooksOf(const Component& component);
    void StartAdmitted();
    /// After the entries of its order.
    void Join(HookList& list, Entry entry);
    /// Every so often, rather than every frame: a stale entry left for a while is only skipped, and the lists hold
    /// thousands of entries in a level.
    void DropIdleEntries();
    static void Announce(const std::function<void(Component&)>& hook);

    std::unordered_map<const std::type_info*, UnusedHooks> unusedHooks;
    /// The classes met lately, by a few bits of their address: a tree's objects mix a few classes of components.
    struct KnownClass
    {
        const std::type_info* type = nullptr;
        UnusedHooks* unused = nullptr;
    };
    std::array<KnownClass, 16> knownClasses;

    std::vector<Entry> admitted;
    HookList updates;
    HookList lateUpdates;
    /// In both lists, stale ones included.
    std::size_t entryCount = 0;

    std::vector<Destruction> destructions;
    /// At most how many entries have gone stale, or have stopped using their hook, since the last drop.
    std::size_t staleEntries = 0;
    int framesSinceDrop = 0;
};

} // namespace fizzmere

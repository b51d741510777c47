#pragma once

#include "core/Error.h"
#include "engine/scene/Component.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/collections/BetterList.h"

#include <cstdint>
#include <exception>
#include <map>
#include <source_location>
#include <string>

namespace fizzmere {

/// Runs routines that nobody needs a handle to, on recycled fibers: `FiberCtrl::Pool().Run(FadeOut());`.
class FiberPool
{
public:
    /// The routine is first advanced by the controller's next pass, unless `stepOneTime` is set.
    void Run(Routine routine, bool stepOneTime = false, std::source_location origin = std::source_location::current());
    void Run(Ref<IFiberRunnable> runnable, bool stepOneTime = false,
             std::source_location origin = std::source_location::current());

    /// A fiber for the caller to keep until ReleaseFiber. It is not started.
    Ref<Fiber> AllocateFiber(FiberBucket bucket = FiberBucket::Pool);
    Ref<Fiber> AllocateFiber(Routine routine, FiberBucket bucket = FiberBucket::Update,
                             std::source_location origin = std::source_location::current());

    /// Terminates the fiber, takes it back and empties the handle. An empty handle is ignored.
    void ReleaseFiber(Ref<Fiber>& fiber);

    /// Lets go of the fibers that wait to be reused, however many the busiest moment so far called for, those of
    /// the compositions' children too.
    void DropIdleFibers();

    std::string ToString() const;

private:
    friend class FiberCtrl;

    void Step();
    void Recycle(const Ref<Fiber>& fiber, int position);

    runtime::BetterList<Ref<Fiber>> running;
    runtime::BetterList<Ref<Fiber>> available;
};

/// What the controller throws when a fiber fails. That fiber has been terminated.
class FiberUnhandledException : public Error
{
public:
    FiberUnhandledException(const Fiber& fiber, std::exception_ptr inner);

    const std::exception_ptr& InnerException() const { return inner; }
    std::string_view Name() const override { return "FiberUnhandledException"; }

private:
    std::exception_ptr inner;
};

/// The game's main driver: once a frame it steps every Update fiber, then the pool. Made on first use.
///
/// A fiber that is started during the pass is reached by that same pass, and so takes two steps in that frame.
class FiberCtrl : public Component
{
public:
    FiberCtrl();

    static FiberCtrl& Instance();
    static FiberPool& Pool() { return Instance().pool; }

    static void AddFiber(Ref<Fiber> fiber, FiberBucket bucket);

    /// Runs the per-frame pass now.
    static void ForceUpdate();

    /// Leaves the pool's fibers alone.
    static void TerminateAll();

    std::string ToString() const override;

private:
    void Update() override;
    void OnDestroyed() override;

    /// Unique among the controllers of a run, so that a fiber listed by an earlier one is not taken as listed.
    std::uint64_t id;
    FiberPool pool;
    std::map<FiberBucket, runtime::BetterList<Ref<Fiber>>> fibers;
};

} // namespace fizzmere

#include "foundation/fibers/FiberHelper.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::FiberHelper {

namespace {

/// Enough for the compositions of the busiest moment of a level; one with many more lets the rest go.
constexpr std::size_t MostIdleFibers = 64;

/// The fibers of a composition's children, which its routine and its exit handler share. Once the composition has
/// been left they are no longer its, and it steps none of them again.
struct Children final : Object
{
    explicit Children(std::vector<Routine> routines)
    {
        fibers.reserve(routines.size());
        for (Routine& routine : routines)
            fibers.push_back(TakeFiber(std::move(routine)));
    }

    /// Whether the child at that place is still there to step.
    bool Has(std::size_t index) const { return !isLeft && index < fibers.size(); }

    /// Steps the child at that place, which Has() found there.
    bool Step(std::size_t index) const { return fibers[index].Get()->Step(); }

    /// Terminates the children and gives back those that nothing else holds, for the next composition.
    void Leave()
    {
        isLeft = true;
        for (const Ref<Fiber>& child : fibers)
            child->Terminate();
        std::vector<Ref<Fiber>>& idle = IdleFibers();
        for (Ref<Fiber>& child : fibers)
            if (child->IsTerminated() && child->HasSingleOwner() && idle.size() < MostIdleFibers)
                idle.push_back(std::move(child));
        fibers.clear();
    }

    static std::vector<Ref<Fiber>>& IdleFibers()
    {
        static auto& idle = *new std::vector<Ref<Fiber>>();
        return idle;
    }

    static Ref<Fiber> TakeFiber(Routine routine)
    {
        std::vector<Ref<Fiber>>& idle = IdleFibers();
        Ref<Fiber> fiber;
        if (idle.empty())
            fiber = New<Fiber>(FiberBucket::Manual);
        else
        {
            fiber = std::move(idle.back());
            idle.pop_back();
        }
        fiber->Start(std::move(routine));
        return fiber;
    }

    /// A step keeps its fiber alive, though leaving empties the list.
    std::vector<Ref<Fiber>> fibers;
    bool isLeft = false;
};

bool IsInterrupted(WaitFlag flags)
{
    return flags == WaitFlag::StopOnMouseDown && Input::IsHeld(MouseButton::Left);
}

Fiber::OnExit LeaveOnExit(const Ref<Children>& children)
{
    return {[children] { children->Leave(); }};
}

} // namespace

Routine Wait(float duration, WaitFlag flags)
{
    for (; duration > 0 && !IsInterrupted(flags); duration -= Time::DeltaTime())
        co_yield NextFrame;
}

Routine WaitForRealtime(float duration, WaitFlag flags)
{
    const auto startTime = Time::RealTime();
    while (duration > Time::RealTime() - startTime && !IsInterrupted(flags))
        co_yield NextFrame;
}

Routine WaitForFrames(int frames, WaitFlag flags)
{
    for (; frames > 0 && !IsInterrupted(flags); --frames)
        co_yield NextFrame;
}

Routine RunDelayed(float delay, std::function<void()> function)
{
    co_yield Wait(delay);
    function();
}

Routine RunDelayed(float delay, Routine routine)
{
    co_yield Wait(delay);
    co_yield std::move(routine);
}

void DropIdleChildren()
{
    Children::IdleFibers().clear();
}

Routine RunParallel(std::vector<Routine> routines)
{
    const auto children = New<Children>(std::move(routines));
    co_yield LeaveOnExit(children);

    const Children& group = *children;
    for (bool finished = false; !finished;)
    {
        finished = true;
        for (std::size_t index = 0; group.Has(index); ++index)
        {
            if (group.Step(index))
                finished = false;
        }
        co_yield NextFrame;
    }
}

Routine RunSerial(std::vector<Routine> routines)
{
    const auto children = New<Children>(std::move(routines));
    co_yield LeaveOnExit(children);

    const Children& group = *children;
    for (std::size_t index = 0; group.Has(index); ++index)
    {
        while (group.Has(index) && group.Step(index))
            co_yield NextFrame;
    }
}

Routine RunWhile(Routine code, std::function<bool()> predicate)
{
    std::vector<Routine> only;
    only.push_back(std::move(code));
    const auto children = New<Children>(std::move(only));
    co_yield LeaveOnExit(children);

    const Children& group = *children;
    while (predicate() && group.Has(0) && group.Step(0))
        co_yield NextFrame;
}

} // namespace fizzmere::FiberHelper

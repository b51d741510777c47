#include "foundation/fibers/FiberHelper.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::FiberHelper {

namespace {

using Children = std::vector<Ref<Fiber>>;

bool IsInterrupted(WaitFlag flags)
{
    return flags == WaitFlag::StopOnMouseDown && Input::IsHeld(MouseButton::Left);
}

Children StartChildren(std::vector<Routine> routines)
{
    Children children;
    children.reserve(routines.size());
    for (Routine& routine : routines)
        children.push_back(New<Fiber>(std::move(routine), FiberBucket::Manual));
    return children;
}

Fiber::OnExit TerminateOnExit(Children children)
{
    return {[children = std::move(children)] {
        for (const Ref<Fiber>& child : children)
            child->Terminate();
    }};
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

Routine RunParallel(std::vector<Routine> routines)
{
    const Children children = StartChildren(std::move(routines));
    co_yield TerminateOnExit(children);

    for (bool finished = false; !finished;)
    {
        finished = true;
        for (const Ref<Fiber>& child : children)
        {
            if (child->Step())
                finished = false;
        }
        co_yield NextFrame;
    }
}

Routine RunSerial(std::vector<Routine> routines)
{
    const Children children = StartChildren(std::move(routines));
    co_yield TerminateOnExit(children);

    for (const Ref<Fiber>& child : children)
    {
        while (child->Step())
            co_yield NextFrame;
    }
}

Routine RunWhile(Routine code, std::function<bool()> predicate)
{
    const auto child = New<Fiber>(std::move(code), FiberBucket::Manual);
    co_yield TerminateOnExit({child});

    while (predicate() && child->Step())
        co_yield NextFrame;
}

} // namespace fizzmere::FiberHelper

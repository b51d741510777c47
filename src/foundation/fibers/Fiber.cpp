#include "foundation/fibers/Fiber.h"

#include "engine/AsyncOperation.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/LogCategory.h"

#include <fmt/format.h>

namespace fizzmere {

struct Fiber::State
{
    /// Declared first, so that the routine's object outlives whatever the handlers captured.
    Routine code;
    OnExitHandler onExit;
    OnExitHandler onLeave;
    OnExitHandler onEnter;
    OnExitHandler onTerminate;

    /// The routine pushed another one by hand before it yielded, so what it yielded has yet to take effect.
    bool hasUnreadYield = false;

    std::string Name() const { return code ? code.ToString() + " " : "empty "; }

    /// Works on copies: the handler may pop this state or move it in memory.
    void Invoke(OnExitHandler State::* which) const
    {
        if (!(this->*which))
            return;
        const Routine keepAlive = code;
        const OnExitHandler handler = this->*which;
        handler();
    }
};

namespace {

bool PlayerClicked()
{
    return !Input::Touches().empty() || Input::WentDown(MouseButton::Left) || Input::WentDown(KeyCode::Space);
}

Routine WaitLoop(Fiber::Wait wait)
{
    while (wait.timeToWait > 0)
    {
        wait.timeToWait -= Time::DeltaTime();
        if (wait.clickToFinish && PlayerClicked())
            co_return;
        co_yield NextFrame;
    }
}

Routine OperationLoop(Ref<AsyncOperation> operation)
{
    while (!operation->IsDone())
        co_yield NextFrame;
}

/// Room for the few routines that a fiber usually nests, made at its first push, so that an effect's fiber does not
/// grow its stack one routine at a time.
constexpr std::size_t FirstStackRoom = 4;

/// Makes the state in its place: a state is large, and most have no handlers yet.
template <class States, class... Parts>
void PushState(States& states, Parts&&... parts)
{
    if (states.capacity() == 0)
        states.reserve(FirstStackRoom);
    states.emplace_back(std::forward<Parts>(parts)...);
}

} // namespace

Fiber::Fiber(FiberBucket bucket) : bucket(bucket) {}

Fiber::Fiber(Routine main, FiberBucket bucket) : bucket(bucket)
{
    Start(std::move(main));
}

Fiber::~Fiber() = default;

void Fiber::Start(Routine main, std::source_location origin)
{
    const Ref<Fiber> keepAlive = this;
    Terminate();
    PushState(states, std::move(main));
    if (bucket == FiberBucket::Manual)
        return;

    startStackTrace = origin;
    if (bucket == FiberBucket::Update && Step() && bucket == FiberBucket::Update)
        FiberCtrl::AddFiber(this, bucket);
}

void Fiber::Start(Ref<IFiberRunnable> runnable, std::source_location origin)
{
    Start(FiberRunnableToEnumerator(std::move(runnable)), origin);
}

void Fiber::Terminate()
{
    const Ref<Fiber> keepAlive = this;
    while (!states.empty())
        Pop(true);
}

bool Fiber::Step()
{
    const Ref<Fiber> keepAlive = this;
    return StepHeld();
}

bool Fiber::StepHeld()
{
    while (!states.empty() && AdvanceTop() == Flow::Continue)
        continue;
    return !states.empty();
}

bool Fiber::IsTerminated() const
{
    return states.empty();
}

void Fiber::StepUntilTerminated()
{
    const Ref<Fiber> keepAlive = this;
    while (Step())
        continue;
}

void Fiber::Push(Routine sub)
{
    const Ref<Fiber> keepAlive = this;
    if (!states.empty())
        states.back().Invoke(&State::onLeave);
    PushAndRegister(std::move(sub));
}

int Fiber::Count() const
{
    return static_cast<int>(states.size());
}

void Fiber::TerminateIfAble(const Ref<IFiber>& fiber)
{
    if (fiber)
        fiber->Terminate();
}

Routine Fiber::FiberRunnableToEnumerator(Ref<IFiberRunnable> runnable)
{
    co_yield runnable;
}

Fiber::Flow Fiber::AdvanceTop()
{
    const Routine top = states.back().code;
    if (top.IsExecuting())
        return Flow::EndStep; // Stepped from inside its own routine, as by ForceUpdate.

    bool yielded = std::exchange(states.back().hasUnreadYield, false);
    // Nearly every step of a frame comes here, so the routine's own step is inlined.
    if (!yielded) [[clang::always_inline]]
        yielded = top.MoveNext();
    if (!IsTop(top))
    {
        // The routine terminated, restarted or pushed onto its own fiber; its outcome must not hit another state.
        if (const auto own = std::ranges::find(states, top, &State::code); own != states.end())
            own->hasUnreadYield = top.Current().HasValue();
        return Flow::EndStep;
    }
    if (!yielded)
    {
        Pop(false);
        return Flow::Continue;
    }
    if (!top.Current().HasValue())
        return Flow::EndStep;

    Routine::Yield value = std::exchange(top.Current(), {});
    return Interpret(top, value);
}

Fiber::Flow Fiber::Interpret(const Routine& yielder, Routine::Yield& value)
{
    // A marker lies in the yielder's frame, which a handler might step on: what a handler may follow is taken first.
    if (Routine* nested = value.AsRoutine())
    {
        if (!Leave(yielder))
            return Flow::EndStep;
        PushState(states, std::move(*nested));
    }
    else if (const Ref<Object>* object = value.AsObject())
        return RunObject(yielder, *object);
    else if (auto* onExit = value.As<OnExit>())
        states.back().onExit = std::move(onExit->handler);
    else if (const auto* wait = value.As<Wait>())
        PushState(states, WaitLoop(*wait));
    else if (auto* onTerminate = value.As<OnTerminate>())
        states.back().onTerminate = std::move(onTerminate->handler);
    else if (auto* onLeave = value.As<OnLeave>())
        states.back().onLeave = std::move(onLeave->handler);
    else if (auto* onEnter = value.As<OnEnter>())
        states.back().onEnter = std::move(onEnter->handler);
    else if (auto* jump = value.As<Goto>())
    {
        Routine code = std::move(jump->code);
        Pop(false);
        PushState(states, std::move(code));
    }
    else if (auto* detect = value.As<DetectFiber>())
    {
        const OnExitHandler handler = std::move(detect->handler);
        handler();
    }
    else
        return Flow::EndStep;
    return Flow::Continue;
}

Fiber::Flow Fiber::RunObject(const Routine& yielder, const Ref<Object>& object)
{
    if (const auto runnable = As<IFiberRunnable>(object))
    {
        if (!Leave(yielder))
            return Flow::EndStep;
        Routine run = runnable->Run();
        if (IsTop(yielder))
            PushState(states, std::move(run), [runnable] { runnable->OnExit(); });
    }
    else if (auto operation = As<AsyncOperation>(object))
        PushState(states, OperationLoop(std::move(operation)));
    return Flow::EndStep;
}

/// Runs the yielder's leave handler; false if that took the yielder off the top.
bool Fiber::Leave(const Routine& yielder)
{
    states.back().Invoke(&State::onLeave);
    return IsTop(yielder);
}

bool Fiber::IsTop(const Routine& routine) const
{
    return !states.empty() && states.back().code == routine;
}

void Fiber::PushAndRegister(Routine sub)
{
    const bool wasTerminated = states.empty();
    PushState(states, std::move(sub));
    if (wasTerminated && bucket == FiberBucket::Update)
        FiberCtrl::AddFiber(this, bucket);
}

void Fiber::Pop(bool terminating)
{
    if (states.empty())
        return;

    const State popped = std::move(states.back());
    states.pop_back();
    if (popped.onExit)
        popped.onExit();
    if (terminating && popped.onTerminate)
        popped.onTerminate();
    if (!states.empty())
        states.back().Invoke(&State::onEnter);
}

void Fiber::Abandon()
{
    const std::vector<State> dropped = std::exchange(states, {});
}

std::string Fiber::ToString() const
{
    static constexpr std::pair<std::string_view, OnExitHandler State::*> Handlers[] = {
        {"onEnter", &State::onEnter},
        {"onExit", &State::onExit},
        {"onLeave", &State::onLeave},
        {"onTerminate", &State::onTerminate},
    };

    std::string text = " - ";
    for (std::size_t depth = 0; depth < states.size(); ++depth)
    {
        if (depth > 0)
            text.append(3 + 2 * depth, ' ');
        text += fmt::format("{}: {}", depth + 1, states[depth].Name());
        for (const auto& [name, handler] : Handlers)
        {
            if (states[depth].*handler)
                text += fmt::format("\n {} = handler", name);
        }
        text += '\n';
    }
    return text;
}

} // namespace fizzmere

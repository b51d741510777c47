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

template <class States, class State>
void PushState(States& states, State&& state)
{
    if (states.capacity() == 0)
        states.reserve(FirstStackRoom);
    states.push_back(std::forward<State>(state));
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
    PushState(states, State{std::move(main)});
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

    const bool yielded = std::exchange(states.back().hasUnreadYield, false) || top.MoveNext();
    if (!IsTop(top))
    {
        // The routine terminated, restarted or pushed onto its own fiber; its outcome must not hit another state.
        if (const auto own = std::ranges::find(states, top, &State::code); own != states.end())
            own->hasUnreadYield = top.Current().has_value();
        return Flow::EndStep;
    }
    if (!yielded)
    {
        Pop(false);
        return Flow::Continue;
    }
    if (!top.Current().has_value())
        return Flow::EndStep;

    std::any value = std::exchange(top.Current(), {});
    return Interpret(top, value);
}

Fiber::Flow Fiber::Interpret(const Routine& yielder, std::any& value)
{
    // The commonest first: a look at another kind compares the names of the types.
    if (auto* nested = std::any_cast<Routine>(&value))
    {
        if (!Leave(yielder))
            return Flow::EndStep;
        PushState(states, State{std::move(*nested)});
    }
    else if (const auto* object = std::any_cast<Ref<Object>>(&value))
        return RunObject(yielder, *object);
    else if (auto* onExit = std::any_cast<OnExit>(&value))
        states.back().onExit = std::move(onExit->handler);
    else if (const auto* wait = std::any_cast<Wait>(&value))
        PushState(states, State{WaitLoop(*wait)});
    else if (auto* onTerminate = std::any_cast<OnTerminate>(&value))
        states.back().onTerminate = std::move(onTerminate->handler);
    else if (auto* onLeave = std::any_cast<OnLeave>(&value))
        states.back().onLeave = std::move(onLeave->handler);
    else if (auto* onEnter = std::any_cast<OnEnter>(&value))
        states.back().onEnter = std::move(onEnter->handler);
    else if (auto* jump = std::any_cast<Goto>(&value))
    {
        Pop(false);
        PushState(states, State{std::move(jump->code)});
    }
    else if (const auto* detect = std::any_cast<DetectFiber>(&value))
        detect->handler();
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
            PushState(states, State{.code = std::move(run), .onExit = [runnable] { runnable->OnExit(); }});
    }
    else if (auto operation = As<AsyncOperation>(object))
        PushState(states, State{OperationLoop(std::move(operation))});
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
    PushState(states, State{std::move(sub)});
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

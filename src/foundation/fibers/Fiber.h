#pragma once

#include "core/object/Ref.h"
#include "core/routine/Routine.h"

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

// The fibers on which routines run, and who steps them.

namespace fizzmere {

/// Who steps a fiber.
enum class FiberBucket
{
    Manual, ///< Its owner.
    Update, ///< The FiberCtrl, once a frame.
    Pool,   ///< The controller's pool, once a frame after all Update fibers.
};

/// An object that a routine can yield. Its run begins in the next step.
class IFiberRunnable : public virtual Object
{
public:
    virtual Routine Run() = 0;

    /// Called when the run is left, whether it ended or was terminated.
    virtual void OnExit() = 0;
};

class IFiber : public virtual Object
{
public:
    /// Terminates what was running and begins `main`. An Update fiber takes its first step inside this call.
    virtual void Start(Routine main, std::source_location origin = std::source_location::current()) = 0;

    /// Drops every routine from the top down, running its exit and terminate handlers.
    virtual void Terminate() = 0;

    /// Runs until the frame is given back; false once nothing is left to run.
    virtual bool Step() = 0;

    /// True before the first start, too.
    virtual bool IsTerminated() const = 0;
};

/// A cooperative thread of the main thread: a stack of routines, of which the top one is advanced.
///
/// What a routine yields steers its fiber:
///  - another routine runs nested, and the markers below take effect, all within the same step;
///  - an IFiberRunnable or an AsyncOperation is run or awaited from the next step on;
///  - NextFrame, and anything else, gives the frame back.
///
/// A routine may terminate or restart its own fiber. It then runs on to its next yield and is dropped there.
/// The controller keeps a running Update fiber alive; dropping any other fiber runs no handlers.
class Fiber final : public IFiber
{
public:
    using OnExitHandler = std::function<void()>;

    // A routine has one handler of each kind: a later marker replaces the earlier. Its locals may be gone by the time
    // a handler runs, so capture by value; `this` of a member routine is still alive.

    /// Runs when the routine is left for any reason.
    struct OnExit
    {
        OnExitHandler handler;
    };

    /// Runs after the exit handler when the routine is terminated.
    struct OnTerminate
    {
        OnExitHandler handler;
    };

    /// Runs when a nested routine or a runnable is pushed on top of the routine.
    struct OnLeave
    {
        OnExitHandler handler;
    };

    /// Runs when the routine becomes the top again, also after a wait and during termination.
    struct OnEnter
    {
        OnExitHandler handler;
    };

    /// Runs at once, but only if a fiber is what steps the routine.
    struct DetectFiber
    {
        OnExitHandler handler;
    };

    /// Replaces the yielding routine.
    struct Goto
    {
        Routine code;
    };

    /// Waits in scaled time. Unlike FiberHelper::Wait it counts the frame in which it is yielded.
    struct Wait
    {
        float timeToWait = 0;
        bool clickToFinish = false;
    };

    explicit Fiber(FiberBucket bucket = FiberBucket::Update);
    explicit Fiber(Routine main, FiberBucket bucket = FiberBucket::Update);
    ~Fiber() override;

    void Start(Routine main, std::source_location origin = std::source_location::current()) override;
    void Start(Ref<IFiberRunnable> runnable, std::source_location origin = std::source_location::current());
    void Terminate() override;
    bool Step() override;
    bool IsTerminated() const override;

    /// Step() for a caller that keeps the fiber alive until it returns, as one that walks a list of them does.
    bool StepHeld();

    /// Never returns for a routine that waits for something outside itself.
    void StepUntilTerminated();

    /// Interrupts the top routine by `sub`, which is first advanced by the next step.
    void Push(Routine sub);

    /// The number of routines on the stack.
    int Count() const;

    FiberBucket Bucket() const { return bucket; }

    /// Where the fiber was last started in the Update or Pool bucket.
    const std::optional<std::source_location>& StartStackTrace() const { return startStackTrace; }

    std::string ToString() const override;

    static void TerminateIfAble(const Ref<IFiber>& fiber);
    static Routine FiberRunnableToEnumerator(Ref<IFiberRunnable> runnable);

private:
    friend class FiberCtrl;
    friend class FiberPool;
    struct State;

    enum class Flow
    {
        Continue,
        EndStep,
    };

    Flow AdvanceTop();
    Flow Interpret(const Routine& yielder, Routine::Yield& value);
    Flow RunObject(const Routine& yielder, const Ref<Object>& object);
    bool Leave(const Routine& yielder);
    bool IsTop(const Routine& routine) const;
    void PushAndRegister(Routine sub);
    void Pop(bool terminating);

    /// Drops every routine without running a handler.
    void Abandon();

    FiberBucket bucket;
    std::vector<State> states;
    std::optional<std::source_location> startStackTrace;
    /// The controller whose Update list holds the fiber, so that a start needs no search of that list; 0 for none.
    std::uint64_t listedBy = 0;
};

} // namespace fizzmere

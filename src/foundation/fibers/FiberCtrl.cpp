/*
 * Steps the listed fibers once a frame, first the Update list and then the pool's running list.
 * Both go through Walk, which takes a fiber off its list when its step reports that nothing is
 * left to run; the pool then keeps it for reuse. Steps and handlers may start, end or release
 * fibers, so the lists can change under a walk. A step that throws has its fiber terminated and
 * the error wrapped with a description of that fiber.
 */
#include "foundation/fibers/FiberCtrl.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberHelper.h"
#include "foundation/fibers/LogCategory.h"

#include <fmt/format.h>

namespace fizzmere {

namespace {

using FiberList = runtime::BetterList<Ref<Fiber>>;

std::string_view NameOf(FiberBucket bucket)
{
    constexpr std::string_view Names[] = {"Manual", "Update", "Pool"};
    // The names are indexed by enum value, so they must stay in the order of FiberBucket.
    return At(Names, static_cast<int>(bucket));
}

std::string DescribeCause(const std::exception_ptr& cause)
{
    try
    {
        std::rethrow_exception(cause);
    }
    catch (const std::exception& error)
    {
        return ToText(error);
    }
    catch (...)
    {
        return "Unknown error";
    }
}

/// The trace runs from the place of the error to the place where the fiber was started.
std::string DescribeFailure(const Fiber& fiber, const std::exception_ptr& cause)
{
    std::string trace = DescribeCause(cause);
    if (const auto& start = fiber.StartStackTrace())
        trace += "\n  on a fiber started at " + ToText(*start);
    return fmt::format("\n{}\n ---FIBER INFO--- \n {}", trace, fiber.ToString());
}

/// The caller holds the fiber.
bool StepOrTerminate(Fiber& fiber)
{
    try
    {
        return fiber.StepHeld();
    }
    catch (...)
    {
        // Described first, while the stack still shows where the fiber was.
        const FiberUnhandledException failure(fiber, std::current_exception());
        // The throw that follows leaves Walk before `remove` is called, so the fiber stays listed
        // until a later pass takes it off.
        fiber.Terminate();
        throw failure;
    }
}

/// Takes the fiber off the list, looking first where it was: steps only add to the list's end.
bool RemoveFrom(FiberList& list, const Ref<Fiber>& fiber, int position)
{
    // A step can also shorten the list, for instance through TerminateAll, hence the range check
    // and the search as a fallback. False means that the fiber had already gone.
    if (position < list.Size() && list[position] == fiber)
    {
        list.RemoveAt(position);
        return true;
    }
    return list.Remove(fiber);
}

/// Steps the fibers of `bucket` in a list that their steps may change. `remove` takes a fiber off that list, and
/// is told where it stood.
void Walk(const FiberList& list, FiberBucket bucket, const auto& remove)
{
    // The size is read anew each turn, and the index moves only past a fiber that stays: when A of
    // A, B, C ends at 0, B moves to 0 and is next.
    for (int i = 0; i < list.Size();)
    {
        const Ref<Fiber> fiber = list[i];
        // A recycled fiber may have been given another bucket while still listed here. It is then
        // removed without a step.
        if (fiber->Bucket() == bucket && StepOrTerminate(*fiber))
            ++i;
        else
            remove(fiber, i);
    }
}

std::uint64_t NewControllerId()
{
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

void FiberPool::Run(Routine routine, bool stepOneTime, std::source_location origin)
{
    const Ref<Fiber> fiber = AllocateFiber(std::move(routine), FiberBucket::Pool, origin);
    running.Add(fiber);
    if (stepOneTime && !fiber->Step())
        Recycle(fiber, running.Size() - 1);
}

void FiberPool::Run(Ref<IFiberRunnable> runnable, bool stepOneTime, std::source_location origin)
{
    Run(Fiber::FiberRunnableToEnumerator(std::move(runnable)), stepOneTime, origin);
}

Ref<Fiber> FiberPool::AllocateFiber(FiberBucket bucket)
{
    Ref<Fiber> fiber = available.IsEmpty() ? New<Fiber>() : available.Pop();
    // Must precede any start: a recycled fiber still carries its last bucket, and a new one
    // defaults to Update.
    fiber->bucket = bucket;
    return fiber;
}

Ref<Fiber> FiberPool::AllocateFiber(Routine routine, FiberBucket bucket, std::source_location origin)
{
    Ref<Fiber> fiber = AllocateFiber(bucket);
    fiber->Start(std::move(routine), origin);
    return fiber;
}

void FiberPool::ReleaseFiber(Ref<Fiber>& fiber)
{
    // Emptied first: an exit handler may release the same handle again, or destroy its owner.
    const Ref<Fiber> released = std::exchange(fiber, nullptr);
    if (!released)
        return;
    // The fiber becomes available only after its handlers have run, so none of them can be handed
    // this same fiber by the pool.
    released->Terminate();
    available.Add(released);
}

void FiberPool::DropIdleFibers()
{
    available.Clear();
    FiberHelper::DropIdleChildren();
}

void FiberPool::Step()
{
    Walk(running, FiberBucket::Pool, [this](const Ref<Fiber>& fiber, int position) { Recycle(fiber, position); });
}

void FiberPool::Recycle(const Ref<Fiber>& fiber, int position)
{
    // A nested pass may have recycled the fiber already. Adding it twice would hand one fiber to
    // two users.
    if (RemoveFrom(running, fiber, position))
        available.Add(fiber);
}

std::string FiberPool::ToString() const
{
    std::string text = "FiberPool: \n";
    for (const Ref<Fiber> fiber : running)
        text += fiber->ToString() + "\n";
    return text;
}

// The base is initialised before the member, so the description reads `inner` before it is moved
// from.
FiberUnhandledException::FiberUnhandledException(const Fiber& fiber, std::exception_ptr inner)
    : Error(DescribeFailure(fiber, inner)), inner(std::move(inner))
{}

FiberCtrl::FiberCtrl() : id(NewControllerId()) {}

FiberCtrl& FiberCtrl::Instance()
{
    static Weak<FiberCtrl> instance;
    if (!instance)
    {
        const Weak<SceneObject> object = SceneObject::Create("FiberCtrl");
        instance = object->AddComponent<FiberCtrl>();
        object->KeepAcrossScenes();
    }
    return *instance;
}

void FiberCtrl::AddFiber(Ref<Fiber> fiber, FiberBucket bucket)
{
    FiberCtrl& controller = Instance();
    FiberList& list = controller.fibers[bucket];
    if (bucket != FiberBucket::Update)
    {
        if (!list.Contains(fiber))
            list.Add(std::move(fiber));
        return;
    }
    // Marks the fiber and tests the old mark at once. A fiber marked by controller 1 is added when
    // controller 2 lists it, while a second start under controller 2 adds nothing.
    if (std::exchange(fiber->listedBy, controller.id) != controller.id)
        list.Add(std::move(fiber));
}

void FiberCtrl::ForceUpdate()
{
    Instance().Update();
}

void FiberCtrl::TerminateAll()
{
    for (auto& [bucket, list] : Instance().fibers)
    {
        for (const Ref<Fiber> fiber : list)
        {
            if (fiber->Bucket() == bucket)
                fiber->Terminate();
        }
        // The marks must go with the list: AddFiber would take a fiber still bearing this
        // controller's id as listed, and no pass would reach it.
        for (const Ref<Fiber> fiber : list)
            fiber->listedBy = 0;
        list.Clear();
    }
}

void FiberCtrl::Update()
{
    if (const auto found = fibers.find(FiberBucket::Update); found != fibers.end())
    {
        // References into a std::map survive insertions, so a step may add a list for another
        // bucket meanwhile.
        FiberList& list = found->second;
        Walk(list, FiberBucket::Update, [&](const Ref<Fiber>& fiber, int position) {
            if (RemoveFrom(list, fiber, position))
                fiber->listedBy = 0;
        });
    }
    pool.Step();
}

void FiberCtrl::OnDestroyed()
{
    // A routine that is still running keeps its object alive, and that object usually keeps the fiber.
    FiberList unfinished = pool.running;
    for (const auto& [bucket, list] : fibers)
        unfinished.AddRange(list);
    // The lists are captured by value, because the controller is being destroyed and the step runs
    // later.
    Engine::AddShutdownStep([unfinished] {
        for (const Ref<Fiber> fiber : unfinished)
            fiber->Abandon();
    });
}

std::string FiberCtrl::ToString() const
{
    std::string text = "FiberCtrl:\n" + pool.ToString();
    for (const auto& [bucket, list] : fibers)
    {
        text += fmt::format("{} Bucket: ", NameOf(bucket));
        for (const Ref<Fiber> fiber : list)
            text += "\n" + fiber->ToString();
        text += "\n\n";
    }
    return text;
}

} // namespace fizzmere

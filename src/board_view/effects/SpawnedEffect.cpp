/*
 * Carries the life of a pooled effect from start to despawn. StartEffect takes a fiber from a
 * shared pool and runs the subclass's AnimationLogic on it between the Started and Ended hooks;
 * the despawn returns the fiber. As instances are reused, a count of despawns tells one use from
 * the next, and callbacks are dropped whenever a use is cut short.
 */
#include "board_view/effects/SpawnedEffect.h"

#include "board_view/audio/SoundReference.h"
#include "board_view/effects/EffectPool.h"
#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"

namespace fizzmere::board_view {

void SpawnedEffect::Describe(TypeBuilder<SpawnedEffect>& type)
{
    type.Name("SpawnedEffect")
        .Base<Component>()
        .Field("PrewarmAmount", &SpawnedEffect::prewarmAmount)
        .Field("startSound", &SpawnedEffect::startSound)
        .Field("startSoundDelay", &SpawnedEffect::startSoundDelay);
}

void SpawnedEffect::StartEffect(bool despawnOnExit, EffectParameters parameters)
{
    // The first step may already despawn the effect, which gives the fiber back.
    const Ref<Fiber> fiber = logic = FiberCtrl::Pool().AllocateFiber(FiberBucket::Update);
    try
    {
        fiber->Start(Run(despawnOnExit, std::move(parameters)));
    }
    catch (...)
    {
        // A failed first step must not leave the fiber running. The local reference is used
        // because `logic` may already be null.
        fiber->Terminate();
        throw;
    }
}

Routine SpawnedEffect::Run(bool despawnOnExit, EffectParameters parameters)
{
    // Registered before anything else runs, so that an exit during the first step also gives the
    // instance back.
    if (despawnOnExit)
        co_yield Fiber::OnExit{[this] { EffectPool::Instance()->DespawnEffect(Owner()); }};

    if (startSound)
        startSound->Play(startSoundDelay);
    Started(parameters);
    co_yield AnimationLogic(std::move(parameters));
    Ended();
    // The field is emptied before the call, so the callback runs once and may itself set a new
    // one.
    if (const auto finished = std::exchange(onFinished, nullptr))
        finished();
}

Routine SpawnedEffect::WaitUntilFinished()
{
    // A waiter that is stepped late must not take the instance's next use for this one.
    const int awaited = despawnCount;
    while (despawnCount == awaited && logic && !logic->IsTerminated())
        co_yield NextFrame;
}

void SpawnedEffect::Terminate()
{
    onFinished = nullptr;
    Fiber::TerminateIfAble(Ref(logic));
}

void SpawnedEffect::OnDespawned()
{
    // Releases the waiters: one that noted 3 sees 4 and stops, even if a new run has set `logic`
    // by then.
    ++despawnCount;
    onFinished = nullptr;
    Ref<Fiber> fiber = std::exchange(logic, nullptr);
    FiberCtrl::Pool().ReleaseFiber(fiber);
}

void SpawnedEffect::OnDestroyed()
{
    // At shutdown the pool may already be gone.
    if (const Ref<EffectPool>& pool = EffectPool::Instance())
        pool->ValidateEffectForDestruction(*this);
    Terminate();
    logic = nullptr;
}

void GroupEffect::Describe(TypeBuilder<GroupEffect>& type)
{
    type.Name("GroupEffect").Base<SpawnedEffect>().Field("subEffects", &GroupEffect::subEffects);
}

Routine GroupEffect::AnimationLogic(EffectParameters parameters)
{
    std::vector<Routine> waits;
    for (const Weak<SpawnedEffect>& effect : subEffects)
    {
        // The sub-effects belong to this template, so they must not despawn on their own. Each
        // gets its own copy of the parameters.
        effect->StartEffect(false, parameters);
        waits.push_back(effect->WaitUntilFinished());
    }
    co_yield FiberHelper::RunParallel(std::move(waits));
}

} // namespace fizzmere::board_view

#pragma once

#include "core/Any.h"
#include "core/routine/Routine.h"
#include "engine/pool/SpawnPool.h"

#include <functional>
#include <vector>

// The base of every effect that the board starts from the pool.

namespace fizzmere {
class Fiber;
}

namespace fizzmere::board_view {

class SoundReference;

/// What a spawn hands to its effect. Each kind of effect fixes the layout.
using EffectParameters = std::vector<Any>;

/// The base of the component on the root of every effect template. An instance is reused, so its routine sets
/// everything that it animates.
class SpawnedEffect : public Component, public IDespawnListener
{
public:
    /// The routine takes its first step inside this call.
    void StartEffect(bool despawnOnExit, EffectParameters parameters);
    Routine WaitUntilFinished();

    /// Ends the effect without Ended or `onFinished`.
    void Terminate();

    /// Whether it counts as playing, and moves later effects nearer.
    virtual bool SpawnCountingEnabled() const { return true; }

    void OnDespawned() override;

    static void Describe(TypeBuilder<SpawnedEffect>& type);

    int prewarmAmount = 0;

    /// Optional; played at every start.
    Weak<SoundReference> startSound;
    float startSoundDelay = 0;

    /// Called once if the routine runs to its end. Set it after the spawn.
    std::function<void()> onFinished;

    /// Runs while the spawned copy is still off, so that what it sets is there when the copy's parts switch on.
    virtual void Prepare(const EffectParameters& /*parameters*/) {}

protected:
    virtual Routine AnimationLogic(EffectParameters parameters) = 0;
    virtual void Started(const EffectParameters& /*parameters*/) {}
    virtual void Ended() {}

    void OnDestroyed() override;

private:
    Routine Run(bool despawnOnExit, EffectParameters parameters);

    Ref<Fiber> logic;
    int despawnCount = 0;
};

/// Runs other effects of its template side by side, with the same parameters.
class GroupEffect : public SpawnedEffect
{
public:
    static void Describe(TypeBuilder<GroupEffect>& type);

    std::vector<Weak<SpawnedEffect>> subEffects;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
};

} // namespace fizzmere::board_view

#pragma once

#include "core/routine/Routine.h"
#include "engine/scene/Component.h"

// The steps through which the story's scenes run.

namespace fizzmere {
class Fiber;
}

namespace fizzmere::meta {

/// One step of a story scene, with the objects that it shows while it runs.
class StoryState : public Component
{
public:
    virtual void Initialize();
    virtual void Destroy();
    virtual void Enter();
    virtual void Exit();

    /// What the step does, from its start to its end.
    virtual Routine Logic() = 0;

    /// Once a frame while the step is the current one. (Components' own Update runs in every frame.)
    virtual void UpdateState() {}

    static void Describe(TypeBuilder<StoryState>& type);

protected:
    Weak<SceneObject> pivot;
};

/// Runs its steps one after the other, on a fiber of its own that it steps once a frame.
class StoryStateMachine : public Component
{
public:
    void StartMachine();
    void StopMachine();

    /// The step that runs, or the last one once all have run.
    const Weak<StoryState>& CurrentState() const { return currentState; }

    static void Describe(TypeBuilder<StoryStateMachine>& type);

protected:
    /// In the order in which they run.
    virtual std::vector<Weak<StoryState>> GetStates() const = 0;

private:
    void OnStarted() override { StartMachine(); }
    void OnDestroyed() override { StopMachine(); }
    void Update() override;
    Routine Run();

    Ref<Fiber> fiber;
    Weak<StoryState> currentState;
};

} // namespace fizzmere::meta

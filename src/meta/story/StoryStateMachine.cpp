/*
 * Runs a scene's states in sequence on one fiber: all are initialized, then each is entered, runs
 * its Logic to the end and is exited. Each state shows its pivot only between Enter and Exit.
 */
#include "meta/story/StoryStateMachine.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::meta {

void StoryState::Describe(TypeBuilder<StoryState>& type)
{
    type.Name("StoryState").Base<Component>().Field("pivot", &StoryState::pivot);
}

void StoryState::Initialize()
{
    pivot->SetActive(false);
}

void StoryState::Destroy()
{
    // The pivot may already be gone when the scene is torn down.
    if (pivot)
        pivot->SetActive(false);
}

void StoryState::Enter()
{
    pivot->SetActive(true);
}

void StoryState::Exit()
{
    pivot->SetActive(false);
}

void StoryStateMachine::Describe(TypeBuilder<StoryStateMachine>& type)
{
    type.Name("StoryStateMachine").Base<Component>();
}

void StoryStateMachine::StartMachine()
{
    if (!fiber)
        fiber = New<Fiber>(FiberBucket::Manual);
    fiber->Start(Run());
    // The first step is taken here rather than at the next Update.
    fiber->Step();
}

void StoryStateMachine::StopMachine()
{
    if (fiber)
        fiber->Terminate();
}

void StoryStateMachine::Update()
{
    if (fiber)
        fiber->Step();
    if (currentState)
        currentState->UpdateState();
}

Routine StoryStateMachine::Run()
{
    const std::vector<Weak<StoryState>> states = GetStates();
    for (const Weak<StoryState>& state : states)
        state->Initialize();
    // Registered before any state is entered, so stopping midway still destroys them all, though
    // Exit is skipped.
    co_yield Fiber::OnExit{[states] {
        for (const Weak<StoryState>& state : states)
            if (state)
                state->Destroy();
    }};

    for (const Weak<StoryState>& state : states)
    {
        // Set before Enter with no yield between, so UpdateState never meets a state that has not
        // been entered.
        currentState = state;
        state->Enter();
        co_yield state->Logic();
        state->Exit();
    }
}

} // namespace fizzmere::meta

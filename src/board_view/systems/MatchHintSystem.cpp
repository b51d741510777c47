/*
 * Blinks a randomly chosen playable group after a random pause, over and over, while the
 * simulation is not running. FollowBoard starts or ends the routine whenever the simulation's
 * state changes or the world is cleared, and Step moves it on. Initialize must come before
 * SetSimulation, because FollowBoard needs the fiber.
 */
#include "board_view/systems/MatchHintSystem.h"

#include "board/rules/LevelSimulation.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Matchable.h"
#include "board_view/systems/Renderable.h"
#include "core/types/TypeBuilder.h"
#include "engine/time/Random.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "runtime/collections/CollectionExtensions.h"

namespace fizzmere::board_view {

using namespace board;

void MatchHintSystem::Describe(TypeBuilder<MatchHintSystem>& type)
{
    type.Name("MatchHintSystem")
        .Base<BlinkingSystem>()
        .Field("delayMin", &MatchHintSystem::delayMin)
        .Field("delayMax", &MatchHintSystem::delayMax);
}

void MatchHintSystem::SetSimulation(const Ref<LevelSimulation>& simulation)
{
    levelSimulation = simulation;
    simulation->IsRunningChanged.Subscribe(this, &MatchHintSystem::FollowBoard);
    // The event tells only of later changes, so a board already at rest has to be picked up here.
    FollowBoard();
}

void MatchHintSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<CellElement, Matchable, Renderable>();
}

void MatchHintSystem::Initialize(World&)
{
    animFiber = New<Fiber>(FiberBucket::Manual);
}

void MatchHintSystem::Step(float)
{
    // With no function set, hints are enabled.
    if (!enabledFunction || enabledFunction())
        animFiber->Step();
}

void MatchHintSystem::SystemDestroyed()
{
    // OnDestroyed calls this method too; the exchange leaves null, so a second run does not
    // unsubscribe again.
    if (const Weak<LevelSimulation> simulation = std::exchange(levelSimulation, nullptr))
        simulation->IsRunningChanged.UnsubscribeAll(this);
    Fiber::TerminateIfAble(animFiber);
    enabledFunction = nullptr;
}

void MatchHintSystem::FollowBoard()
{
    // Without a simulation, hints stop as if the board were running. Each start is a new routine,
    // so the pause begins again after every move.
    if (levelSimulation && !levelSimulation->IsRunning())
        animFiber->Start(ShowHints());
    else
        animFiber->Terminate();
}

Routine MatchHintSystem::ShowHints()
{
    while (true)
    {
        co_yield FiberHelper::Wait(Random::Range(delayMin, delayMax));
        // The group is chosen after the pause, from the pieces as they are by then. If none is
        // playable, a new pause follows in the next frame.
        if (EntityList group = ChooseGroup(); !group.empty())
            co_yield BlinkEntity(std::move(group));
        else
            co_yield NextFrame;
    }
}

// Every piece is as likely to come first, so larger groups are hinted more often.
EntityList MatchHintSystem::ChooseGroup() const
{
    // A copy, since it is shuffled and cut down below.
    EntityList pieces = Entities();
    runtime::CollectionExtensions::Shuffle(pieces);
    // With playable groups of 6 and 3 pieces, the larger is found first 6 times in 9.
    const auto playable = std::ranges::find_if(pieces, [](const Ref<Entity>& piece) {
        const auto& matchable = piece->Get<Matchable>();
        return matchable.GroupSize() >= matchable.minToTriggerAttack;
    });
    if (playable == pieces.end())
        return {};

    // Read before the erase, which shifts the pieces and would leave the iterator pointing at
    // another one.
    const int group = (*playable)->Get<Matchable>().MatchGroup();
    std::erase_if(pieces, [group](const Ref<Entity>& piece) { return piece->Get<Matchable>().MatchGroup() != group; });
    return pieces;
}

} // namespace fizzmere::board_view

/*
 * Turns a tapped group into one new piece, in two stages. The tap marks the members as merging,
 * schedules their damage and leaves a PieceCreator on the tapped piece; PieceCreatorSystem later
 * finds that piece dead and fills its cell. The PieceCreator is all that passes between the two
 * systems, so type and colour are settled at the tap, while the members are still there.
 */
#include "board/rules/MergeSystems.h"

#include "board/LogCategory.h"
#include "board/ecs/World.h"
#include "board/rules/RandomSystem.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/DelayedAction.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Identifiable.h"
#include "board/rules/components/Matchable.h"
#include "board/rules/components/PieceMerger.h"
#include "board/rules/components/Power.h"

#include <algorithm>

namespace fizzmere::board {

namespace {

/// The earliest entry of the leader's list that fits one of the other members.
EntityType FindMergeType(const Entity& leader, const EntityList& members)
{
    // An entry is looked up by the leader's reported group size and a member's id, and a negative
    // index means no fit. If two other members fit entries 4 and 1, entry 1 wins. The leader
    // itself is left out, so a group of one gives None.
    const auto& merger = leader.Get<PieceMerger>();
    const int size = leader.Get<Matchable>().GroupSize();
    std::optional<int> best;
    for (const Ref<Entity>& member : members)
    {
        const int index = merger.GetIndexSpawn(size, member->Get<Identifiable>().id);
        if (index >= 0 && member != &leader && (!best || index < *best))
            best = index;
    }
    return best ? merger.types[*best].pieceToSpawn : EntityType::None;
}

ColorType FirstColor(const EntityList& members)
{
    for (const Ref<Entity>& member : members)
    {
        if (const auto color = ColorOf(*member))
            return *color;
    }
    // Used when no member has a colour. It shows only if the new piece is Colorable, as DoSpawn
    // sets no colour on others.
    return ColorType::Blue;
}

} // namespace

Entity& ClickPieceMergerSystem::FindHighestPriorityMergerEntity(Entity& tapped) const
{
    const Power* highest = nullptr;
    for (const Ref<Entity>& member : MembersOfGroup(tapped))
    {
        const Power* power = member->GetComponent<Power>();
        // On equal priority the member that comes first in the system's list stays the leader.
        if (power && (!highest || power->priority > highest->priority))
            highest = power;
    }
    return highest ? highest->GetEntity() : tapped;
}

void ClickPieceMergerSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Matchable, Clickable, CellElement, BoardPosition, PieceMerger, Identifiable>();
}

void ClickPieceMergerSystem::EntityAdded(Entity& entity)
{
    entity.Get<Clickable>().Clicked.Subscribe(this, &ClickPieceMergerSystem::OnClicked);
}

void ClickPieceMergerSystem::EntityRemoved(Entity& entity)
{
    entity.Get<Clickable>().Clicked.Unsubscribe(this, &ClickPieceMergerSystem::OnClicked);
}

void ClickPieceMergerSystem::OnClicked(Clickable& clickable)
{
    Entity& tapped = clickable.GetEntity();
    const Entity& leader = FindHighestPriorityMergerEntity(tapped);
    // This is the size that Regroup wrote, cap included: with a maximum group size below
    // MinAmount, plain pieces never merge.
    if (leader.Get<Matchable>().GroupSize() < leader.Get<PieceMerger>().MinAmount())
        return;

    // A list of its own, so the loop does not depend on what happens to the system's entities
    // meanwhile.
    const EntityList members = MembersOfGroup(leader);
    for (const Ref<Entity>& member : members)
    {
        Absorb(member);
        // Goes to the tapped piece's merger even when another member leads, once for each member
        // including the tapped one, and before any of them is damaged.
        tapped.Get<PieceMerger>().InvokeEntityMerged(*member);
    }

    EntityType result = FindMergeType(leader, members);
    // The members die all the same; only the new piece and the longer pause are left out.
    if (!result.IsValid())
        return;
    auto& creator = tapped.AddComponent<PieceCreator>();
    creator.typeToCreate = std::move(result);
    creator.color = FirstColor(members);
    // The pause outlasts the damage delay, 0.35 against 0.3 seconds, which leaves 0.05 seconds to
    // put the new piece into the cell before anything can fall into it.
    DelayedAction::HoldBoard(GetWorld(), MergePause);
}

EntityList ClickPieceMergerSystem::MembersOfGroup(const Entity& piece) const
{
    EntityList members;
    std::ranges::copy_if(entities, std::back_inserter(members), [&](const Ref<Entity>& other) {
        return other->Get<Matchable>().MatchGroup() == piece.Get<Matchable>().MatchGroup();
    });
    return members;
}

void ClickPieceMergerSystem::Absorb(const Ref<Entity>& member)
{
    member->Get<Matchable>().isMerging = true;
    // The captured Ref keeps the member alive until the delay is over. It may have left the world
    // by then, and this system does not require Health, so both are checked when the damage is
    // due.
    DelayedAction::HoldBoard(GetWorld(), MergeDamageDelay, [member] {
        if (!member->IsRemoved() && member->Has<Health>())
            member->Get<Health>().DoDamage(1, true);
    });
}

void PieceCreatorSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Health, PieceCreator, CellElement, BoardPosition>();
}

void PieceCreatorSystem::Initialize(World& world)
{
    random = world.GetSystem<RandomSystem>();
}

void PieceCreatorSystem::Update(float)
{
    for (const Ref<Entity>& entity : entities)
    {
        // The dead piece must still be in its cell at this point, because DoSpawn reads the cell
        // and position from it.
        if (entity->Get<Health>().IsDead())
            DoSpawn(*entity);
    }
}

void PieceCreatorSystem::DoSpawn(Entity& dead)
{
    const auto& creator = dead.Get<PieceCreator>();
    const Ref<Entity> piece = createPiece(creator.typeToCreate.id, dead.Get<BoardPosition>().position, 0);
    if (!piece)
        return;
    if (!piece->Has<CellElement>())
    {
        runtime::Log::Error(LogCategory, "Spawned elements need a CellElement component");
        return;
    }

    piece->Get<CellElement>().SetCell(dead.Get<CellElement>().GetCell());
    if (auto* colorable = piece->GetComponent<Colorable>())
        colorable->SetColor(creator.color);
    if (auto* rotatable = piece->GetComponent<Rotatable>())
        rotatable->SetDirection(static_cast<Rotatable::DirectionType>(random->Range(0, 2)));
    // Raised last, so listeners get the piece with its cell, colour and direction set.
    creator.EntityCreated.Raise(*piece);
}

} // namespace fizzmere::board

/*
 * Builds pieces from templates and reuses the components of pieces that have left the world. The
 * factory registers as the world's recycler; EntityLeft renews a leaving piece's components and
 * stacks them under its kind, and CreatePiece takes them off again. Both rely on the component
 * order that KindOf records once per id, so CreatePiece must add components in exactly that order.
 * WorldCleared empties the stacks and restarts the counts.
 */
#include "board/rules/PieceFactory.h"

#include "board/LogCategory.h"
#include "board/ecs/EntityPrefab.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Identifiable.h"
#include "board_view/systems/Renderable.h"

#include <algorithm>

namespace fizzmere::board {

using board_view::Renderable;
using board_view::Transform2d;
using board_view::Velocity;

namespace {

constexpr float DelayPerPieceInRow = 0.05f;

} // namespace

PieceFactory::PieceFactory(Weak<World> world, Ref<EntityPrefabDatabase> database)
    : world(std::move(world)), database(std::move(database))
{
    if (this->world)
        this->world->SetRecycler(this);
}

PieceFactory::~PieceFactory()
{
    // The world holds a plain pointer to this factory, so it must be taken back; the weak
    // reference is empty if the world went first.
    if (world)
        world->SetRecycler(nullptr);
}

bool PieceFactory::CanCreate(const std::string& id)
{
    if (database->FindPrefab(id))
        return true;
    if (missingIds.insert(id).second)
        runtime::Log::Error(LogCategory, "There is no template for the piece \"" + id + "\"");
    return false;
}

PieceFactory::Kind& PieceFactory::KindOf(const std::string& id, EntityPrefab& prefab)
{
    const auto [found, isNew] = kinds.try_emplace(id);
    Kind& kind = found->second;
    if (!isNew)
        return kind;

    // The slots as a new piece fills them: the template's, then those that every piece gets.
    bool isRenewable = true;
    const auto add = [&](int index, bool renewable) {
        // A slot that comes up twice also rules out reuse, since a leaving piece has one component
        // per slot and could not fill the order.
        isRenewable = isRenewable && renewable && !kind.slots.test(index);
        kind.slots.set(index);
        kind.order.push_back(index);
    };
    for (const Ref<IComponent>& cached : prefab.CachedComponents())
    {
        if (!cached)
            isRenewable = false;
        else
            add(cached->TypeIndex(), cached->IsRenewable());
    }
    // These additions and their conditions must match those in CreatePiece. If they differ, kept
    // components end up in the wrong slots.
    add(ComponentHelper::Id<Identifiable>, Identifiable::Renewable);
    if (kind.slots.test(ComponentHelper::Id<BoardPosition>))
        add(ComponentHelper::Id<Transform2d>, Transform2d::Renewable);
    if (kind.slots.test(ComponentHelper::Id<CellElement>) && kind.slots.test(ComponentHelper::Id<Gravity>))
        add(ComponentHelper::Id<Velocity>, Velocity::Renewable);
    kind.isCell = kind.slots.test(ComponentHelper::Id<Cell>);
    // An empty order marks a kind that is built new every time: CreatePiece sees a stride of 0,
    // and EntityLeft keeps nothing.
    if (!isRenewable)
        kind.order.clear();
    return kind;
}

Ref<Entity> PieceFactory::CreatePiece(const std::string& id, Point cell)
{
    if (!CanCreate(id))
        return nullptr;

    EntityPrefab& prefab = *database->FindPrefab(id);
    Kind& kind = KindOf(id, prefab);
    if (kind.isCell)
        ++cellCount;

    // A kept piece's components take the places of new ones, in the order in which new ones are added.
    const Ref<Entity> piece = world->CreateEntity();
    // Spares lie in runs of one piece each, and the last run is used first. With 5 components to a
    // piece and 10 spares, next starts at 5, entries 5 to 9 are moved out, and the list is cut
    // back to 5.
    const std::size_t stride = kind.order.size();
    const bool isKept = stride > 0 && kind.spares.size() >= stride;
    std::size_t next = isKept ? kind.spares.size() - stride : 0;
    const auto add = [&](int index) -> IComponent& {
        return isKept ? piece->AddComponent(std::move(kind.spares[next++])) : piece->AddComponent(index);
    };
    if (isKept)
    {
        // No null check is needed: a template with an empty entry has no order, so its pieces are
        // never built from spares.
        for (const Ref<IComponent>& cached : prefab.CachedComponents())
            add(cached->TypeIndex()).CloneInternal(*cached);
    }
    else
        prefab.AddToEntity(*piece);

    // EntityLeft finds the kind again by this id.
    static_cast<Identifiable&>(add(ComponentHelper::Id<Identifiable>)).id = id;
    if (auto* place = piece->GetComponent<BoardPosition>())
        place->position = cell;
    if (auto* renderable = piece->GetComponent<Renderable>())
        renderable->prefabId = id;
    if (piece->Has<BoardPosition>())
        add(ComponentHelper::Id<Transform2d>);
    if (piece->Has<CellElement>() && piece->Has<Gravity>())
        add(ComponentHelper::Id<Velocity>);
    if (isKept)
    {
        kind.spares.resize(kind.spares.size() - stride);
        --spareCount;
    }
    AlignVisualPosition(*piece);
    return piece;
}

Ref<Entity> PieceFactory::SpawnEntity(const std::string& id, Point cell, int indexInRow)
{
    const Ref<Entity> piece = CreatePiece(id, cell);
    if (!piece || !piece->Has<BoardPosition>() || !piece->Has<CellElement>() || indexInRow < 1)
        return piece;

    auto& transform = piece->Get<Transform2d>();
    // Only the drawn position moves; BoardPosition keeps the target cell. For cell (3, 7) and
    // index 2 the piece is placed at (3, 8), raised by 2 more, and waits 0.1 seconds.
    transform.PlaceAt(cell + Point(0, 1));
    transform.SetPosition(transform.Position() + Vector2(0, static_cast<float>(indexInRow)));
    transform.delay = static_cast<float>(indexInRow) * DelayPerPieceInRow;
    transform.spawnedIndex = indexInRow;
    return piece;
}

void PieceFactory::AlignVisualPosition(Entity& entity)
{
    if (entity.Has<BoardPosition>() && entity.Has<Transform2d>())
        entity.Get<Transform2d>().PlaceAt(entity.Get<BoardPosition>().position);
}

void PieceFactory::EntityLeft(Entity&, LeftComponents& components)
{
    const auto* identity = static_cast<const Identifiable*>(components[ComponentHelper::Id<Identifiable>].Get());
    // The limit is shared by all kinds: no more pieces are kept than cells were created since the
    // last clear.
    if (spareCount >= cellCount || !identity)
        return;
    const auto found = kinds.find(identity->id);
    if (found == kinds.end() || found->second.order.empty())
        return;

    // Only a piece that still has just the components that a new one gets, held by no one else.
    Kind& kind = found->second;
    const auto isLeft = [](const Ref<IComponent>& component) { return static_cast<bool>(component); };
    // Together with the check of each slot below, an equal count proves that the sets are the
    // same. A piece that gained a component its template lacks, such as a PieceCreator, is turned
    // away.
    if (std::ranges::count_if(components, isLeft) != std::ssize(kind.order))
        return;
    for (const int index : kind.order)
        if (!components[index] || !components[index]->HasSingleOwner())
            return;

    // Room for as many as may be kept, at once: the list goes at every clear, and would grow again piece by piece.
    if (kind.spares.capacity() == 0)
        kind.spares.reserve(kind.order.size() * static_cast<std::size_t>(cellCount));
    const std::size_t start = kind.spares.size();
    for (const int index : kind.order)
    {
        // A run must be whole or absent, as CreatePiece counts in strides. If the third component
        // fails, the two already stacked are dropped again.
        if (!components[index]->Renew())
        {
            kind.spares.resize(start);
            return;
        }
        kind.spares.push_back(std::move(components[index]));
    }
    ++spareCount;
}

void PieceFactory::WorldCleared()
{
    // The kinds themselves stay, since their order depends on the template and not on the level.
    for (auto& [id, kind] : kinds)
        kind.spares = {};
    spareCount = 0;
    cellCount = 0;
}

} // namespace fizzmere::board

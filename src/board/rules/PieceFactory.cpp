#include "board/rules/PieceFactory.h"

#include "board/LogCategory.h"
#include "board/ecs/EntityPrefab.h"
#include "board/ecs/World.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Identifiable.h"
#include "board_view/systems/Renderable.h"

namespace fizzmere::board {

using board_view::Renderable;
using board_view::Transform2d;
using board_view::Velocity;

namespace {

constexpr float DelayPerPieceInRow = 0.05f;

void AddVisualComponents(Entity& entity)
{
    if (auto* renderable = entity.GetComponent<Renderable>())
        renderable->prefabId = entity.Get<Identifiable>().id;
    if (entity.Has<BoardPosition>())
        entity.AddComponent<Transform2d>();
    if (entity.Has<CellElement>() && entity.Has<Gravity>())
        entity.AddComponent<Velocity>();
}

} // namespace

PieceFactory::PieceFactory(Weak<World> world, Ref<EntityPrefabDatabase> database)
    : world(std::move(world)), database(std::move(database))
{}

bool PieceFactory::CanCreate(const std::string& id)
{
    if (database->FindPrefab(id))
        return true;
    if (missingIds.insert(id).second)
        runtime::Log::Error(LogCategory, "There is no template for the piece \"" + id + "\"");
    return false;
}

Ref<Entity> PieceFactory::CreatePiece(const std::string& id, Point cell)
{
    if (!CanCreate(id))
        return nullptr;

    const Ref<Entity> piece = world->CreateEntity();
    database->FindPrefab(id)->AddToEntity(*piece);
    piece->AddComponent<Identifiable>().id = id;
    if (auto* place = piece->GetComponent<BoardPosition>())
        place->position = cell;
    AddVisualComponents(*piece);
    AlignVisualPosition(*piece);
    return piece;
}

Ref<Entity> PieceFactory::SpawnEntity(const std::string& id, Point cell, int indexInRow)
{
    const Ref<Entity> piece = CreatePiece(id, cell);
    if (!piece || !piece->Has<BoardPosition>() || !piece->Has<CellElement>() || indexInRow < 1)
        return piece;

    auto& transform = piece->Get<Transform2d>();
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

} // namespace fizzmere::board

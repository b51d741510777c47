#pragma once

#include "board/ecs/Entity.h"
#include "board/rules/Point.h"

#include <set>
#include <string>

namespace fizzmere::board {

class EntityPrefabDatabase;

/// Makes a world's entities from their templates, ready to be drawn.
class PieceFactory : public Object
{
public:
    PieceFactory(Weak<World> world, Ref<EntityPrefabDatabase> database);

    EntityPrefabDatabase& Database() const { return *database; }

    /// Whether the id has a template. One that has none is logged, once.
    bool CanCreate(const std::string& id);

    /// Null for an id without a template. The piece is in no cell yet, and joins its systems at the next step.
    Ref<Entity> CreatePiece(const std::string& id, Point cell);

    /// The SpawnFunction of the rules.
    Ref<Entity> SpawnEntity(const std::string& id, Point cell, int indexInRow);

    /// Moves the drawn position to the entity's cell.
    static void AlignVisualPosition(Entity& entity);

private:
    Weak<World> world;
    Ref<EntityPrefabDatabase> database;
    std::set<std::string> missingIds;
};

} // namespace fizzmere::board

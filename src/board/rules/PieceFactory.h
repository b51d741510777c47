#pragma once

#include "board/ecs/World.h"
#include "board/rules/Point.h"

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace fizzmere::board {

class EntityPrefab;
class EntityPrefabDatabase;

/// Makes a world's entities from their templates, ready to be drawn.
///
/// The components of a removed piece that no one else holds are kept, renewed, and given to the next piece of its
/// kind in place of new ones: a busy board clears and refills pieces by the dozen. No more are kept than the board has
/// cells, and none once the world is cleared.
class PieceFactory : public Object, EntityRecycler
{
public:
    PieceFactory(Weak<World> world, Ref<EntityPrefabDatabase> database);
    ~PieceFactory() override;

    EntityPrefabDatabase& Database() const { return *database; }

    /// Whether the id has a template. One that has none is logged, once.
    bool CanCreate(const std::string& id);

    /// Null for an id without a template. The piece is in no cell yet, and joins its systems at the next step.
    Ref<Entity> CreatePiece(const std::string& id, Point cell);

    /// The SpawnFunction of the rules.
    Ref<Entity> SpawnEntity(const std::string& id, Point cell, int indexInRow);

    /// Moves the drawn position to the entity's cell.
    static void AlignVisualPosition(Entity& entity);

    /// How many removed pieces wait to be taken again.
    int SpareCount() const { return spareCount; }

private:
    /// What the pieces of one id are made of.
    struct Kind
    {
        /// The slots of a new piece in the order in which they are filled; empty when its components are not kept.
        std::vector<int> order;
        ComponentSet slots;
        bool isCell = false;

        /// The components of the kept pieces, one piece after another, each in the order of the slots.
        std::vector<Ref<IComponent>> spares;
    };

    Kind& KindOf(const std::string& id, EntityPrefab& prefab);

    void EntityLeft(Entity& entity, LeftComponents& components) override;
    void WorldCleared() override;

    Weak<World> world;
    Ref<EntityPrefabDatabase> database;
    std::set<std::string> missingIds;
    std::unordered_map<std::string, Kind> kinds;
    /// The cells made since the world was last cleared, which bound the pieces kept.
    int cellCount = 0;
    int spareCount = 0;
};

} // namespace fizzmere::board

#pragma once

#include "board/ecs/EntityType.h"
#include "board/rules/Point.h"
#include "board/rules/components/Colorable.h"

#include <functional>
#include <vector>

namespace fizzmere::board {

/// Makes a piece for a cell, and gives null for an id without a template. The n-th piece in a row starts to fall
/// from above the cell, a little later than the one before; piece 0 appears in place.
using SpawnFunction = std::function<Ref<Entity>(const std::string& id, Point cell, int indexInRow)>;

/// Fills its cell whenever the cell is empty.
class Spawner : public LogicComponent<Spawner>
{
public:
    enum class SpawnBehaviour
    {
        Always,
        StopWhenGoalReached,
        StopWhenEnoughOnBoard,
    };

    struct SpawnType
    {
        EntityType type;
        float weight = 0;

        // For both limits, 0 or less means none.
        int boardMax = 0;
        int maxPerTurn = 0;
        SpawnBehaviour behaviour = SpawnBehaviour::Always;

        /// Filled when a level is loaded, from the type's data.
        std::optional<ColorType> color;

        /// The values that every piece of this type takes; null for none.
        Ref<Entity> deserializedEntity;
    };

    std::vector<SpawnType> spawnTypes;
    int spawnedInARow = 0;
    bool didSpawnLastFrame = false;

    /// Picks by weight among the accepted types, with a marker in 0..1. Null when they weigh nothing.
    const SpawnType* GetSpawnType(float normalizedMarker, const std::function<bool(const SpawnType&)>& accepts) const;

    /// One of the colours in which plain pieces spawn; red when there is none.
    ColorType GetRandomColor(float normalizedMarker) const;

    void Clone(const Spawner& source) override { spawnTypes = source.spawnTypes; }
};

} // namespace fizzmere::board

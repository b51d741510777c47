#pragma once

#include "board/ecs/Entity.h"
#include "board/rules/ParsedElementData.h"
#include "board/rules/components/Spawner.h"
#include "level/data/Level.h"

#include <map>

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::board {

class PieceFactory;
class TopCellSpawnerSystem;

/// Fills an empty world with one level.
///
/// Levels can be downloaded, so one that could not be played to rest is refused with an error that names it.
class LevelLoader
{
public:
    LevelLoader(World& world, PieceFactory& pieces, const level::Level& level, ParsedElementData* parsed = nullptr)
        : world(world), pieces(pieces), level(level), parsed(parsed)
    {}

    /// A world without top-cell spawners, as in editor mode, gets only the cells and what stands on them.
    void Load(level::LevelDifficulty difficulty);

private:
    using Palettes = std::map<std::string, std::vector<ColorType>>;

    void CreateElements();
    void PutElementsIntoCells();
    void SetSpawnTypes(TopCellSpawnerSystem& topCells);
    void CreateGoals(level::LevelDifficulty difficulty);
    Palettes FindSpawnColors(const Spawner& spawner);
    void ReplaceRandomColors(const Palettes& palettes);

    void CheckJson(const std::string& id, const std::string& json) const;
    /// Null for empty text. Fails for text that is no JSON object.
    Ref<JsonMap> ParseData(const std::string& id, const std::string& json) const;
    void CheckExtent(const Entity& entity) const;
    void CheckCells() const;
    void CheckSpawner(const Spawner& spawner, int layer) const;
    [[noreturn]] void Fail(const std::string& problem) const;

    World& world;
    PieceFactory& pieces;
    const level::Level& level;
    ParsedElementData* parsed;
    EntityList cells;
};

} // namespace fizzmere::board

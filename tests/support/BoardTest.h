#pragma once

#include "board/ecs/EntityPrefab.h"
#include "level/data/Level.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SimplePlayer.h"

namespace fizzmere::board {

/// A simulation with the game's pieces. Boards are drawn in the layout notation of docs/levels.md.
class BoardTest : public EngineTest
{
protected:
    BoardTest();
    void TearDown() override;

    /// Gives the level this board, loads it and lets it settle. Nothing spawns unless the level says so.
    void Load(std::vector<std::string> rows, std::map<std::string, EntityType> legend = {}, int seed = 1);
    void StepBoard(int steps = 1);

    /// Taps, and lets the board settle.
    void Tap(Point cell);

    /// The board as it is, from the top row, with ids in place of legend keys.
    std::vector<std::string> Rows() const;

    /// The first that stands there, which must exist.
    Entity& PieceAt(Point cell) const;
    EntityList Pieces(std::string_view id) const;
    CollectGoal& Goal(int order) const;

    Ref<EntityPrefabDatabase> database;
    Ref<level::Level> level = New<level::Level>();
    Ref<LevelSimulation> simulation = New<LevelSimulation>();
    SimplePlayer player{simulation};
    int points = 0;
};

} // namespace fizzmere::board

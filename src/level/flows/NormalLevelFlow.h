#pragma once

#include "level/flows/LevelFlowBase.h"

namespace fizzmere::level {

struct LevelPlayed;

/// Plays a level of the main map, from its start popup back to the map, and stores a win.
class NormalLevelFlow : public LevelFlowBase
{
public:
    /// Without the start popup, the level is played even if it is not yet available.
    NormalLevelFlow(LevelProxy level, bool skipStartView);

private:
    Routine Logic() override;
    void ReturnToMap(const LevelPlayed& played) const;

    /// The running streak's free boosters, or its reserve of moves for a streak of extra moves.
    void TakeHotStreakBonus();
    /// Once the board's HUD is ready: greets the streak and brings in its reserve, with the board's input held.
    Routine PresentHotStreakBonus();

    bool skipStartView;
    std::vector<SelectedBooster> hotStreakBoosters;
    int lifeSaverMoves = 0;
};

} // namespace fizzmere::level

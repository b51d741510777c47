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

    bool skipStartView;
};

} // namespace fizzmere::level

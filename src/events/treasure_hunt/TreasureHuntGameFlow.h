#pragma once

#include "level/flows/LevelFlowBase.h"

namespace fizzmere::events {

/// Plays one level of the hunt and returns to its map. A lost level keeps the hunt's progress and may be tried again.
class TreasureHuntGameFlow : public level::LevelFlowBase
{
public:
    explicit TreasureHuntGameFlow(level::LevelProxy level) : LevelFlowBase(std::move(level)) {}

private:
    Routine Logic() override;
};

} // namespace fizzmere::events

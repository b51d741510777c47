#pragma once

#include "level/flows/LevelFlowBase.h"

namespace fizzmere::level {

/// Plays a level of the tournament's map and returns to it. A won score waits to be sent to the tournament; an attempt
/// lost after a move costs a tournament life.
class TournamentLevelFlow : public LevelFlowBase
{
public:
    explicit TournamentLevelFlow(LevelProxy level) : LevelFlowBase(std::move(level)) {}

private:
    Routine Logic() override;
};

} // namespace fizzmere::level

#pragma once

#include "level/flows/LevelFlowBase.h"

namespace fizzmere::meta {

/// Plays one level of the Wafer Heist and returns to its map. A loss after a move sends the climb back to its first
/// level; leaving before the first move changes nothing.
class OneLifeChallengeLevelFlow : public level::LevelFlowBase
{
public:
    explicit OneLifeChallengeLevelFlow(level::LevelProxy level) : LevelFlowBase(std::move(level)) {}

private:
    Routine Logic() override;
};

} // namespace fizzmere::meta

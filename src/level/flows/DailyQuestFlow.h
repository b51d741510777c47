#pragma once

#include "level/flows/LevelFlowBase.h"

namespace fizzmere::level {

/// Plays the current daily quest's level and returns to the quest path. A win is reported to the daily quest; a
/// lost attempt costs no life and shows no failed popup.
class DailyQuestFlow : public LevelFlowBase
{
public:
    /// `showLevelStartViewOnClose` is handed back to the quest path, which then leads on to the next main level.
    DailyQuestFlow(LevelProxy level, bool showLevelStartViewOnClose)
        : LevelFlowBase(std::move(level)), showLevelStartViewOnClose(showLevelStartViewOnClose)
    {}

    bool ShowLevelStartViewOnClose() const { return showLevelStartViewOnClose; }

private:
    Routine Logic() override;

    bool showLevelStartViewOnClose;
};

} // namespace fizzmere::level

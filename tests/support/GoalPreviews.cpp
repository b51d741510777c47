/*
 * Shows and closes a pooled view with levels of differing goal counts, and checks its icons and
 * the number of live objects. It first looks for suitable levels in the main database, then runs
 * two equal rounds and compares the object counts after each.
 */
#include "tests/support/GoalPreviews.h"

#include "board_view/goals/CollectGoalPreview.h"
#include "level/data/Level.h"
#include "level/data/MainProgressionManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ViewTest.h"

#include <gtest/gtest.h>

namespace fizzmere {

void ExpectClosedViewsKeepNoGoals(
    const std::function<Weak<board_view::CollectGoalPreview>(const level::LevelProxy&)>& show,
    const std::function<void()>& close)
{
    const auto database = level::MainProgressionManager::Instance()->GetDatabase();
    const auto goalsOf = [&](int index) {
        return Cast<level::Level>(database->GetLevel(index).LevelAsset())->collectGoals.size();
    };
    std::optional<int> oneGoal, twoGoals;
    for (int i = 0; i < database->NumberOfAvailableLevels() && !(oneGoal && twoGoals); ++i)
    {
        std::optional<int>& slot = goalsOf(i) == 1 ? oneGoal : twoGoals;
        if (!slot && goalsOf(i) <= 2)
            slot = i;
    }
    // Ends the function when a level is missing, before the empty optionals would be read below.
    ASSERT_TRUE(oneGoal && twoGoals);

    std::int64_t liveAfterFirstRound = 0;
    for (int round = 0; round < 2; ++round)
    {
        // Going from one goal to two and back shows icons left from an earlier level: if they
        // stayed, the third showing would have more than one.
        for (const int index : {*oneGoal, *twoGoals, *oneGoal})
        {
            SCOPED_TRACE(index);
            const Weak<board_view::CollectGoalPreview> preview = show(database->GetLevel(index));
            EXPECT_EQ(preview->Icons().size(), goalsOf(index));
            EXPECT_EQ(preview->Owner()->ChildCount(), std::ssize(preview->Icons()));
            close();
            // The row is looked at again after closing, so the view must outlive its close, as a
            // pooled one does.
            SettleViews();
            EXPECT_TRUE(preview->Icons().empty());
            EXPECT_EQ(preview->Owner()->ChildCount(), 0);
        }
        EngineTest::Step();
        // The first round may fill pools, so its end is the baseline. An object leaked at each
        // showing would make the second count three higher.
        if (round == 0)
            liveAfterFirstRound = Object::LiveCount();
    }
    EXPECT_EQ(Object::LiveCount(), liveAfterFirstRound);
}

} // namespace fizzmere

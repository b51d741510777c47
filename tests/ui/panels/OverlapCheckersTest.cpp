/*
 * Checks how overlap checkers turn a moving threshold or window into enter and leave reports. The
 * threshold checker hands back one change a call, the one-dimensional checker is called until it
 * returns false, and the two-dimensional one settles in a single call. The checkers remember which
 * elements are inside, so the expected reports depend on the calls made before.
 */
#include "ui/panels/OverlapCheckers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fizzmere::ui {
namespace {

using testing::ElementsAre;
using testing::Pair;
using Reports = std::vector<std::pair<int, bool>>;

/// Runs a checker to rest and gives its changes as (value, entered).
std::vector<std::pair<float, bool>> RunToRest(ThresholdChecker& checker, const std::vector<float>& values,
                                              float threshold)
{
    std::vector<std::pair<float, bool>> changes;
    // An empty result means that nothing is left to change for this threshold, so the loop ends
    // there.
    while (const auto change = checker.Check(threshold))
        changes.emplace_back(values[change->element], change->isInside);
    return changes;
}

TEST(ThresholdCheckers, MoveOneElementAtATimeAndKeepAnElementOnTheThreshold)
{
    std::vector<float> values{3, 1, 2};
    ThresholdChecker checker(values.size(), false, [&](std::size_t i) { return values[i]; });
    // With false, low values are inside: 2.5 lets in 1 and 2, smallest first, and 0 puts them out
    // in reverse order. At 1, the element exactly on the threshold keeps its state, here outside.
    EXPECT_THAT(RunToRest(checker, values, 2.5f), ElementsAre(Pair(1, true), Pair(2, true)));
    EXPECT_THAT(RunToRest(checker, values, 0), ElementsAre(Pair(2, false), Pair(1, false)));
    EXPECT_THAT(RunToRest(checker, values, 1), ElementsAre());
    EXPECT_THAT(RunToRest(checker, values, std::numeric_limits<float>::quiet_NaN()), ElementsAre());

    // The values are read again at each check: moved together, the elements are still found.
    for (float& value : values)
        value += 10;
    EXPECT_THAT(RunToRest(checker, values, 12.5f), ElementsAre(Pair(11, true), Pair(12, true)));

    // With true, high values are inside and the largest enters first. The NaN element is not
    // reported and does not keep 1 from entering later.
    std::vector<float> reversed{1, std::nanf(""), 3, 2};
    ThresholdChecker above(reversed.size(), true, [&](std::size_t i) { return reversed[i]; });
    EXPECT_THAT(RunToRest(above, reversed, 1.5f), ElementsAre(Pair(3, true), Pair(2, true)));
    EXPECT_THAT(RunToRest(above, reversed, 2), ElementsAre());
    EXPECT_THAT(RunToRest(above, reversed, -5), ElementsAre(Pair(1, true)));
}

TEST(OverlapCheckers, SpansThatOnlyTouchDoNotOverlapAndAClearedCheckerReportsAgain)
{
    Overlap1DChecker<int> checker({0, 1, 2}, [](int i) { return Vector2(i * 10, i * 10 + 10); });
    Reports reports;
    const auto record = [&](int element, bool isInside) { reports.emplace_back(element, isInside); };

    EXPECT_FALSE(Overlap1DChecker<int>({}, [](int) { return Vector2(); }).Check({0, 1}, record));
    while (checker.Check({10, 20}, record))
        continue;
    // Element 1 spans 10 to 20 and is reported out after its first edge and in after its second.
    // Elements 0 and 2 meet the window just at 10 and 20, so they stay out.
    EXPECT_THAT(reports, ElementsAre(Pair(0, false), Pair(2, false), Pair(1, false), Pair(1, true)));

    reports.clear();
    checker.Clear();
    while (checker.Check({10, 20}, record))
        continue;
    std::erase_if(reports, [](const auto& report) { return !report.second; });
    EXPECT_THAT(reports, ElementsAre(Pair(1, true)));
}

TEST(OverlapCheckers, AFirstCheckReportsEachEdgeAndAJumpOnlyTheNetChanges)
{
    // Cells 100 high in a column; the window shows two of them.
    Overlap2DChecker<int> checker({0, 1, 2, 3, 4, 5}, [](int i) { return Rect(0, i * 100, 100, 100); });
    Reports reports;
    const auto record = [&](int element, bool isInside) { reports.emplace_back(element, isInside); };

    checker.Check(Rect(0, 0, 100, 200), record);
    std::erase_if(reports, [](const auto& report) { return report.first != 1; });
    // A cell has four edges to pass: three reports say out, and the fourth says in.
    EXPECT_THAT(reports, ElementsAre(Pair(1, false), Pair(1, false), Pair(1, false), Pair(1, true)));

    reports.clear();
    // The window now spans 450 to 650, which meets cell 4 (400 to 500) and cell 5 (500 to 600).
    checker.Jump(Rect(0, 450, 100, 200), record);
    EXPECT_THAT(reports, ElementsAre(Pair(0, false), Pair(1, false), Pair(4, true), Pair(5, true)));

    reports.clear();
    checker.Check(Rect(150, 450, 100, 200), record);
    std::erase_if(reports, [](const auto& report) { return report.first < 4; });
    EXPECT_THAT(reports, ElementsAre(Pair(5, false), Pair(4, false)));
}

} // namespace
} // namespace fizzmere::ui

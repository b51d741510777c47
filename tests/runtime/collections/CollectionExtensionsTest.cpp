/*
 * Exercises list helpers for shuffling, merging and moving, two sort comparisons, and the listing
 * and comparing of types through their registry descriptions. A scripted random source makes the
 * shuffles predictable. The last test describes a type in a registry of its own, then picks static
 * fields by their value type and compares instances member by member.
 */
#include "runtime/collections/CollectionExtensions.h"

#include "core/types/TypeRegistry.h"
#include "runtime/collections/CompareUtils.h"
#include "runtime/collections/NamedConstants.h"
#include "runtime/collections/SortUtils.h"

#include <gmock/gmock.h>

namespace fizzmere::runtime {
namespace {

using namespace CollectionExtensions;
using testing::ElementsAre;
using testing::Pair;

// Returns the highest number a range allows and records the range, so a test can check the draws
// as well as the outcome.
struct HighestDraw
{
    int Range(int min, int max)
    {
        ranges.emplace_back(min, max);
        return max - 1;
    }

    std::vector<std::pair<int, int>> ranges;
};

TEST(CollectionExtensions, ShufflesDrawFromTheFront)
{
    std::vector list = Range(1, 3);
    HighestDraw random;
    Shuffle(list, random);
    // The draw from (0, 3) gives 2 and makes 3, 2, 1; the draw from (1, 3) gives 2 again and makes
    // 3, 1, 2.
    EXPECT_THAT(list, ElementsAre(3, 1, 2));
    // The range now starts one past the position being filled, so an element cannot be swapped
    // with itself.
    ShuffleNoSameIndices(list, random);
    EXPECT_THAT(random.ranges, ElementsAre(Pair(0, 3), Pair(1, 3), Pair(1, 3), Pair(2, 3)));
}

TEST(CollectionExtensions, MergingKeepsTheOldElementsThatHaveACounterpart)
{
    std::vector<std::string> current{"A1", "B1"};
    // A1 has no counterpart and goes, B1 stays in place of B2, C2 is added, and C3 is left out
    // because C2 already matches it.
    AddNewAndPruneOld(current, {"C2", "B2", "C3"}, [](const auto& a, const auto& b) { return a[0] == b[0]; });
    EXPECT_THAT(current, ElementsAre("B1", "C2"));
}

TEST(CollectionExtensions, MovesStopAtTheEnds)
{
    std::vector list{1, 2, 3};
    MoveUp(list, 1);
    MoveDown(list, 3);
    MoveDown(list, 9);
    SwapElements(list, 1, 9);
    // The calls before this one hit an end or name the absent 9 and change nothing; the next two
    // give 1, 3, 2 and then 3, 1, 2.
    MoveUp(list, 3);
    MoveDown(list, 1);
    EXPECT_THAT(list, ElementsAre(3, 1, 2));
}

TEST(SortUtils, KeepsTheSignWhenTheDifferenceOverflows)
{
    EXPECT_EQ(SortUtils::AscendingSort(INT32_MIN, 1), INT32_MIN);
    EXPECT_EQ(SortUtils::DescendingSort(INT32_MIN, 1), INT32_MAX);
}

struct Bag
{
    static inline const std::string first = "a", blank, last = "b";
    static const Bag empty;

    std::string owner;
    std::vector<int> items;
};
const Bag Bag::empty;

TEST(DescribedTypes, AreListedAndComparedByTheirMembers)
{
    TypeRegistry registry;
    registry.Game()
        .Add<Bag>("Bag")
        .StaticField("First", &Bag::first)
        .StaticField("Blank", &Bag::blank)
        .StaticField("Empty", &Bag::empty)
        .StaticField("Last", &Bag::last)
        .Field("owner", &Bag::owner)
        .Field("items", &Bag::items);
    EXPECT_THAT(GetNonEmptyConstStringValues(TypeOf<Bag>()), ElementsAre("a", "b"));
    EXPECT_THAT(GetStaticReadonlyNamesAndValues<Bag>().names, ElementsAre("Empty"));
    EXPECT_THROW(GetConstNamesAndValues<int>(TypeOf<Bag>()), Error);

    using CompareUtils::AreObjectsEqual;
    const Any bag(Bag{"Ann", {1, 2}});
    EXPECT_TRUE(AreObjectsEqual(bag, Any(Bag{"ANN", {1, 2}})));
    for (const auto& items : {std::vector{1}, {1, 3}, {1, 2, 3}})
        EXPECT_FALSE(AreObjectsEqual(bag, Any(Bag{"Ann", items})));
    EXPECT_FALSE(AreObjectsEqual(1, std::int64_t{1}));
    EXPECT_FALSE(AreObjectsEqual({}, {}));
}

} // namespace
} // namespace fizzmere::runtime

/*
 * Checks how a growable list edits by value and by position, which positions it refuses, and what
 * storage it keeps once emptied.
 */
#include "runtime/collections/BetterList.h"

#include "core/Error.h"

#include <gmock/gmock.h>

namespace fizzmere::runtime {
namespace {

using testing::ElementsAre;

TEST(BetterList, EditsKeepTheOrderAndBadPositionsChangeNothing)
{
    BetterList<int> list;
    EXPECT_THROW(list.Pop(), Error);

    list.AddRange(std::vector{1, 2, 1});
    list.InsertRange(std::vector{7, 8}, 2);
    // The list is now 1, 2, 7, 8, 1, and just the first 1 goes.
    list.Remove(1);
    list.RemoveAt(list.Size());
    EXPECT_THROW(list.RemoveAt(-1), Error);
    EXPECT_THROW(list.InsertRange(std::vector{9}, 5), Error);
    EXPECT_THAT(list.ToArray(), ElementsAre(2, 7, 8, 1));
}

TEST(BetterList, MayGrowWhileItIsIteratedAndKeepsItsStorageWhenCleared)
{
    BetterList<int> list;
    list.Add(1);
    for (const int number : list)
    {
        // The loop also meets the elements it appends, so it runs on until 33 is the last one.
        if (number < 33)
            list.Add(number + 1);
    }
    EXPECT_EQ(list.Peek(), 33);

    list.Clear();
    EXPECT_EQ(list.Capacity(), 64);
    list.Release();
    EXPECT_EQ(list.Capacity(), 0);
}

} // namespace
} // namespace fizzmere::runtime

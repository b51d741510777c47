/*
 * Tests coroutines that are stepped by hand: MoveNext runs a routine to its next co_yield and
 * Current shows what it yielded there. Nothing runs before the first step, and the frame lives as
 * long as a handle to it, or until the next yield when the handle is dropped from inside. The
 * later tests watch memory: frames of ended routines are kept for reuse per thread, which
 * CountAllocations and HeapBytes make visible.
 */
#include "core/routine/Routine.h"

#include "core/Error.h"
#include "tests/support/Allocations.h"

#include <gmock/gmock.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fizzmere {
namespace {

struct Counter : Object
{
    // The routine starts while no Ref to the object exists yet, but it must still come to own the
    // object afterwards.
    explicit Counter(Routine& started) { started = Count(2); }

    Routine Count(int times)
    {
        while (count < times)
        {
            ++count;
            co_yield NextFrame;
        }
    }

    int count = 0;
};

TEST(Routine, StartedInAConstructorOutlivesTheOwnersHandle)
{
    Routine routine;
    // The temporary Ref ends with this statement, so from here on only the routine keeps the
    // counter alive.
    const Weak<Counter> counter = New<Counter>(routine);
    EXPECT_EQ(counter->count, 0);
    while (routine.MoveNext())
        continue;
    EXPECT_EQ(counter->count, 2);

    routine = nullptr;
    EXPECT_FALSE(counter);
}

// The parameters are taken by value and live in the frame, so the use count of reached tells
// whether the frame still exists.
Routine DropSelf(std::function<void()> drop, std::shared_ptr<int> reached)
{
    drop();
    *reached = 1;
    co_yield NextFrame;
    *reached = 2;
}

TEST(Routine, DroppedWhileRunningGoesOnToItsNextYield)
{
    const auto reached = std::make_shared<int>();
    Routine routine;
    // The lambda clears the very handle whose routine is running, so the frame cannot be destroyed
    // until it yields.
    routine = DropSelf([&] { routine = nullptr; }, reached);
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_EQ(*reached, 1);
    // Just the test's own pointer is left, so the frame is gone, and the code behind the yield
    // never ran.
    EXPECT_EQ(reached.use_count(), 1);
}

struct Marker
{
    int value;
};

Routine YieldThenFail()
{
    co_yield Marker{4};
    // This inner routine is only yielded and never stepped, so its empty drop function is not
    // called.
    co_yield DropSelf({}, {});
    co_yield Routine();
    throw Error("failed");
}

TEST(Routine, ShowsWhatItYieldsAndEndsWithItsError)
{
    const Routine routine = YieldThenFail();
    EXPECT_THAT(routine.ToString(), testing::HasSubstr("YieldThenFail"));
    routine.MoveNext();
    ASSERT_NE(routine.Current().As<Marker>(), nullptr);
    EXPECT_EQ(routine.Current().As<Marker>()->value, 4);
    EXPECT_EQ(routine.Current().AsRoutine(), nullptr);
    routine.MoveNext();
    EXPECT_EQ(routine.Current().As<Marker>(), nullptr);
    ASSERT_NE(routine.Current().AsRoutine(), nullptr);
    EXPECT_TRUE(*routine.Current().AsRoutine());
    routine.MoveNext();
    // An empty routine that is yielded reads as no value at all.
    EXPECT_FALSE(routine.Current().HasValue());
    EXPECT_THROW(routine.MoveNext(), Error);
    // The error ended the routine, so a further step reports the end and does not throw again.
    EXPECT_FALSE(routine.MoveNext());
}

/// Too large for a copy to fit into a handle of its own.
struct Wide
{
    std::array<int, 8> values;
    std::string text;
};

Routine YieldKeptThenTemporary(std::shared_ptr<std::string> seen)
{
    const Wide kept{{}, std::string(40, 'k')};
    // kept is a named variable that the routine uses again after the yield, so the caller gets a
    // copy. The test moves the text out of that copy, and kept.text must still hold its 40
    // letters.
    co_yield kept;
    *seen = kept.text;
    // A temporary in a co_yield lives until the routine resumes, so Current can point straight at
    // it.
    co_yield Wide{{1, 2, 3, 4, 5, 6, 7, 8}, {}};
    *seen = "resumed";
}

TEST(Routine, AMarkerItKeepsIsCopiedAndATemporaryOneIsReadWhereItLiesUntilTheNextStep)
{
    const auto seen = std::make_shared<std::string>();
    // Room for 64 characters lets the assignment of 40 in the counted step do without an
    // allocation.
    seen->reserve(64);
    const Routine routine = YieldKeptThenTemporary(seen);
    routine.MoveNext();
    const std::string taken = std::move(routine.Current().As<Wide>()->text);
    EXPECT_EQ(taken, std::string(40, 'k'));

    const std::optional<int> allocations = CountAllocations([&] { routine.MoveNext(); });
    EXPECT_EQ(*seen, std::string(40, 'k'));
    // A missing count is taken as 0, so the check tells something only where allocations can be
    // counted.
    EXPECT_EQ(allocations.value_or(0), 0);
    ASSERT_NE(routine.Current().As<Wide>(), nullptr);
    EXPECT_EQ(routine.Current().As<Wide>()->values[7], 8);

    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(*seen, "resumed");
    EXPECT_FALSE(routine.Current().HasValue());
}

// A leading object reference is accepted because a member coroutine such as Count receives its
// object that way. Other references, pointers and views are refused, since the frame would store
// them without what they refer to.
static_assert(detail::AreRoutineParameters<const Counter&, std::string, Ref<Counter>>);
static_assert(!detail::AreRoutineParameters<Counter&, Counter&>);
static_assert(!detail::AreRoutineParameters<const Marker&>);
static_assert(!detail::AreRoutineParameters<int, const char*>);
static_assert(!detail::AreRoutineParameters<std::string_view>);

/// A frame of about the size that the array makes it.
template <std::size_t Bytes>
Routine Holding(int steps)
{
    // The array is used on both sides of the yield, so it has to be part of the frame.
    std::array<char, Bytes> room{};
    for (int i = 0; i < steps; ++i)
    {
        room[i % Bytes] = 1;
        co_yield NextFrame;
    }
}

void RunThrough(const Routine& routine)
{
    while (routine.MoveNext())
        continue;
}

TEST(Routine, FramesOfEndedRoutinesAreTakenAgainWithoutTheHeap)
{
    // The busiest moment so far: three at once, of two sizes.
    {
        // Having all three alive at once leaves two small frames and a large one behind, which is
        // as much as a round below needs.
        const Routine small = Holding<16>(2);
        const Routine other = Holding<16>(2);
        const Routine large = Holding<600>(2);
        RunThrough(small);
        RunThrough(large);
    }
    const std::optional<int> allocations = CountAllocations([] {
        for (int round = 0; round < 3; ++round)
        {
            const Routine small = Holding<16>(3);
            const Routine other = Holding<16>(1);
            const Routine large = Holding<600>(2);
            RunThrough(small);
            RunThrough(other);
            RunThrough(large);
        }
    });
    EXPECT_EQ(allocations.value_or(0), 0);
}

TEST(Routine, AMomentOfFarMoreRoutinesThanUsualGivesMostOfTheirFramesBackToTheHeap)
{
    const std::size_t before = HeapBytes();
    {
        std::vector<Routine> many;
        for (int i = 0; i < 400; ++i)
            many.push_back(Holding<600>(1));
        // 400 frames of at least 600 bytes come to 240,000 bytes or more while they are held.
        EXPECT_GT(HeapBytes() - before, 400 * 600);
    }
    // The bound of 102,400 bytes leaves room for at most 170 frames of that size.
    EXPECT_LT(HeapBytes() - before, 100 * 1024);
}

TEST(Routine, AFrameMayEndOnAnotherThreadAndOneKeptByAnEndedThreadIsLetGo)
{
    Routine made;
    std::thread([&made] {
        // This frame is made and first stepped on the worker, then finished and released on the
        // test's own thread.
        made = Holding<64>(2);
        RunThrough(Holding<64>(1));
        made.MoveNext();
    }).join();
    // The worker's kept frame went back to the heap as it ended, which the leak check at exit would otherwise see.
    RunThrough(made);
    made = nullptr;

    const Routine again = Holding<64>(1);
    RunThrough(again);
}

} // namespace
} // namespace fizzmere

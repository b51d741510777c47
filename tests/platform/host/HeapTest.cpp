#include "platform/host/Heap.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace fizzmere::platform {
namespace {

/// The page faults of this thread so far.
long FaultsSoFar()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

/// The pages of memory that the process holds of its own, as the heap's are, leaving out those of the files that it
/// maps: the system brings in a file's pages around each one that the code first runs, as many of them as it has at
/// hand, which depends on what else the machine does.
long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    long ofFiles = 0;
    statm >> size >> resident >> ofFiles;
    return (resident - ofFiles) * sysconf(_SC_PAGESIZE);
}

/// Small blocks of the sizes that a compiler takes, each written whole.
std::vector<void*> TakeBurst(std::size_t bytes)
{
    std::vector<void*> blocks;
    blocks.reserve(bytes / 64);
    std::size_t taken = 0;
    for (std::size_t size = 48; taken < bytes; size = size >= 4096 ? 48 : size * 2, taken += size)
        blocks.push_back(std::memset(std::malloc(size), 1, size));
    return blocks;
}

void Free(std::vector<void*>& blocks)
{
    for (void* block : blocks)
        std::free(block);
    blocks.clear();
}

constexpr std::size_t BurstBytes = 6 << 20;
constexpr std::size_t RoomBytes = 8 << 20;

long BurstPages()
{
    return static_cast<long>(BurstBytes) / sysconf(_SC_PAGESIZE);
}

/// Takes a burst into the blocks, and gives the faults that it took.
long FaultsOfABurst(std::vector<void*>& blocks)
{
    const long before = FaultsSoFar();
    blocks = TakeBurst(BurstBytes);
    return FaultsSoFar() - before;
}

TEST(HeapRoom, ABurstAfterTheHandOverFindsItsPagesInMemoryAndTheHeapReturnsThemOnceItEnds)
{
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers keep a heap of their own";
#endif
    KeepFreedLargeBlocksOutOfTheHeap();
    const long residentBefore = ResidentBytes();
    std::optional<HeapRoom> room(std::in_place, RoomBytes);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ResidentBytes() - residentBefore < static_cast<long>(RoomBytes) * 9 / 10 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(ResidentBytes() - residentBefore, static_cast<long>(RoomBytes) * 9 / 10) << "the room's pages never came";

    room->HandOver();
    std::vector<void*> burst;
    EXPECT_LT(FaultsOfABurst(burst), BurstPages() / 10);
    const long residentWithBurst = ResidentBytes();

    Free(burst);
    EXPECT_GT(ResidentBytes(), residentWithBurst - static_cast<long>(BurstBytes) / 2)
        << "the room went before it ended";
    room.reset();
    EXPECT_LT(ResidentBytes(), residentWithBurst - static_cast<long>(RoomBytes) * 8 / 10);

    // So a burst without a room waits for its pages again.
    EXPECT_GT(FaultsOfABurst(burst), BurstPages() * 8 / 10);
    Free(burst);
}

TEST(HeapRoom, EndedBeforeItIsHandedOverItLeavesNothingBehind)
{
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers keep a heap of their own";
#endif
    KeepFreedLargeBlocksOutOfTheHeap();
    // Ended at once, its toucher has seldom reached a page, and a room left in the heap would hold little; ended once
    // its pages have come, it would hold them all.
    for (const bool isWaitedFor : {false, true})
    {
        const long residentBefore = ResidentBytes();
        {
            const HeapRoom room(RoomBytes);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (isWaitedFor && ResidentBytes() - residentBefore < static_cast<long>(RoomBytes) * 9 / 10 &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (isWaitedFor)
                ASSERT_GE(ResidentBytes() - residentBefore, static_cast<long>(RoomBytes) * 9 / 10)
                    << "the room's pages never came";
        }
        EXPECT_LT(ResidentBytes() - residentBefore, 1 << 20) << (isWaitedFor ? "once its pages came" : "at once");
    }
}

TEST(KeptRoom, ABurstWhileItLivesFindsItsPagesInMemoryAndWhatItFreesStaysUntilTheRoomEnds)
{
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers keep a heap of their own";
#endif
    KeepFreedLargeBlocksOutOfTheHeap();
    const long residentBefore = ResidentBytes();
    std::optional<KeptRoom> room(std::in_place, RoomBytes);
    EXPECT_GE(ResidentBytes() - residentBefore, static_cast<long>(RoomBytes) * 9 / 10);
    // Another room that comes and goes meanwhile leaves the heap as this one keeps it.
    {
        const ReadyRoom ready(1 << 20);
    }

    std::vector<void*> burst;
    EXPECT_LT(FaultsOfABurst(burst), BurstPages() / 10);
    const long residentWithBurst = ResidentBytes();
    Free(burst);
    EXPECT_GT(ResidentBytes(), residentWithBurst - static_cast<long>(BurstBytes) / 10)
        << "the heap gave back a freed top";

    room.reset();
    ReturnFreedPages();
    EXPECT_LT(ResidentBytes(), residentWithBurst - static_cast<long>(RoomBytes) * 8 / 10);
    EXPECT_GT(FaultsOfABurst(burst), BurstPages() * 8 / 10);
    Free(burst);
}

TEST(KeptRoom, GrownAFewBlocksAtATimeItBringsInOnlyThoseAndEndsAsTheRoomHadAtOnce)
{
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers keep a heap of their own";
#endif
    constexpr std::size_t Block = 64 << 10;
    constexpr std::size_t AtATime = 4;
    KeepFreedLargeBlocksOutOfTheHeap();
    const long residentBefore = ResidentBytes();
    std::optional<KeptRoom> room(std::in_place, RoomBytes, AtATime);
    EXPECT_LT(ResidentBytes() - residentBefore, static_cast<long>(Block));

    // Each call brings in its own blocks, also where the game took some of the room between two calls: what it took
    // lies in the room, which ends no higher for it.
    std::vector<void*> between;
    std::size_t grows = 0;
    long largestStep = 0;
    for (bool isWhole = false; !isWhole; ++grows)
    {
        const long resident = ResidentBytes();
        isWhole = room->Grow();
        largestStep = std::max(largestStep, ResidentBytes() - resident);
        if (grows == 3)
            between = TakeBurst(1 << 20);
    }
    EXPECT_EQ(grows, RoomBytes / Block / AtATime);
    // A step may also bring in the pages of the heap's own records around its blocks, up to a block's worth.
    EXPECT_LE(largestStep, static_cast<long>((AtATime + 1) * Block));
    EXPECT_TRUE(room->Grow());
    EXPECT_GE(ResidentBytes() - residentBefore, static_cast<long>(RoomBytes) * 9 / 10);
    EXPECT_LT(ResidentBytes() - residentBefore, static_cast<long>(RoomBytes + 4 * Block));

    std::vector<void*> burst;
    EXPECT_LT(FaultsOfABurst(burst), BurstPages() / 10);
    Free(burst);
    Free(between);
    room.reset();
    ReturnFreedPages();
    EXPECT_GT(FaultsOfABurst(burst), BurstPages() * 8 / 10);
    Free(burst);
}

TEST(ReturnPagesFreedBetweenBlocks, WhatAnotherThreadFreedGoesBackWhileAHeldTopKeepsItsPages)
{
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers keep a heap of their own";
#endif
    KeepFreedLargeBlocksOutOfTheHeap();
    std::optional<KeptRoom> room(std::in_place, RoomBytes);
    // A block past the burst keeps it apart from the top of the thread's part of the heap, which goes back on its own.
    void* past = nullptr;
    std::thread([&past] {
        std::vector<void*> burst = TakeBurst(BurstBytes);
        past = std::malloc(64);
        Free(burst);
    }).join();

    const long residentBefore = ResidentBytes();
    ReturnPagesFreedBetweenBlocks();
    EXPECT_LT(ResidentBytes(), residentBefore - static_cast<long>(BurstBytes) * 8 / 10);
    std::vector<void*> burst;
    EXPECT_LT(FaultsOfABurst(burst), BurstPages() / 10) << "the room's pages went";
    Free(burst);
    room.reset();
    std::free(past);
    ReturnFreedPages();
}

/// The faults that writing every byte of a new block of that size takes, where it lay, and whether that was in the
/// room.
struct Written
{
    long faults = 0;
    const std::byte* block = nullptr;
    bool isInRoom = false;
};

Written WriteNewBlock(std::size_t bytes, const ReadyRoom* room, std::span<const std::byte> roomPages)
{
    const std::optional<ReadyRoom::LargeBlocks> fromTheRoom =
        room ? std::make_optional<ReadyRoom::LargeBlocks>() : std::nullopt;
    auto* block = static_cast<std::byte*>(std::malloc(bytes));
    const long before = FaultsSoFar();
    // Through a volatile pointer, since a block that is freed unread need not be written at all.
    volatile std::byte* const pages = block;
    for (std::size_t offset = 0; offset < bytes; offset += 1024)
        pages[offset] = std::byte{7};
    Written written{FaultsSoFar() - before, block,
                    !roomPages.empty() && block >= roomPages.data() &&
                        block + bytes <= roomPages.data() + roomPages.size()};
    std::free(block);
    return written;
}

TEST(ReadyRoom, HandsALargeBlockPagesMadeReadyWhoseContentsStayAsTheyWere)
{
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "The sanitizers' allocator keeps freed blocks aside, so a block never lies where a freed one did";
#endif
    constexpr std::size_t Room = 16 << 20;
    constexpr std::size_t Block = 4 << 20;
    KeepFreedLargeBlocksOutOfTheHeap();
    {
        const ReadyRoom room(Room);
        ASSERT_GE(room.Size(), Room);
        if (!room.MakeReady(0, 4096))
            GTEST_SKIP() << "This system cannot make pages ready ahead";

        // A block taken from the room meanwhile keeps what it holds while its pages are made ready around it.
        const std::size_t first = room.NextBlockAt(Block);
        std::byte* held = nullptr;
        {
            const ReadyRoom::LargeBlocks fromTheRoom;
            held = static_cast<std::byte*>(std::malloc(Block));
        }
        std::memset(held, 0x5a, Block);
        // The next lies past it, and asking where leaves the room as it was.
        const std::size_t next = room.NextBlockAt(Block);
        EXPECT_GE(next, first + Block);
        EXPECT_LT(next, first + Block + 4096);
        EXPECT_EQ(room.NextBlockAt(Block), next);
        for (std::size_t offset = 0; offset < room.Size(); offset += 1 << 20)
            ASSERT_TRUE(room.MakeReady(offset, 1 << 20));
        const volatile std::byte* const heldPages = held;
        bool isKept = true;
        for (std::size_t offset = 0; offset < Block; offset += 512)
            isKept &= heldPages[offset] == std::byte{0x5a};
        EXPECT_TRUE(isKept);

        // The next block lies where it was said to, in pages made ready: writing it faults hardly at all.
        const std::byte* start = held - first;
        const Written inRoom = WriteNewBlock(Block, &room, std::span(start, room.Size()));
        EXPECT_EQ(inRoom.block, start + next);
        EXPECT_TRUE(inRoom.isInRoom);
        EXPECT_LT(inRoom.faults, 16);
        std::free(held);
    }

    // Once the room has gone and its pages have gone back, a large block has fresh pages, a fault for each.
    ReturnFreedPages();
    const Written fresh = WriteNewBlock(Block, nullptr, {});

    EXPECT_GE(fresh.faults, static_cast<long>(Block / 4096 / 2));
}

/// Whether the page that holds the byte is in memory.
bool IsResident(const void* byte)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    unsigned char resident = 0;
    mincore(reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(byte) & ~(page - 1)), page, &resident);
    return (resident & 1) != 0;
}

TEST(PassOnKeptSmallBlocks, PagesThatOnlyTheThreadsLastFreedBlocksHeldGoBackAtTheNextReturn)
{
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers keep a heap of their own";
#endif
    constexpr std::size_t Size = 1000;
    constexpr std::size_t Count = 4096;
    constexpr std::size_t Kept = 7;
    KeepFreedLargeBlocksOutOfTheHeap();
    // What the heap keeps for this thread of that size is taken first, so that the thread's share starts empty.
    std::vector<void*> held;
    for (std::size_t i = 0; i < Kept; ++i)
        held.push_back(std::malloc(Size));
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < Count; ++i)
        blocks.push_back(std::memset(std::malloc(Size), 1, Size));
    // Past the blocks, so that once freed they lie apart from the top, which goes back on its own.
    held.push_back(std::malloc(Size));

    // The first freed stay with the thread: blocks far apart, so that once the rest are freed they lie alone in their
    // pages.
    constexpr std::size_t First = 300;
    constexpr std::size_t Apart = 500;
    std::vector<void*> lonely;
    for (std::size_t i = 0; i < Kept; ++i)
        lonely.push_back(std::exchange(blocks[First + i * Apart], nullptr));
    for (void* block : lonely)
        std::free(block);
    Free(blocks);
    ReturnFreedPages();
    const auto residentCount = [&lonely] { return std::ranges::count_if(lonely, IsResident); };
    EXPECT_EQ(residentCount(), static_cast<long>(Kept)) << "the heap kept none of them for the thread";

    // The fresh blocks that take their place lie where the heap finds room, which may be the page of one of them.
    PassOnKeptSmallBlocks();
    ReturnFreedPages();
    EXPECT_LT(residentCount(), static_cast<long>(Kept / 2));
    Free(held);
}

} // namespace
} // namespace fizzmere::platform

#include "platform/host/Heap.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace fizzmere::platform {
namespace {

long PageFaultsOfThisThread()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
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

TEST(HeapRoom, ABurstAfterTheHandOverFindsItsPagesInMemoryAndTheHeapReturnsThemOnceItEnds)
{
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers keep a heap of their own";
#endif
    KeepFreedLargeBlocksOutOfTheHeap();
    constexpr std::size_t Burst = 6 << 20;
    constexpr std::size_t Room = 8 << 20;
    const long burstPages = static_cast<long>(Burst) / sysconf(_SC_PAGESIZE);

    const long residentBefore = ResidentBytes();
    std::optional<HeapRoom> room(std::in_place, Room);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ResidentBytes() - residentBefore < static_cast<long>(Room) * 9 / 10 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(ResidentBytes() - residentBefore, static_cast<long>(Room) * 9 / 10) << "the room's pages never came";

    room->HandOver();
    long faults = PageFaultsOfThisThread();
    std::vector<void*> burst = TakeBurst(Burst);
    EXPECT_LT(PageFaultsOfThisThread() - faults, burstPages / 10);
    const long residentWithBurst = ResidentBytes();

    Free(burst);
    EXPECT_GT(ResidentBytes(), residentWithBurst - static_cast<long>(Burst) / 2) << "the room went before it ended";
    room.reset();
    EXPECT_LT(ResidentBytes(), residentWithBurst - static_cast<long>(Room) * 8 / 10);

    // So a burst without a room waits for its pages again.
    faults = PageFaultsOfThisThread();
    burst = TakeBurst(Burst);
    EXPECT_GT(PageFaultsOfThisThread() - faults, burstPages * 8 / 10);
    Free(burst);
}

TEST(HeapRoom, EndedBeforeItIsHandedOverItLeavesNothingBehind)
{
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers keep a heap of their own";
#endif
    KeepFreedLargeBlocksOutOfTheHeap();
    const long residentBefore = ResidentBytes();
    {
        const HeapRoom room(8 << 20);
    }
    EXPECT_LT(ResidentBytes() - residentBefore, 1 << 20);
}

} // namespace
} // namespace fizzmere::platform

#include "platform/host/Heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

namespace fizzmere::platform {

namespace {

constexpr int LargeBlock = 256 * 1024;

/// Blocks of the room: well below the size that gets a mapping of its own, so that they lie side by side at the top
/// of the heap and merge into it again once freed.
constexpr std::size_t RoomBlock = 64 * 1024;

bool isTrimThresholdFixed = false;

/// The rooms that keep the top of the heap, on any thread: the heap returns a freed top again once the last has ended.
std::mutex topHoldsMutex;
int topHolds = 0;

void HoldTop()
{
    const std::scoped_lock lock(topHoldsMutex);
    if (topHolds++ == 0)
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
}

void ReleaseTop()
{
    const std::scoped_lock lock(topHoldsMutex);
    if (--topHolds == 0)
        mallopt(M_TRIM_THRESHOLD, LargeBlock);
}

/// The sanitizers' heap neither trims nor soon reuses a freed block.
#if __has_feature(address_sanitizer)
constexpr bool IsHeapSanitized = true;
#else
constexpr bool IsHeapSanitized = false;
#endif

/// The sizes of which the heap keeps a few freed blocks for the thread that freed them, and how many of each.
constexpr std::size_t SmallestKept = 24;
constexpr std::size_t LargestKept = 1032;
constexpr std::size_t KeptSizeStep = 16;
constexpr std::size_t KeptOfEachSize = 7;

/// The largest threshold for mapping a block on its own that the heap takes.
constexpr std::size_t LargestThreshold = 32 << 20;

/// Faults pages in for writing without writing to them; older systems lack it, and refuse it as an unknown advice.
#ifdef MADV_POPULATE_WRITE
constexpr int PopulateForWriting = MADV_POPULATE_WRITE;
#else
constexpr int PopulateForWriting = 23;
#endif

} // namespace

void KeepFreedLargeBlocksOutOfTheHeap()
{
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
    {
        const std::scoped_lock lock(topHoldsMutex);
        if (topHolds == 0)
            mallopt(M_TRIM_THRESHOLD, LargeBlock);
    }
    isTrimThresholdFixed = true;
}

void ReturnFreedPages()
{
    malloc_trim(0);
}

void ReturnPagesFreedBetweenBlocks()
{
    // A top no larger than the pad that it is to keep stays whole.
    malloc_trim(std::numeric_limits<std::size_t>::max());
}

void PassOnKeptSmallBlocks()
{
    if (IsHeapSanitized)
        return;
    // Blocks of each size that the heap keeps for a thread, and as many fresh ones: freed first, the fresh ones fill
    // the thread's share, so that the kept ones go back to the heap.
    std::array<void*, 2 * KeptOfEachSize> blocks{};
    for (std::size_t size = SmallestKept; size <= LargestKept; size += KeptSizeStep)
    {
        for (void*& block : blocks)
        {
            block = std::malloc(size);
            // Taken only to be freed, which a compiler would otherwise leave out.
            asm volatile("" : : "r"(block) : "memory");
        }
        for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
            std::free(*block);
    }
}

HeapRoom::HeapRoom(std::size_t bytes)
{
    if (!isTrimThresholdFixed || IsHeapSanitized)
        return;
    blocks.reserve(bytes / RoomBlock);
    // The blocks are this object's until freed, so another thread may write to them. It starts before they are taken:
    // what the system and the library take from the heap for a new thread, the records of its stack among them, then
    // lies below the blocks, which once freed merge into the heap's top again. Taken after them, those records would
    // stay above the freed room, and with them every page of it that the toucher had reached.
    toucher = std::jthread([this, page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE))](std::stop_token stop) {
        blocksTaken.wait();
        for (void* block : blocks)
        {
            if (stop.stop_requested())
                return;
            for (std::size_t offset = 0; offset < RoomBlock; offset += page)
                static_cast<volatile char*>(block)[offset] = 0;
        }
    });
    for (std::size_t taken = 0; taken + RoomBlock <= bytes; taken += RoomBlock)
        if (void* block = std::malloc(RoomBlock))
            blocks.push_back(block);
    blocksTaken.count_down();
}

HeapRoom::~HeapRoom()
{
    Free();
    if (!isHeld)
        return;
    ReleaseTop();
    // What the burst freed lies all over the room, where only a trim finds it.
    ReturnFreedPages();
}

void HeapRoom::HandOver()
{
    if (blocks.empty())
        return;
    // Freed, the blocks merge into the top of the heap, which would go back to the system at once.
    HoldTop();
    isHeld = true;
    Free();
}

void HeapRoom::Free()
{
    toucher.request_stop();
    if (toucher.joinable())
        toucher.join();
    for (void* block : std::exchange(blocks, {}))
        std::free(block);
}

ReadyRoom::ReadyRoom(std::size_t bytes)
{
    // A top that the heap never gives back meanwhile. The room comes from the heap, in blocks that each stay below the
    // threshold, and stays there once freed.
    HoldTop();
    const LargeBlocks fromTheHeap;
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // What holds the blocks is taken first. Taken after a block, it would lie between the room and the top, so that
    // the room, once freed, stays apart from the top, which the blocks handed out from then on would come from.
    const std::size_t blockCount = (bytes + LargestThreshold / 2 - 1) / (LargestThreshold / 2);
    std::vector<void*> blocks;
    blocks.reserve(blockCount);
    parts.reserve(blockCount);
    for (std::size_t taken = 0; taken < bytes;)
    {
        const std::size_t block = std::min(bytes - taken, LargestThreshold / 2);
        void* pages = std::malloc(block);
        if (!pages)
            break;
        blocks.push_back(pages);
        const auto start = reinterpret_cast<std::uintptr_t>(pages);
        const std::uintptr_t first = start & ~(pageSize - 1);
        parts.push_back({reinterpret_cast<std::byte*>(first), start + block - first});
        size += parts.back().second;
        taken += block;
    }
    for (void* block : blocks)
        std::free(block);
}

ReadyRoom::~ReadyRoom()
{
    ReleaseTop();
    KeepFreedLargeBlocksOutOfTheHeap();
}

ReadyRoom::LargeBlocks::LargeBlocks()
{
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(LargestThreshold));
}

ReadyRoom::LargeBlocks::~LargeBlocks()
{
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
}

std::size_t ReadyRoom::NextBlockAt(std::size_t bytes) const
{
    if (parts.empty())
        return size;
    // The heap's own count of its top would walk every freed block of every thread's part of the heap.
    void* block = nullptr;
    {
        const LargeBlocks fromTheHeap;
        block = std::malloc(bytes);
        // Taken only to be freed, which a compiler would otherwise leave out.
        asm volatile("" : : "r"(block) : "memory");
        std::free(block);
    }
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    std::size_t offset = 0;
    for (const auto& [pages, partSize] : parts)
    {
        const auto start = reinterpret_cast<std::uintptr_t>(pages);
        if (at >= start && at < start + partSize)
            return offset + (at - start);
        offset += partSize;
    }
    return size;
}

bool ReadyRoom::MakeReady(std::size_t offset, std::size_t bytes) const
{
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (const auto& [pages, partSize] : parts)
    {
        if (offset < partSize)
        {
            // From the page that holds the offset.
            const std::size_t first = offset / pageSize * pageSize;
            const std::size_t count = std::min(bytes + (offset - first), partSize - first);
            if (madvise(pages + first, count, PopulateForWriting) != 0)
                return false;
            bytes -= std::min(bytes, count - (offset - first));
            offset = 0;
            if (bytes == 0)
                return true;
            continue;
        }
        offset -= partSize;
    }
    return true;
}

KeptRoom::KeptRoom(std::size_t bytes) : KeptRoom(bytes, bytes / RoomBlock)
{
    Grow();
}

KeptRoom::KeptRoom(std::size_t bytes, std::size_t blocksAtATime)
    : size(bytes / RoomBlock * RoomBlock), bytesAtATime(std::max<std::size_t>(blocksAtATime, 1) * RoomBlock)
{
    if (!isTrimThresholdFixed || IsHeapSanitized)
        return;
    HoldTop();
    isHeld = true;
}

bool KeptRoom::Grow()
{
    if (!isHeld || ready >= size)
        return true;
    // The blocks of the calls before come back from the top first, and the new ones follow them. What the game took
    // meanwhile moved them up by as much, and lies in pages that are in memory already.
    const std::size_t goal = std::min(size, ready + bytesAtATime);
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    std::vector<void*> taken;
    taken.reserve((readyParts.empty() ? bytesAtATime : goal) / RoomBlock + 1);
    while (ready < goal)
    {
        void* block = std::malloc(RoomBlock);
        if (!block)
        {
            // No more is to be had.
            size = ready;
            break;
        }
        taken.push_back(block);
        const auto start = reinterpret_cast<std::uintptr_t>(block);
        // From the first of its pages that no earlier call brought in.
        std::uintptr_t first = start & ~(page - 1);
        std::size_t before = readyParts.size();
        for (bool isMoved = true; isMoved;)
        {
            isMoved = false;
            for (std::size_t part = 0; part < readyParts.size(); ++part)
                if (readyParts[part].first <= first && first < readyParts[part].second)
                {
                    first = readyParts[part].second;
                    before = part;
                    isMoved = true;
                }
        }
        const std::uintptr_t end = std::min((start + RoomBlock + page - 1) & ~(page - 1), first + (goal - ready));
        if (end <= first)
            continue;
        // The system makes the pages without a fault for each, and leaves what the pages around hold as it was.
        if (madvise(reinterpret_cast<void*>(first), end - first, PopulateForWriting) != 0)
            for (std::uintptr_t offset = first; offset < end; offset += page)
                *reinterpret_cast<volatile char*>(std::max(offset, start)) = 0;
        ready += end - first;
        if (before < readyParts.size())
            readyParts[before].second = end;
        else
            readyParts.emplace_back(first, end);
    }
    for (void* block : taken)
        std::free(block);
    return ready >= size;
}

KeptRoom::~KeptRoom()
{
    if (isHeld)
        ReleaseTop();
}

} // namespace fizzmere::platform

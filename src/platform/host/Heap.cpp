#include "platform/host/Heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace fizzmere::platform {

namespace {

constexpr int LargeBlock = 256 * 1024;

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
    mallopt(M_TRIM_THRESHOLD, LargeBlock);
}

void ReturnFreedPages()
{
    malloc_trim(0);
}

ReadyRoom::ReadyRoom(std::size_t bytes)
{
    // A top that the heap never gives back meanwhile. The room comes from the heap, in blocks that each stay below the
    // threshold, and stays there once freed.
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    const LargeBlocks fromTheHeap;
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    std::vector<void*> blocks;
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

std::size_t ReadyRoom::Taken() const
{
    if (parts.empty())
        return 0;
    // The top runs to the end of the heap.
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t top = end - mallinfo2().keepcost;
    const auto start = reinterpret_cast<std::uintptr_t>(parts.front().first);
    return std::clamp(top, start, start + size) - start;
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

} // namespace fizzmere::platform

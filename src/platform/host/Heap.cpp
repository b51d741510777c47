#include "platform/host/Heap.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>
#include <utility>

namespace fizzmere::platform {

namespace {

constexpr int LargeBlock = 256 * 1024;

/// Blocks of the room: well below the size that gets a mapping of its own, so that they lie side by side at the top
/// of the heap and merge into it again once freed.
constexpr std::size_t RoomBlock = 64 * 1024;

bool isTrimThresholdFixed = false;

/// The sanitizers' heap neither trims nor soon reuses a freed block.
#if __has_feature(address_sanitizer)
constexpr bool IsHeapSanitized = true;
#else
constexpr bool IsHeapSanitized = false;
#endif

} // namespace

void KeepFreedLargeBlocksOutOfTheHeap()
{
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
    mallopt(M_TRIM_THRESHOLD, LargeBlock);
    isTrimThresholdFixed = true;
}

void ReturnFreedPages()
{
    malloc_trim(0);
}

HeapRoom::HeapRoom(std::size_t bytes)
{
    if (!isTrimThresholdFixed || IsHeapSanitized)
        return;
    blocks.reserve(bytes / RoomBlock);
    for (std::size_t taken = 0; taken + RoomBlock <= bytes; taken += RoomBlock)
        if (void* block = std::malloc(RoomBlock))
            blocks.push_back(block);
    // The blocks are this object's until freed, so another thread may write to them.
    toucher = std::jthread([this, page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE))](std::stop_token stop) {
        for (void* block : blocks)
        {
            if (stop.stop_requested())
                return;
            for (std::size_t offset = 0; offset < RoomBlock; offset += page)
                static_cast<volatile char*>(block)[offset] = 0;
        }
    });
}

HeapRoom::~HeapRoom()
{
    Free();
    if (!isHeld)
        return;
    mallopt(M_TRIM_THRESHOLD, LargeBlock);
    // What the burst freed lies all over the room, where only a trim finds it.
    ReturnFreedPages();
}

void HeapRoom::HandOver()
{
    if (blocks.empty())
        return;
    // Freed, the blocks merge into the top of the heap, which would go back to the system at once.
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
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

} // namespace fizzmere::platform

#include "platform/host/Heap.h"

#include <malloc.h>

namespace fizzmere::platform {

void KeepFreedLargeBlocksOutOfTheHeap()
{
    constexpr int largeBlock = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, largeBlock);
}

void ReturnFreedPages()
{
    malloc_trim(0);
}

} // namespace fizzmere::platform

#pragma once

#include <cstddef>
#include <thread>
#include <vector>

namespace fizzmere::platform {

/// Sets how the process heap treats large blocks. Call it first in main, before anything takes memory.
///
/// Pictures are decoded and uploaded in blocks of several megabytes. By default the heap raises its threshold for
/// mapping a block on its own each time such a block is freed, so that the next ones come from the shared heap, and
/// once freed they stay in the process as unused room. With a fixed threshold each large block gets its own mapping,
/// which goes back to the system the moment it is freed, and a freed top of the heap is returned as well.
void KeepFreedLargeBlocksOutOfTheHeap();

/// Gives the system back the pages that freed blocks have left empty, in every part of the heap. A thread that takes
/// memory gets a part of the heap that other threads seldom take from, so what a thread that is about to end has
/// freed would otherwise stay in the process beside what the others take afresh.
void ReturnFreedPages();

/// Room at the top of the heap of the thread that makes it, whose pages a thread of its own brings into memory
/// meanwhile, so that a burst of small blocks that the making thread takes later finds them there, rather than waiting
/// for the system to supply each page as it first writes it. Handed over, the room goes back to the heap, which keeps
/// its pages for as long as this lasts and then returns every page left free (`ReturnFreedPages`); ended without being
/// handed over, it goes back at once. It holds nothing unless the heap was set up by
/// `KeepFreedLargeBlocksOutOfTheHeap`, or where the sanitizers keep the heap.
class HeapRoom
{
public:
    explicit HeapRoom(std::size_t bytes);
    ~HeapRoom();
    HeapRoom(const HeapRoom&) = delete;
    HeapRoom& operator=(const HeapRoom&) = delete;

    /// From now on the heap takes the blocks of the burst from the room.
    void HandOver();

private:
    void Free();

    std::vector<void*> blocks;
    std::jthread toucher;
    bool isHeld = false;
};

} // namespace fizzmere::platform

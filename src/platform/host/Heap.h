#pragma once

#include <cstddef>
#include <cstdint>
#include <latch>
#include <thread>
#include <utility>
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

/// Gives the system back the pages that freed blocks have left empty between blocks in use, in every part of the heap,
/// and leaves the top of each as it is: a room that holds a top keeps its pages, so any thread may call it while one
/// lives. What a thread frees in a burst of its own, as the graphics driver's compiler does on the thread that opens
/// the window, lies in a part of the heap that the other threads seldom take from.
void ReturnPagesFreedBetweenBlocks();

/// Hands the heap the few freed small blocks of each size that it keeps for the calling thread alone, so that the next
/// `ReturnFreedPages` may give back the pages that only those held. They are the last that the thread freed, and lie
/// wherever it freed them; fresh blocks from the heap, which lie beside blocks in use, take their place.
void PassOnKeptSmallBlocks();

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
    /// The toucher starts before the blocks are taken, and waits for them.
    std::latch blocksTaken{1};
    std::jthread toucher;
    bool isHeld = false;
};

/// Room in the part of the heap of the thread that makes it, whose pages other threads may make ready meanwhile, as a
/// first write would, for what that thread takes next. While it lives, the heap keeps what is freed at its top, and
/// the large blocks taken while a LargeBlocks lives come from the heap too, where the room lies.
///
/// The system hands out a fresh page at its first write, one fault at a time, on the thread that writes. A software
/// graphics driver keeps each texture in a block of its own that it clears when it makes it, so a screen's first frame,
/// which makes many, spends most of its uploads waiting for fresh pages; in this room other threads have faulted them
/// in beforehand. Every other large block keeps a mapping of its own, which goes back to the system once freed.
class ReadyRoom
{
public:
    explicit ReadyRoom(std::size_t bytes);
    ~ReadyRoom();
    ReadyRoom(const ReadyRoom&) = delete;
    ReadyRoom& operator=(const ReadyRoom&) = delete;

    std::size_t Size() const { return size; }

    /// While one lives, large blocks come from the heap.
    class LargeBlocks
    {
    public:
        LargeBlocks();
        ~LargeBlocks();
        LargeBlocks(const LargeBlocks&) = delete;
        LargeBlocks& operator=(const LargeBlocks&) = delete;
    };

    /// Where in the room, from its start, the heap would hand out a large block of that size now: it hands out blocks
    /// from the start of its top, where the room lies, unless a freed one fits. The room's size where the block would
    /// lie elsewhere. It takes such a block and gives it back, which writes to the pages at its two ends alone.
    std::size_t NextBlockAt(std::size_t bytes) const;

    /// Makes the pages of `bytes` from `offset` ready, on any thread, without changing what they hold, so that the room
    /// may be in use meanwhile. False where the system cannot, when nothing was done.
    bool MakeReady(std::size_t offset, std::size_t bytes) const;

private:
    /// Where its pages lie: in one run, unless something else lay in the heap between its blocks.
    std::vector<std::pair<std::byte*, std::size_t>> parts;
    std::size_t size = 0;
};

/// Room in the part of the heap of the thread that makes it, brought into memory at once, for what that thread takes
/// while it lives. The heap keeps the room, and whatever is freed meanwhile, until it ends; then the heap goes back to
/// returning a freed top, and what was freed inside goes back at the next `ReturnFreedPages`.
///
/// The system hands out a fresh page at its first write, and a stretch of frames that takes its memory a little at a
/// time, as a level does while its effects, pools and labels fill, would wait for a page now and then in its busiest
/// frames. Made where a wait costs the player nothing, the room takes those waits in one go. It holds nothing unless
/// the heap was set up by `KeepFreedLargeBlocksOutOfTheHeap`, or where the sanitizers keep the heap.
///
/// Grown a few blocks at a time, the room spreads those waits over as many frames, each of them short.
class KeptRoom
{
public:
    /// The whole room at once.
    explicit KeptRoom(std::size_t bytes);
    /// Holds the heap's top at once and has none of the room until `Grow`, which brings in `blocksAtATime` blocks of
    /// it at each call.
    KeptRoom(std::size_t bytes, std::size_t blocksAtATime);
    ~KeptRoom();
    KeptRoom(const KeptRoom&) = delete;
    KeptRoom& operator=(const KeptRoom&) = delete;

    /// Brings in the next blocks of the room; true once the room is whole, and where it holds nothing.
    bool Grow();

private:
    bool isHeld = false;
    std::size_t size = 0;
    std::size_t bytesAtATime = 0;
    /// The bytes brought in so far, and where they lie: in the heap's holes and in one run at its top, which only grows
    /// while the room holds it.
    std::size_t ready = 0;
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> readyParts;
};

} // namespace fizzmere::platform

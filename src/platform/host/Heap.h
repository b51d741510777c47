#pragma once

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

} // namespace fizzmere::platform

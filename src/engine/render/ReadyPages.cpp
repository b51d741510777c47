// Making ready, on the picture workers, the room that the first drawn frame's textures take.
#include "engine/render/ReadyPages.h"

#include "engine/render/PictureWorkers.h"
#include "platform/host/Heap.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace fizzmere::graphics_device {

ReadyPages::ReadyPages(std::size_t bytes) : room(std::make_unique<platform::ReadyRoom>(bytes))
{
    // Published through a single global pointer, which the destructor sets back to null, so one
    // object at a time can be the lender.
    lentPages = this;
}

ReadyPages::~ReadyPages()
{
    {
        std::unique_lock lock(progress->mutex);
        // Setting the flag under the lock turns away jobs that have not begun: they see it before
        // touching the room. So only active workers need waiting for, and the room, a member,
        // outlives their use of it.
        progress->isStopped = true;
        // A worker is never more than a stripe away from its next look.
        progress->readying.wait(lock, [this] { return progress->active == 0; });
    }
    lentPages = nullptr;
    ReturnFreedPagesSoon();
}

void ReadyPages::ReadyAhead(std::size_t bytes)
{
    int started = 0;
    {
        const std::size_t at = room->NextBlockAt(bytes);
        const std::scoped_lock lock(progress->mutex);
        // Neither mark moves back. If the next block of 3 MB would lie at 5 MB, workers may go up
        // to 8 MB, and stripes that start below 5 MB are skipped.
        progress->allowed = std::max(progress->allowed, at + bytes);
        progress->next = std::max(progress->next, at);
        if (progress->next < std::min(progress->allowed, room->Size()))
            started = PictureWorkers::Threads - progress->queued - progress->active;
        // Jobs count as queued before they are submitted, so a second call does not ask for them
        // again. The difference can fall below zero, hence the clamp.
        progress->queued += std::max(0, started);
    }
    for (int job = 0; job < started; ++job)
        PictureWorkers::Shared().Run<void>(std::numeric_limits<std::size_t>::max(),
                                           [progress = progress, room = room.get()] { MakeReady(*progress, *room); });
}

void ReadyPages::MakeReady(Progress& progress, const platform::ReadyRoom& room)
{
    std::unique_lock lock(progress.mutex);
    --progress.queued;
    if (progress.isStopped)
        return;
    ++progress.active;
    while (!progress.isStopped && progress.next < std::min(progress.allowed, room.Size()))
    {
        // The stripe is claimed under the lock and made ready outside it, so several workers can
        // fill different stripes at once.
        const std::size_t offset = std::exchange(progress.next, progress.next + Stripe);
        lock.unlock();
        const bool isReady = room.MakeReady(offset, Stripe);
        lock.lock();
        // Where the system cannot, it cannot for the rest either.
        if (!isReady)
            progress.isStopped = true;
    }
    --progress.active;
    lock.unlock();
    progress.readying.notify_all();
}

} // namespace fizzmere::graphics_device

// The pages that the picture workers make ready for the textures of the first drawn frame.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>

namespace fizzmere::platform {
class ReadyRoom;
}

namespace fizzmere::graphics_device {

class ReadyPages;

/// The pages lent now to the textures that a software driver makes, in the heap; none when the driver takes fresh ones.
inline ReadyPages* lentPages = nullptr;

/// The latest frame that deleted a texture whose storage lay in lent pages, since the heap last gave back what freed
/// blocks left: the heap keeps such storage once it is freed, where a texture made later has a mapping of its own.
inline std::optional<int> lentStorageFreedAt;

/// Room in the heap of the thread that draws, for the textures that the first drawn frame sends to a software driver;
/// see platform::ReadyRoom. The frame holds each picture made ahead until it sends it, so the picture workers make
/// ready only the room that the next texture takes, while the frame draws what it has sent: memory holds little more
/// than it would without the room. Once the room goes, at the end of that frame, the workers stop and give back what
/// the frame left of it.
class ReadyPages
{
public:
    explicit ReadyPages(std::size_t bytes);

    ReadyPages(const ReadyPages&) = delete;
    ReadyPages& operator=(const ReadyPages&) = delete;

    ~ReadyPages();

    /// Has the workers make ready the pages of a block of that many bytes, where the heap would hand it out now.
    void ReadyAhead(std::size_t bytes);

private:
    /// What one worker makes ready before it looks whether it should go on; the workers take stripes in turn, from the
    /// start of the room, where the heap hands out its blocks first.
    static constexpr std::size_t Stripe = 1 << 20;

    /// Shared with the workers, which may come to it after the room has gone.
    struct Progress
    {
        std::mutex mutex;
        std::condition_variable readying;
        bool isStopped = false;
        /// Workers asked to come, and those at work.
        int queued = 0;
        int active = 0;
        /// Where the next stripe starts, and how far the workers may go.
        std::size_t next = 0;
        std::size_t allowed = 0;
    };

    /// On a picture worker, as far as it is allowed, unless the room has gone first.
    static void MakeReady(Progress& progress, const platform::ReadyRoom& room);

    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::unique_ptr<platform::ReadyRoom> room;
};

} // namespace fizzmere::graphics_device

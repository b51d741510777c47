#include "platform/host/Heap.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

namespace fizzmere::platform {
namespace {

/// The page faults of this thread so far.
long FaultsSoFar()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

/// The faults that writing every byte of a new block of that size takes, and whether it lay in the room.
struct Written
{
    long faults = 0;
    bool isInRoom = false;
};

Written WriteNewBlock(std::size_t bytes, const ReadyRoom* room, std::span<const std::byte> roomPages)
{
    const std::optional<ReadyRoom::LargeBlocks> fromTheRoom =
        room ? std::make_optional<ReadyRoom::LargeBlocks>() : std::nullopt;
    auto* block = static_cast<std::byte*>(std::malloc(bytes));
    const long before = FaultsSoFar();
    // Through a volatile pointer, since a block that is freed unread need not be written at all.
    volatile std::byte* const pages = block;
    for (std::size_t offset = 0; offset < bytes; offset += 1024)
        pages[offset] = std::byte{7};
    Written written{FaultsSoFar() - before, !roomPages.empty() && block >= roomPages.data() &&
                                                block + bytes <= roomPages.data() + roomPages.size()};
    std::free(block);
    return written;
}

TEST(ReadyRoom, HandsALargeBlockPagesMadeReadyWhoseContentsStayAsTheyWere)
{
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "The sanitizers' allocator keeps freed blocks aside, so a block never lies where a freed one did";
#endif
    constexpr std::size_t Room = 16 << 20;
    constexpr std::size_t Block = 4 << 20;
    KeepFreedLargeBlocksOutOfTheHeap();
    {
        const ReadyRoom room(Room);
        ASSERT_GE(room.Size(), Room);
        if (!room.MakeReady(0, 4096))
            GTEST_SKIP() << "This system cannot make pages ready ahead";

        // A block taken from the room meanwhile keeps what it holds while its pages are made ready around it.
        std::byte* held = nullptr;
        {
            const ReadyRoom::LargeBlocks fromTheRoom;
            held = static_cast<std::byte*>(std::malloc(Block));
        }
        std::memset(held, 0x5a, Block);
        const std::size_t taken = room.Taken();
        EXPECT_GE(taken, Block);
        for (std::size_t offset = 0; offset < room.Size(); offset += 1 << 20)
            ASSERT_TRUE(room.MakeReady(offset, 1 << 20));
        const volatile std::byte* const heldPages = held;
        bool isKept = true;
        for (std::size_t offset = 0; offset < Block; offset += 512)
            isKept &= heldPages[offset] == std::byte{0x5a};
        EXPECT_TRUE(isKept);

        // The next block lies past the one held, in pages made ready: writing it faults hardly at all.
        const auto* start = reinterpret_cast<const std::byte*>(held) - (taken - Block);
        const Written inRoom = WriteNewBlock(Block, &room, std::span(start, room.Size()));
        EXPECT_TRUE(inRoom.isInRoom);
        EXPECT_LT(inRoom.faults, 16);
        std::free(held);
    }

    // Once the room has gone and its pages have gone back, a large block has fresh pages, a fault for each.
    ReturnFreedPages();
    const Written fresh = WriteNewBlock(Block, nullptr, {});

    EXPECT_GE(fresh.faults, static_cast<long>(Block / 4096 / 2));
}

} // namespace
} // namespace fizzmere::platform

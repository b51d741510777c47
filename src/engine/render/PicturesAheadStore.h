// What the picture workers make ahead of the first drawn frame, until the device takes it.
#pragma once

#include "core/math/Vector.h"
#include "core/object/Ref.h"
#include "engine/render/PicturesAhead.h"
#include "engine/render/PreparedLevels.h"
#include "engine/render/Shrinking.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <future>
#include <optional>
#include <utility>
#include <vector>

namespace fizzmere {

/// Made ahead on the picture workers: the texture, kept alive until they are done, the held size and smaller levels
/// that the levels were made for, and the levels.
class PicturesAhead::Store
{
public:
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    ~Store();

    void Prepare(const DrawList& list);

    std::size_t MadeCount() const { return madeCount; }

    /// What the card takes for the pictures made ready, as they are sent.
    std::size_t Bytes() const;

    bool IsReady() const;

    /// The levels made for the texture at that size, if they were.
    std::optional<std::pair<Ref<Texture>, std::future<graphics_device::PreparedLevels>>> Take(const Texture& texture,
                                                                                              Vector2Int held);

    /// Once a device draws, nothing more is taken: the rest goes as soon as the workers are done with it. True once
    /// nothing is left.
    bool LetGo();

private:
    /// At most what the pictures of a screen take: those of the map, for a returning player, are about 17 MB.
    static constexpr std::size_t AheadBytes = 32 << 20;

    /// The frames in a row that may leave out a picture made ready before it goes.
    static constexpr int UnshownFramesKept = 2;

    struct Entry
    {
        Ref<Texture> texture;
        Vector2Int held;
        bool hasMipLevels = false;
        std::future<graphics_device::PreparedLevels> levels;
        /// Made again at another size, for a picture that was made ready before.
        bool isResized = false;
        /// The size that the latest prepared frame would hold it at.
        Vector2Int lastNeeded;
        /// The frames in a row, up to the latest prepared, that left it out.
        int unshownFrames = 0;
    };

    /// A picture that the frames come to shrink further, at the size that it was made for, needs its smaller levels
    /// too: the workers add them once it has been made, so that the first drawn frame need not.
    static void AddSmallerLevels(Entry& entry);

    void LetGoOfFinished();

    /// A shipped picture that the frame being prepared shows, and whether an entry made ready before serves it. Every
    /// frame before the window opens is prepared, so the list keeps its memory from one to the next.
    struct Shown
    {
        Ref<Texture> texture;
        graphics_device::Shrinking shrinking;
        bool isTaken = false;
    };

    std::vector<Entry> entries;
    std::vector<Entry> leaving;
    std::vector<Shown> shown;
    std::size_t madeCount = 0;
};

} // namespace fizzmere

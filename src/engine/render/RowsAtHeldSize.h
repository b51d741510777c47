// A picture's rows sent on at the size that the card holds it at, and the smaller levels that its file holds.
#pragma once

#include "core/math/Vector.h"
#include "engine/render/HeldLevelRows.h"
#include "engine/render/ShrinkingUpload.h"
#include "engine/render/Texture.h"

#include <optional>
#include <span>
#include <vector>

namespace fizzmere::graphics_device {

/// Whether the file of a shipped picture held at `held` holds the level below that, which then need not be made.
bool IsLevelBelowBaked(const Texture& source, Vector2Int held);

/// The level below the held one, read from the file; none when it does not hold it or cannot be read.
std::optional<std::vector<Pixel>> BakedLevelBelow(const Texture& source, Vector2Int held);

/// Takes rows of a picture at its own size and sends them on at the held size: as they are, halved or shrunk. A
/// shrunk picture must come whole, from its first row or its last.
class RowsAtHeldSize
{
public:
    RowsAtHeldSize(Vector2Int size, Vector2Int held, HeldLevelRows& sent);

    static bool IsShrunk(Vector2Int size, Vector2Int held) { return held != size && held * 2 != size; }

    /// The pixels start at `rows.first`. Without pixels the rows are transparent.
    void operator()(std::span<const Pixel> pixels, Texture::RowRange rows);

    /// Sends the whole picture from its file, in bands of an even number of rows, or its half size as the file holds
    /// it. False when the picture does not come from a file or does not decode, when some of it may have been sent.
    bool SendFromFile(const Texture& source);

private:
    Vector2Int size;
    Vector2Int held;
    HeldLevelRows& sent;
    std::optional<ShrinkingUpload> shrinking;
};

} // namespace fizzmere::graphics_device

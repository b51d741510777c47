// A texture's twin on the graphics card, at the size and with the levels that the frames' draws need.
#pragma once

#include "core/math/Vector.h"
#include "core/object/Ref.h"
#include "engine/render/DrawKinds.h"
#include "engine/render/Image.h"
#include "engine/render/PreparedLevels.h"
#include "engine/render/Program.h"
#include "engine/render/Shrinking.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <cstddef>
#include <future>
#include <optional>
#include <utility>
#include <vector>

namespace fizzmere::graphics_device {

/// A texture gets its smaller mip levels once a triangle shrinks it so far that, with the bias, the sampler would read
/// them: past half a level. Drivers estimate the level with approximations that come out no higher than the exact
/// one; a twentieth of a level to spare allows for their rounding.
inline const float TexelsPerPixelForMipLevels = std::exp2(0.5f - MipBias - 0.05f);

/// A shipped picture that every draw shrinks at least this far is held at half size: from here on the sampler, with the
/// bias, reads the next level of the full picture anyway, and that level is the half size to the byte.
inline const float TexelsPerPixelForHalfSize = std::exp2(0.5f - MipBias);

/// A texture's twin on the graphics card. It has only its full-size level until a draw shrinks it, so that art that
/// is never drawn smaller costs the driver no memory for smaller levels. A shipped picture that every draw shrinks is
/// held at the smallest size that still gives each pixel a texel: at half size when it is drawn at no more than half
/// its size, until a draw shows it larger than it is held; then a little larger than that draw needs. Once no draw
/// has needed it that large for a while, as when the popup that showed it larger has gone, it is held at the size
/// that the draws of that while needed.
class CardTexture
{
public:
    CardTexture();
    CardTexture(const CardTexture&) = delete;
    CardTexture& operator=(const CardTexture&) = delete;

    ~CardTexture();

    void BindForReading(Texture& source);

    void BindForDrawing(Texture& source);

    /// The last frame whose draw list showed the texture.
    int lastListedFrame = 0;

    /// Whether this frame's draws may change the levels or the size that the card holds. What cameras draw into
    /// never gets smaller levels.
    bool NeedsMeasuring(const Texture& source) const;

    /// After a frame's draws of a shipped picture have been measured: once they have needed it at no more than a
    /// size that saves a tenth of its memory for longer than an undrawn picture stays, the next Refresh holds it at
    /// the largest size that they needed meanwhile. Draws that need more than half size are given the room that a
    /// picture grows by beyond them; draws that shrink it to half size or further need half size, as when it is first
    /// shown so, and no more.
    void NoteNeed(const Texture& source, int frame);

    /// How this frame's draws shrink the texture, in texels of its full size. Measured afresh for every frame; what
    /// needs no measuring shrinks nothing.
    Shrinking shrinking;

    /// Whether this frame's draws shrink the texture so far that the sampler would read smaller levels.
    bool NeedsMipLevels() const { return !hasMipLevels && MipLevelsNeededAt(held); }

    /// When the next Refresh sends the whole picture to the card anew, which the picture workers may then make ready:
    /// the held size and whether smaller levels come with it. Only for a picture that comes from its file.
    std::optional<std::pair<Vector2Int, bool>> NextWholeUpload(const Texture& source) const;

    /// The held size and whether smaller levels come with it, for a picture that the draws measured in `shrinking`
    /// show for the first time.
    static std::pair<Vector2Int, bool> FirstUpload(const Texture& source, const Shrinking& shrinking);

    /// Has the levels of the next whole upload made by the picture workers. The texture stays alive until they are
    /// sent.
    void Prepare(const Ref<Texture>& source, Vector2Int wanted, bool withMipLevels);

    /// The same, with levels that the workers were asked for before.
    void Adopt(Ref<Texture> source, std::size_t bytes, std::future<PreparedLevels> levels);

    /// What the card takes for the levels made ahead that it has not sent yet; nothing when there are none.
    std::size_t PreparedBytes() const { return prepared.valid() ? preparedBytes : 0; }

    /// Waits for levels made ahead that no draw sent, and lets them go.
    void DropPrepared();

    unsigned int Name() const { return name; }

    /// The sampler state as last bound.
    int SamplerState() const { return SamplerStateOf(repeats, hasMipLevels, HeldSize()); }

    /// The sampler state that the frame's first draw of the texture binds, once it has brought the texture up to date
    /// at the size and with the levels that the frame's draws need. For after the frame has been measured.
    int SamplerStateToBind(const Texture& source) const;

    /// A single texel reads the same either way, so it takes the wrap of most pictures.
    static bool Repeats(const Texture& source);

    /// The size of the picture on the card; zero before its first upload.
    Vector2Int HeldSize() const { return held; }

    /// Lets the next frame's draws choose the held size again, as for a new texture.
    void ChooseSizeAgain() { isSizeChosenAgain = true; }

    /// Makes the smaller levels, and keeps them up to date from then on. The texture must be bound.
    void AddMipLevels(const Texture& source);

private:
    static inline const float HalfSizeThreshold = TexelsPerPixelForHalfSize * TexelsPerPixelForHalfSize;

    /// A picture is held smaller than half size only where that saves at least a tenth of its memory: shrinking it by
    /// less would cost sharpness for little.
    static constexpr float LeastSquaredForShrinking = 1.f / 0.9f;

    /// A picture that a draw needs larger than it is held grows by this much more on each side than the draw needs,
    /// so that draws that sway a little, as a character's bob, are not each decoded and sent again.
    static constexpr float GrowthMargin = 1.25f;

    /// Fonts and what cameras draw into keep their texel sizes; a picture that does not halve evenly would be rounded.
    static bool MayBeHalved(const Texture& source);

    /// The size that this frame's draws need: half size where every draw shrinks the picture at least that far, else
    /// the smallest at which each pixel still steps over at least one texel.
    Vector2Int NeededSize(const Texture& source) const { return NeededSize(source, shrinking); }

    static Vector2Int NeededSize(const Texture& source, const Shrinking& shrinking);

    /// The size for a draw that needs `needed`, larger than held: with room to grow, or full where that room would
    /// leave less than a tenth of the memory saved.
    static Vector2Int GrownSize(Vector2Int needed, Vector2Int full);

    /// Whether holding a picture at `smaller` rather than at `larger` saves at least a tenth of its memory.
    static bool SavesATenth(Vector2Int smaller, Vector2Int larger);

    /// The size that the next Refresh holds the picture at.
    Vector2Int WantedSize(const Texture& source) const;

    /// Whether this frame's draws shrink the picture, held at `at`, so far that the sampler would read smaller levels.
    bool MipLevelsNeededAt(Vector2Int at, std::optional<Vector2Int> fullSize = std::nullopt) const;

    static bool MipLevelsNeededAt(const Shrinking& shrinking, Vector2Int at, Vector2Int full);

    /// Sends the levels made ahead for this upload, if they were; they go either way. Smaller levels that were not
    /// made with them come from the file, or are made from the held one.
    bool SendPrepared(const Texture& source);

    /// A new texture starts at the size that its first frame needs; once a draw needs it larger it grows, and it
    /// shrinks again when its size is chosen again, or once its draws have needed it smaller for a while.
    void Refresh(Texture& source);

    /// Makes the smaller levels from the next one, or from the held one. A software driver would draw them, first
    /// compiling shaders for it, which takes far longer than averaging them here. Without the next level the held one
    /// is read back a band at a time, which waits for every draw so far. The texture must be bound.
    void MakeMipLevels(std::optional<std::vector<Pixel>> nextLevel = std::nullopt);

    /// Through a framebuffer of its own that goes at once: one that stayed would keep the storage that the held level
    /// had before the smaller levels came, which the driver replaces by one with room for them all.
    std::vector<Pixel> ReadNextLevel(Vector2Int held);

    /// The next level of the held one, read from the framebuffer that holds the texture, a band of an even number of
    /// rows at a time.
    static std::vector<Pixel> HalvedHeldLevel(Vector2Int held);

    /// Before the texture's storage is deleted.
    void LetGoOfStorage();

    unsigned int name = 0;
    unsigned int framebuffer = 0;
    bool isInLentPages = false;
    // The texture outlives the thread that reads it.
    Ref<Texture> preparing;
    std::size_t preparedBytes = 0;
    std::future<PreparedLevels> prepared;
    Vector2Int size;
    Vector2Int held;
    bool hasMipLevels = false;
    bool repeats = false;
    bool isSizeChosenAgain = false;
    // The last frame whose draws needed the held size, the largest size that those since then needed, and that size
    // once they have needed no more for long enough.
    int lastFrameNeedingHeld = 0;
    Vector2Int neededSince;
    Vector2Int smallerWanted;
};

} // namespace fizzmere::graphics_device

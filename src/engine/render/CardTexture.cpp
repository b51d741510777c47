// Keeping a texture's twin on the card up to date, at its held size.
#include "engine/render/CardTexture.h"

#include "engine/render/DrawKinds.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/HeldLevelRows.h"
#include "engine/render/PictureWorkers.h"
#include "engine/render/ReadyPages.h"
#include "engine/render/RowsAtHeldSize.h"
#include "engine/render/SoftwareDriver.h"
#include "engine/time/Time.h"
#include "platform/host/Heap.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace fizzmere::graphics_device {

CardTexture::CardTexture()
{
    // This only reserves a name; Refresh gives the texture its storage when it is first bound.
    glGenTextures(1, &name);
}

CardTexture::~CardTexture()
{
    LetGoOfStorage();
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &name);
}

void CardTexture::BindForReading(Texture& source)
{
    // Bound before Refresh, whose uploads go to whichever texture is bound. The wrap modes come
    // after it, because Refresh may put a new texture in place of this one, without the old one's
    // parameters.
    glBindTexture(GL_TEXTURE_2D, name);
    Refresh(source);
    repeats = Repeats(source);
    const GLint wrap = repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void CardTexture::BindForDrawing(Texture& source)
{
    BindForReading(source);
    // Checked only after BindForReading, as a change of size deletes the framebuffer and sets it
    // to 0. The texture is attached anew each time, since its name may have changed too.
    if (!framebuffer)
        glGenFramebuffers(1, &framebuffer);
    BindFramebuffer(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
}

bool CardTexture::NeedsMeasuring(const Texture& source) const
{
    // Measuring is pointless once the smaller levels exist, the full size is held and the texture
    // may not be halved: no result could then change what is held.
    return !dynamic_cast<const RenderTexture*>(&source) && (!hasMipLevels || held != size || MayBeHalved(source));
}

// Growing happens at the next Refresh, but shrinking has to be earned here. Only when the held
// size has been more than needed for over UndrawnFramesKept frames is a smaller one asked for, so
// a brief change in drawing does not cause an upload.
void CardTexture::NoteNeed(const Texture& source, int frame)
{
    if (!MayBeHalved(source) || !std::isfinite(shrinking.leastSquared) || held == Vector2Int())
        return;
    const Vector2Int needed = NeededSize(source);
    const Vector2Int heldForNeed = needed == size / 2 ? needed : GrownSize(needed, size);
    if (!SavesATenth(heldForNeed, held))
    {
        // One frame that needs about what is held starts the wait over and forgets the needs
        // gathered so far.
        lastFrameNeedingHeld = frame;
        neededSince = {};
        return;
    }
    // The largest need of the whole wait, side by side: needs of 60x20 and 40x30 give 60x30, which
    // covers both.
    neededSince = glm::max(neededSince, needed);
    if (frame - lastFrameNeedingHeld > GraphicsDevice::UndrawnFramesKept)
        smallerWanted = neededSince;
}

std::optional<std::pair<Vector2Int, bool>> CardTexture::NextWholeUpload(const Texture& source) const
{
    // Decoded pixels, or a texture that is not shipped, leave nothing to prepare ahead from a
    // file.
    if (!source.IsShipped() || source.HasDecodedPixels())
        return std::nullopt;
    const Vector2Int wanted = WantedSize(source);
    if (size == Vector2Int(source.Size()) && wanted == held)
        return std::nullopt;
    // The source's size is passed because `size` may still be that of an earlier upload, or unset
    // before the first.
    return std::pair(wanted, MipLevelsNeededAt(wanted, source.Size()));
}

std::pair<Vector2Int, bool> CardTexture::FirstUpload(const Texture& source, const Shrinking& shrinking)
{
    const Vector2Int needed = NeededSize(source, shrinking);
    return {needed, MipLevelsNeededAt(shrinking, needed, source.Size())};
}

void CardTexture::Prepare(const Ref<Texture>& source, Vector2Int wanted, bool withMipLevels)
{
    // The job holds a bare reference to the texture. Adopt keeps the Ref in `preparing` for it,
    // and that is let go only after the future's get has waited for the job to end.
    Adopt(source, LevelBytes(wanted, withMipLevels),
          PictureWorkers::Shared().Run<PreparedLevels>(
              PictureWorkers::WorkOf(*source),
              [&texture = *source, wanted, withMipLevels] { return PrepareLevels(texture, wanted, withMipLevels); }));
}

void CardTexture::Adopt(Ref<Texture> source, std::size_t bytes, std::future<PreparedLevels> levels)
{
    // An earlier future is replaced without its levels going through LetGoOfLevels, so it has to
    // be taken or dropped before.
    preparing = std::move(source);
    preparedBytes = bytes;
    prepared = std::move(levels);
}

void CardTexture::DropPrepared()
{
    // The get waits for a job that is still running, which must end before the texture it reads
    // may be released.
    if (prepared.valid())
        LetGoOfLevels(prepared.get());
    preparing = nullptr;
}

// Foretells the state that the next bind will leave, without changing anything. Its choices must
// stay in step with Refresh.
int CardTexture::SamplerStateToBind(const Texture& source) const
{
    const Vector2Int full(source.Size());
    const Vector2Int wanted = WantedSize(source);
    if (size != full || wanted != held)
        return SamplerStateOf(Repeats(source), MipLevelsNeededAt(wanted, full), wanted);
    // At an unchanged size, smaller levels that exist stay, even when they are no longer needed;
    // only a new size can drop them.
    return SamplerStateOf(Repeats(source), hasMipLevels || MipLevelsNeededAt(held), held);
}

bool CardTexture::Repeats(const Texture& source)
{
    // A single pixel looks the same repeated or clamped, so it counts as clamped.
    return source.WrapMode() == TextureWrapMode::Repeat && source.Size() != Vector2(1, 1);
}

void CardTexture::AddMipLevels(const Texture& source)
{
    // The texture must be bound and its held level filled: where the file has no baked level
    // below, MakeMipLevels reads the held one back from the card.
    hasMipLevels = true;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    MakeMipLevels(BakedLevelBelow(source, held));
}

bool CardTexture::MayBeHalved(const Texture& source)
{
    return source.IsShipped() && source.Width() % 2 == 0 && source.Height() % 2 == 0;
}

Vector2Int CardTexture::NeededSize(const Texture& source, const Shrinking& shrinking)
{
    const Vector2Int full(source.Size());
    if (!MayBeHalved(source) || shrinking.leastSquared < LeastSquaredForShrinking)
        return full;
    // An infinite leastSquared ends here as well and gives half the size.
    if (shrinking.leastSquared >= HalfSizeThreshold)
        return full / 2;
    // The measure is squared, so the root gives the part of each side. If 2.25 lies between the
    // two thresholds, the part is 2/3 and a side of 100 becomes 67, rounded up so as not to fall
    // short of the need.
    const float part = 1.f / std::sqrt(shrinking.leastSquared);
    const auto side = [part](int full) {
        return std::min(full, static_cast<int>(std::ceil(static_cast<float>(full) * part)));
    };
    return {side(full.x), side(full.y)};
}

Vector2Int CardTexture::GrownSize(Vector2Int needed, Vector2Int full)
{
    const auto side = [](int needed, int full) {
        return std::min(full, static_cast<int>(std::ceil(static_cast<float>(needed) * GrowthMargin)));
    };
    // The margin lets a need that goes on growing a little be met without another upload. Where
    // the grown size would save too little over the full one, the full one is held.
    const Vector2Int grown(side(needed.x, full.x), side(needed.y, full.y));
    return SavesATenth(grown, full) ? grown : full;
}

bool CardTexture::SavesATenth(Vector2Int smaller, Vector2Int larger)
{
    // Areas are compared as floats, where the product of two large sides cannot overflow an int.
    return static_cast<float>(smaller.x) * static_cast<float>(smaller.y) * LeastSquaredForShrinking <=
           static_cast<float>(larger.x) * static_cast<float>(larger.y);
}

Vector2Int CardTexture::WantedSize(const Texture& source) const
{
    const Vector2Int needed = NeededSize(source);
    // In order of precedence: a new or changed texture, or a size to be chosen again, takes just
    // what is needed; a side that is too small grows with a margin; a shrink granted by NoteNeed
    // is taken, but not below the present need; otherwise nothing changes.
    return size != Vector2Int(source.Size()) || isSizeChosenAgain ? needed
           : needed.x > held.x || needed.y > held.y               ? GrownSize(needed, size)
           : smallerWanted != Vector2Int()                        ? glm::max(smallerWanted, needed)
                                                                  : held;
}

bool CardTexture::MipLevelsNeededAt(Vector2Int at, std::optional<Vector2Int> fullSize) const
{
    return MipLevelsNeededAt(shrinking, at, fullSize.value_or(size));
}

bool CardTexture::MipLevelsNeededAt(const Shrinking& shrinking, Vector2Int at, Vector2Int full)
{
    const float heldPart = full.x > 0 ? std::max(static_cast<float>(at.x) / static_cast<float>(full.x),
                                                 static_cast<float>(at.y) / static_cast<float>(full.y))
                                      : 1.f;
    // Holding fewer texels lowers the shrinking that is left to the card. A mostSquared of 16,
    // held at half size, leaves 16 * 0.5 * 0.5 = 4, or two texels a pixel each way, so smaller
    // levels may not be needed.
    const float heldShrinking = shrinking.mostSquared * heldPart * heldPart;
    return heldShrinking > TexelsPerPixelForMipLevels * TexelsPerPixelForMipLevels;
}

bool CardTexture::SendPrepared(const Texture& source)
{
    if (!prepared.valid())
        return false;
    PreparedLevels levels = prepared.get();
    preparing = nullptr;
    // Levels made for a size that is no longer held are of no use. On false, Refresh goes on to
    // send the picture itself.
    if (!levels.isDecoded || levels.held != held)
    {
        LetGoOfLevels(std::move(levels));
        return false;
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, held.x, held.y, GL_RGBA, GL_UNSIGNED_BYTE, levels.heldLevel.data());
    // The need for smaller levels may have arisen after the job began. The next level is then made
    // here, while the held level's pixels are still at hand, as they are let go just below.
    if (hasMipLevels && !levels.hasMipLevels)
    {
        levels.nextLevel = BakedLevelBelow(source, held);
        if (!levels.nextLevel)
            levels.nextLevel = Halved(levels.heldLevel, held);
    }
    LetGoOfPixels(std::move(levels.heldLevel));
    if (hasMipLevels)
        MakeMipLevels(std::move(levels.nextLevel));
    return true;
}

void CardTexture::Refresh(Texture& source)
{
    auto rows = source.TakeChangedRows();
    const bool resized = size != Vector2Int(source.Size());
    // Read before the two requests are cleared, because WantedSize depends on both. Clearing them
    // makes each request count once.
    const Vector2Int wanted = WantedSize(source);
    isSizeChosenAgain = false;
    smallerWanted = {};
    if (resized || wanted != held)
    {
        lastFrameNeedingHeld = Time::FrameCount();
        neededSince = {};
        // A texture of its own for the new size: the driver would keep the storage of the old one for as long as
        // the smaller levels made at the old size were still there. The framebuffer goes with it, as a texture
        // attached to one that is not bound stays alive after its name is deleted.
        if (size != Vector2Int())
        {
            LetGoOfStorage();
            glDeleteFramebuffers(1, &framebuffer);
            framebuffer = 0;
            glDeleteTextures(1, &name);
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
        }
        size = source.Size();
        held = wanted;
        rows = {0, size.y};
        // Set before the level is made, so that the driver sets aside room for smaller ones only if this frame
        // needs them; adding them later would have it copy the texture into a larger one.
        hasMipLevels = MipLevelsNeededAt(held);
        // A mipmapping filter on a texture without its smaller levels makes it incomplete, and it
        // would not show its picture, so filter and levels go together.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, hasMipLevels ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
        isInLentPages = lentPages != nullptr;
        {
            // It lives for the one call that gives the level its storage; the braces end it before
            // any pixels are sent.
            const std::optional<platform::ReadyRoom::LargeBlocks> fromLentPages =
                isInLentPages ? std::make_optional<platform::ReadyRoom::LargeBlocks>() : std::nullopt;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, held.x, held.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
    }
    if (rows.last == rows.first)
        return;

    // A picture held at neither full nor half size is shrunk whole, from its first row.
    if (RowsAtHeldSize::IsShrunk(size, held))
        rows = {0, size.y};
    const bool isWhole = rows.first == 0 && rows.last == size.y;
    // Prepared levels hold the whole picture, so they do not serve a change of some rows.
    if (isWhole && SendPrepared(source))
    {
        source.ForgetDecodedPixels();
        return;
    }
    // Smaller levels made along the way when the whole held level goes, unless the file holds them.
    const bool isLevelBelowBaked = hasMipLevels && isWhole && IsLevelBelowBaked(source, held);
    HeldLevelRows sent(held, hasMipLevels && isWhole && !isLevelBelowBaked);
    RowsAtHeldSize send(size, held, sent);
    // A whole shipped picture goes from its file to the card in bands.
    const bool isStreamed = isWhole && send.SendFromFile(source);
    if (!isStreamed)
    {
        const std::span<const Pixel> pixels = source.GetImage().Pixels();
        // Rows lie size.x pixels apart: row 3 of a picture 64 wide starts at pixel 192. An empty
        // span is passed on as it is, since a subspan may not start beyond its end.
        send(pixels.empty() ? pixels : pixels.subspan(static_cast<std::size_t>(rows.first) * size.x), rows);
    }
    // The baked level is used only if the held one came from the same file. With neither that nor
    // a level made along the way, MakeMipLevels reads the held level back.
    if (hasMipLevels)
        MakeMipLevels(isLevelBelowBaked && isStreamed ? BakedLevelBelow(source, held) : sent.TakeNextLevel());
    source.ForgetDecodedPixels();
}

void CardTexture::MakeMipLevels(std::optional<std::vector<Pixel>> nextLevel)
{
    Vector2Int held = HeldSize();
    if (held.x <= 1 && held.y <= 1)
        return;
    // What is handed in must already be half the held size, as it goes out as level 1 unchanged.
    std::vector<Pixel> smaller = nextLevel ? std::move(*nextLevel) : ReadNextLevel(held);

    // The chain has to reach one pixel to be complete: a held 8x2 gives 4x1, 2x1 and 1x1 as levels
    // 1 to 3.
    for (int mipLevel = 1;; ++mipLevel)
    {
        held = HalfOf(held);
        glTexImage2D(GL_TEXTURE_2D, mipLevel, GL_RGBA, held.x, held.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, smaller.data());
        if (held.x == 1 && held.y == 1)
            break;
        std::vector<Pixel> next = Halved(smaller, held);
        // The old level can go now: the card took its copy during glTexImage2D, and the next level
        // has been made from it.
        LetGoOfPixels(std::exchange(smaller, std::move(next)));
    }
}

std::vector<Pixel> CardTexture::ReadNextLevel(Vector2Int held)
{
    // OpenGL ES 2 cannot read a texture directly, so it is attached to a passing framebuffer. The
    // caller's binding is put back afterwards, so that drawing under way keeps its target.
    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    GLuint reading = 0;
    glGenFramebuffers(1, &reading);
    BindFramebuffer(reading);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    std::vector<Pixel> halved = HalvedHeldLevel(held);
    BindFramebuffer(static_cast<GLuint>(previousFramebuffer));
    glDeleteFramebuffers(1, &reading);
    return halved;
}

std::vector<Pixel> CardTexture::HalvedHeldLevel(Vector2Int held)
{
    const Vector2Int half = HalfOf(held);
    std::vector<Pixel> halved(static_cast<std::size_t>(half.x) * half.y);
    // An even count keeps both rows of a pair in one band; room for 7 rows gives bands of 6. Very
    // wide pictures still get 2.
    const int bandRows = std::max(2, BandPixels / held.x / 2 * 2);
    std::vector<Pixel> band;
    for (int first = 0; first < held.y; first += bandRows)
    {
        const int count = std::min(bandRows, held.y - first);
        // A last row without a partner has no place in the half, whose height is rounded down: 7
        // rows in bands of 6 make 3. A picture of a single row is still read.
        if (count == 1 && held.y > 1)
            break;
        band.resize(static_cast<std::size_t>(count) * held.x);
        glReadPixels(0, first, held.x, count, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
        HalveRows(band, held.x, count, std::span(halved).subspan(static_cast<std::size_t>(first / 2) * half.x));
    }
    return halved;
}

void CardTexture::LetGoOfStorage()
{
    // The exchange makes a second call harmless to the record: the frame is noted once for each
    // storage in lent pages.
    if (std::exchange(isInLentPages, false))
        lentStorageFreedAt = Time::FrameCount();
}

} // namespace fizzmere::graphics_device

#include "engine/render/Font.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetFormat.h"
#include "engine/resources/AssetLibrary.h"
#include "engine/time/Time.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <bit>
#include <cstddef>
#include <limits>

namespace fizzmere {
namespace {

/// An outline's reach is kept in eighths of a pixel, so that labels of one style share their outlines.
constexpr float OutlineSteps = 8;

/// Small, because the texture grows when it runs out of room, and the driver keeps a copy of every pixel of it.
constexpr int FirstTextureSize = 512;
constexpr int MaxTextureSize = 4096;
constexpr int MaxGlyphSize = 512;

/// Empty pixels between glyphs, enough to keep them apart in the first two mip levels.
constexpr int Gap = 4;

constexpr Pixel Blank{255, 255, 255, 0};

/// A texture that starts over at its size is blanked a band of rows at a time, of about this many bytes.
constexpr int BlankStripBytes = 32 << 10;

/// Text is scaled freely after rasterising, so fitting it to the pixel grid would only bend it.
constexpr FT_Int32 LoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

/// Every font that exists, in the order they were made. Never destroyed, since fonts held by other statics go after
/// it at exit.
std::vector<Font*>& LiveFonts()
{
    static auto* const fonts = new std::vector<Font*>;
    return *fonts;
}

/// A pixel's alpha, read as the top or bottom byte of the whole pixel, which lets a row of them be read many at once.
std::uint8_t CoverageOf(const Pixel& pixel)
{
    static_assert(sizeof(Pixel) == sizeof(std::uint32_t) && offsetof(Pixel, a) == 3);
    constexpr int Shift = std::endian::native == std::endian::little ? 24 : 0;
    return static_cast<std::uint8_t>(std::bit_cast<std::uint32_t>(pixel) >> Shift);
}

/// The coverage of each of the pixels, in order.
void TakeCoverage(std::span<const Pixel> pixels, std::uint8_t* coverage)
{
    for (std::size_t index = 0; index < pixels.size(); ++index)
        coverage[index] = CoverageOf(pixels[index]);
}

/// The same, twice as many at once. A texture that fills up in play is read whole in the frame that fills it.
[[gnu::target("avx2")]] void TakeCoverageWithAvx2(std::span<const Pixel> pixels, std::uint8_t* coverage)
{
    for (std::size_t index = 0; index < pixels.size(); ++index)
        coverage[index] = CoverageOf(pixels[index]);
}

const bool hasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

/// A blank pixel with that alpha, made as a whole pixel so that a row of them is written many at once.
Pixel WithCoverage(std::uint8_t coverage)
{
    constexpr int Shift = std::endian::native == std::endian::little ? 24 : 0;
    constexpr std::uint32_t BlankBits = std::bit_cast<std::uint32_t>(Blank);
    return std::bit_cast<Pixel>(BlankBits | std::uint32_t(coverage) << Shift);
}

bool IsPrintable(char16_t character)
{
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    return character >= u' ' && character != 0x7F && !isSurrogate;
}

/// Into each of `count` entries of `out`, the most of `width` entries of `in` from the same place on, `step` apart.
/// `in` must hold `count + (width - 1) * step` entries. The most of spans twice as long each time, from the most of
/// two spans half as long, gives any width in few runs through memory, so a wide outline costs little more than a thin
/// one. `room` is scratch space that the caller keeps.
void MostWithin(const std::uint8_t* in, std::ptrdiff_t step, int width, std::ptrdiff_t count, std::uint8_t* out,
                std::vector<std::uint8_t>& room)
{
    const std::ptrdiff_t length = count + (width - 1) * step;
    room.resize(2 * static_cast<std::size_t>(length));
    // At each span, the most of the span from each entry on, for as many entries as the wider spans still need; each
    // pass writes where the last did not, so that it runs straight through.
    const std::uint8_t* most = in;
    int span = 1;
    for (bool isFirstHalf = true; 2 * span <= width; span *= 2, isFirstHalf = !isFirstHalf)
    {
        std::uint8_t* const spans = room.data() + (isFirstHalf ? 0 : length);
        const std::ptrdiff_t needed = count + (width - 2 * span) * step;
        const std::ptrdiff_t next = span * step;
        for (std::ptrdiff_t index = 0; index < needed; ++index)
            spans[index] = std::max(most[index], most[index + next]);
        most = spans;
    }
    // Two spans that overlap cover the width.
    const std::ptrdiff_t last = (width - span) * step;
    for (std::ptrdiff_t index = 0; index < count; ++index)
        out[index] = std::max(most[index], most[index + last]);
}

/// How far an outline reaches along one axis: whole pixels, and the rest in 256ths of a pixel.
struct Reach
{
    explicit Reach(float pixels)
        : whole(static_cast<int>(pixels)),
          part(static_cast<int>(std::lround((pixels - static_cast<float>(whole)) * 256)))
    {}

    int Pad() const { return whole + (part > 0 ? 1 : 0); }

    /// Grows `count` entries from `center` on into `out`: each takes the most coverage within the reach of it along a
    /// line whose entries lie `step` apart. The fraction reads between the two entries at the end of the reach, so that
    /// the grown edge moves smoothly with the reach and stays as soft as the glyph's. The lines must hold the whole
    /// reach and one more on both sides of the entries. `room` is scratch space that the caller keeps.
    void Grow(const std::uint8_t* center, std::ptrdiff_t step, std::ptrdiff_t count, std::uint8_t* out,
              std::vector<std::uint8_t>& room) const
    {
        MostWithin(center - whole * step, step, 2 * whole + 1, count, out, room);
        if (part == 0)
            return;
        // Sixteen bits hold the product: a rise and a part of 255 at most, or a part of 256 with no more.
        const auto fraction = static_cast<std::uint16_t>(part);
        for (const int side : {-1, 1})
        {
            const std::uint8_t* near = center + whole * side * step;
            const std::uint8_t* far = center + (whole + 1) * side * step;
            for (std::ptrdiff_t index = 0; index < count; ++index)
            {
                // Only where the coverage rises outwards; elsewhere the near entry, within the reach, is no less.
                const auto rise = static_cast<std::uint16_t>(std::max(far[index], near[index]) - near[index]);
                const auto between = static_cast<std::uint16_t>(rise * fraction + 128) >> 8;
                out[index] = std::max(out[index], static_cast<std::uint8_t>(near[index] + between));
            }
        }
    }

    int whole;
    int part;
};

/// The coverage of the glyph whose box lies at `corner` in `source`, grown by the reach along each axis, in an image
/// that is larger by the reach, rounded up, on every side. Growing the rows and then the columns grows the coverage
/// over a whole rectangle around each pixel.
Image GrowCoverage(const Image& source, Vector2Int corner, Vector2Int size, Vector2 reach)
{
    const Reach across(reach.x);
    const Reach up(reach.y);
    const Vector2Int pad(across.Pad(), up.Pad());
    const Vector2Int grownSize = size + 2 * pad;

    // The coverage with a border of zeros wide enough that no read of either pass leaves it.
    const Vector2Int border = pad + Vector2Int(across.whole, up.whole) + 1;
    const Vector2Int gridSize = size + 2 * border;
    const auto at = [&](std::vector<std::uint8_t>& grid, int x, int y) {
        return &grid[static_cast<std::size_t>(y) * gridSize.x + x];
    };
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(gridSize.x) * gridSize.y);
    const std::span<const Pixel> glyph = source.Pixels().subspan(static_cast<std::size_t>(corner.y) * source.Width());
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            *at(coverage, border.x + x, border.y + y) =
                glyph[static_cast<std::size_t>(y) * source.Width() + corner.x + x].a;

    // Each pass takes the grid's rows one after the other as one line of entries, so that it runs through memory once;
    // what it writes between the columns of the grown box is never read.
    const Vector2Int first = border - pad;
    const auto entries = [&](int rows) { return static_cast<std::ptrdiff_t>(rows - 1) * gridSize.x + grownSize.x; };
    std::vector<std::uint8_t> rows(coverage.size());
    std::vector<std::uint8_t> room;
    across.Grow(at(coverage, first.x, border.y), 1, entries(size.y), at(rows, first.x, border.y), room);

    std::vector<std::uint8_t> columns(static_cast<std::size_t>(entries(grownSize.y)));
    up.Grow(at(rows, first.x, first.y), gridSize.x, entries(grownSize.y), columns.data(), room);
    Image grown(grownSize.x, grownSize.y, Blank);
    const std::span<Pixel> pixels = grown.Pixels();
    for (int y = 0; y < grownSize.y; ++y)
        for (int x = 0; x < grownSize.x; ++x)
            pixels[static_cast<std::size_t>(y) * grownSize.x + x].a =
                columns[static_cast<std::size_t>(y) * gridSize.x + x];
    return grown;
}

Ref<Object> DecodeFont(const AssetFile& file)
{
    const std::filesystem::path systemFonts = "/usr/share/fonts/truetype";
    std::vector<std::filesystem::path> paths;
    for (const AssetValue& item : file.Json().Items())
    {
        const auto name = item.As<std::string>();
        if (!AssetLibrary::IsSafeName(name))
            item.Fail("a font must lie in the system's font folder");
        paths.push_back(systemFonts / name);
    }
    return New<Font>(paths);
}

} // namespace

class Font::Rasteriser
{
public:
    explicit Rasteriser(const std::vector<std::filesystem::path>& files)
    {
        FT_Library started = nullptr;
        if (files.empty() || FT_Init_FreeType(&started) != 0)
            throw Error(ErrorKind::Argument, "A font needs at least one file");
        library.reset(started);

        for (const auto& file : files)
            if (FT_New_Face(started, file.c_str(), 0, &faces.emplace_back()) != 0 || !FT_IS_SCALABLE(faces.back()))
                throw Error(ErrorKind::Io, fmt::format("Cannot read the font {}", file.string()));
    }

    int Ascent() const { return AtReferenceSize(faces.front()->ascender); }
    int LineHeight() const { return AtReferenceSize(faces.front()->height); }

    std::optional<Glyph> Measure(char16_t character, int size) const
    {
        const FT_GlyphSlot slot = Load(character, size, LoadFlags);
        if (!slot)
            return std::nullopt;
        const Vector2Int extent(slot->bitmap.width, slot->bitmap.rows);
        const Vector2Int min(slot->bitmap_left, slot->bitmap_top - extent.y);
        return Glyph{size, static_cast<float>(slot->advance.x) / 64, min, min + extent};
    }

    Image Draw(char16_t character, const Glyph& glyph) const
    {
        Image image(glyph.Width(), glyph.Height(), Blank);
        const FT_GlyphSlot slot = Load(character, glyph.size, LoadFlags | FT_LOAD_RENDER);
        if (!slot)
            return image;

        // Within the image's rows and columns, so each row is written straight; the bitmap's top row is the image's
        // last.
        const FT_Bitmap& bitmap = slot->bitmap;
        const std::span<Pixel> pixels = image.Pixels();
        const int columns = std::min<int>(bitmap.width, image.Width());
        for (int row = 0; row < std::min<int>(bitmap.rows, image.Height()); ++row)
        {
            Pixel* out = &pixels[static_cast<std::size_t>(image.Height() - 1 - row) * image.Width()];
            const unsigned char* coverage = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (int x = 0; x < columns; ++x)
                out[x].a = coverage[x];
        }
        return image;
    }

private:
    int AtReferenceSize(int fontUnits) const
    {
        return static_cast<int>(std::lround(1.0 * fontUnits * ReferenceSize / faces.front()->units_per_EM));
    }

    FT_GlyphSlot Load(char16_t character, int size, FT_Int32 flags) const
    {
        for (const FT_Face face : faces)
        {
            const FT_UInt index = FT_Get_Char_Index(face, character);
            if (index != 0 && FT_Set_Pixel_Sizes(face, 0, size) == 0 && FT_Load_Glyph(face, index, flags) == 0)
                return face->glyph;
        }
        return nullptr;
    }

    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library{nullptr, FT_Done_FreeType};
    std::vector<FT_Face> faces; ///< Owned by the library.
};

void Font::Describe(TypeBuilder<Font>& type)
{
    type.Name("Font").Attributes(AssetFormat{".font", DecodeFont});
}

Event<Font&>& Font::TextureRebuilt()
{
    static Event<Font&> event;
    return event;
}

Font::Font(const std::vector<std::filesystem::path>& files)
    : rasteriser(std::make_unique<Rasteriser>(files)),
      texture(New<Texture>(Image(FirstTextureSize, FirstTextureSize, Blank)))
{
    texture->SetWrapMode(TextureWrapMode::Clamp);
    LiveFonts().push_back(this);
}

Font::~Font()
{
    std::erase(LiveFonts(), this);
}

void Font::StartAllOver()
{
    // A handler may make or drop fonts.
    const std::vector<Font*> fonts = LiveFonts();
    for (Font* font : fonts)
        if (std::ranges::find(LiveFonts(), font) != LiveFonts().end() && !font->placed.empty())
        {
            // Glyphs that the screen before showed and the new one shows later are pasted back, not drawn again.
            font->Rebuild(false);
            font->keptUntilFrame = std::numeric_limits<int>::max();
            TextureRebuilt().Raise(*font);
        }
}

int Font::Ascent() const
{
    return rasteriser->Ascent();
}

int Font::LineHeight() const
{
    return rasteriser->LineHeight();
}

void Font::RequestCharacters(std::u16string_view text, int size, Vector2 outline)
{
    if (!keptFromRebuild.empty() && Time::FrameCount() > keptUntilFrame)
        ForgetKept();
    const bool hasOutline = outline != Vector2(0);
    const auto placeAll = [&] {
        return std::ranges::all_of(text, [&](char16_t character) {
            return Place(EntryFor(character, size)) && (!hasOutline || Place(EntryFor(character, size, outline)));
        });
    };
    if (placeAll())
        return;

    // A full texture first starts over at its size, since much of what it held may show no more, and what still shows
    // asks again once it hears of the rebuild. One that fills up again within the frame, or whose request alone does
    // not fit, grows. A text that does not even fit an empty texture of the largest size stays incomplete.
    bool grows = std::exchange(lastFullFrame, Time::FrameCount()) == Time::FrameCount();
    for (bool canGrow = true; canGrow; grows = true)
    {
        canGrow = texture->Width() < MaxTextureSize;
        Rebuild(grows);
        if (placeAll())
            break;
    }
    TextureRebuilt().Raise(*this);
}

std::optional<Glyph> Font::FindGlyph(char16_t character, int size, Vector2 outline)
{
    return EntryFor(character, size, outline).glyph;
}

void Font::DrawAhead(std::u16string_view text, int size, Vector2 outline)
{
    for (const char16_t character : text)
    {
        DrawAhead(EntryFor(character, size));
        if (outline != Vector2(0))
            DrawAhead(EntryFor(character, size, outline));
    }
}

void Font::DrawAhead(Entry& entry)
{
    if (!entry.isInTexture && entry.glyph && entry.glyph->Width() > 0 && entry.glyph->Height() > 0 &&
        !drawnAhead.contains(&entry) && !keptFromRebuild.contains(&entry))
        drawnAhead.emplace(&entry, Draw(entry));
}

void Font::ForgetDrawnAhead()
{
    drawnAhead = {};
}

Font::Entry& Font::EntryFor(char16_t character, int size, Vector2 outline)
{
    size = std::clamp(size, 1, MaxGlyphSize);
    const Vector2Int eighths = outline == Vector2(0)
                                   ? Vector2Int(0)
                                   : Vector2Int(glm::round(glm::min(glm::abs(outline), MaxOutline) * OutlineSteps));
    const std::uint64_t key =
        std::uint64_t(size) << 48 | std::uint64_t(eighths.x) << 32 | std::uint64_t(eighths.y) << 16 | character;
    constexpr std::uint64_t Spread = 0x9e3779b97f4a7c15ull;
    auto& [recentKey, recentEntry] = recent[(key * Spread) >> (64 - std::bit_width(recent.size() - 1))];
    if (recentKey != key)
    {
        recentEntry = &AddEntry(key, character, size, eighths);
        recentKey = key;
    }
    return *recentEntry;
}

Font::Entry& Font::AddEntry(std::uint64_t key, char16_t character, int size, Vector2Int eighths)
{
    const auto [found, isNew] = entries.try_emplace(key);
    Entry& entry = found->second;
    if (!isNew || !IsPrintable(character))
        return entry;
    if (eighths == Vector2Int(0))
    {
        entry = {character, rasteriser->Measure(character, size)};
        return entry;
    }

    // The map keeps its entries in place as it grows.
    const Vector2 reach = Vector2(eighths) / OutlineSteps;
    std::optional<Glyph> glyph = EntryFor(character, size).glyph;
    if (glyph && glyph->Width() > 0 && glyph->Height() > 0)
    {
        const Vector2Int pad(glm::ceil(reach));
        glyph->min -= pad;
        glyph->max += pad;
        glyph->uv = {};
    }
    entry = {character, glyph, reach};
    return entry;
}

/// An outline grows the coverage of its glyph, which is placed first.
Image Font::Draw(const Entry& entry)
{
    if (entry.outline == Vector2(0))
        return rasteriser->Draw(entry.character, *entry.glyph);
    const Entry& drawn = EntryFor(entry.character, entry.glyph->size);
    const Glyph& glyph = *drawn.glyph;
    const Vector2Int size = glyph.max - glyph.min;
    if (drawn.isInTexture)
        return GrowCoverage(texture->GetImage(), drawn.corner, size, entry.outline);
    if (const auto ahead = drawnAhead.find(&drawn); ahead != drawnAhead.end())
        return GrowCoverage(ahead->second, {}, size, entry.outline);
    return GrowCoverage(rasteriser->Draw(entry.character, glyph), {}, size, entry.outline);
}

/// False when the texture is full.
bool Font::Place(Entry& entry)
{
    if (entry.isInTexture || !entry.glyph || entry.glyph->Width() == 0 || entry.glyph->Height() == 0)
        return true;

    Glyph& glyph = *entry.glyph;
    const auto corner = Allocate(glyph.max - glyph.min);
    if (!corner)
        return false;

    if (auto ahead = drawnAhead.extract(&entry))
        texture->Paste(ahead.mapped(), corner->x, corner->y);
    else if (auto kept = keptFromRebuild.extract(&entry))
    {
        // Read once: the pixels that the loops write could be anything to the compiler.
        const Vector2Int size = glyph.max - glyph.min;
        const std::size_t planeWidth = static_cast<std::size_t>(keptPlanes[kept.mapped().plane].width);
        const std::uint8_t* coverage = keptPlanes[kept.mapped().plane].coverage.get() +
                                       static_cast<std::size_t>(kept.mapped().corner.y) * planeWidth +
                                       kept.mapped().corner.x;
        Image image(size.x, size.y, Blank);
        Pixel* to = image.Pixels().data();
        for (int row = 0; row < size.y; ++row, coverage += planeWidth, to += size.x)
            for (int x = 0; x < size.x; ++x)
                to[x] = WithCoverage(coverage[x]);
        texture->Paste(image, corner->x, corner->y);
        if (keptFromRebuild.empty())
            ForgetKept();
    }
    else
        texture->Paste(Draw(entry), corner->x, corner->y);
    entry.corner = *corner;
    const Vector2 origin = Vector2(*corner) / texture->Size();
    const Vector2 extent = Vector2(glyph.max - glyph.min) / texture->Size();
    glyph.uv = {origin.x, origin.y, extent.x, extent.y};
    entry.isInTexture = true;
    placed.push_back(&entry);
    return true;
}

std::size_t Font::KeptBytes() const
{
    std::size_t bytes = 0;
    for (const KeptPlane& plane : keptPlanes)
        bytes += plane.bytes;
    return bytes;
}

void Font::ForgetKept()
{
    keptFromRebuild.clear();
    keptPlanes.clear();
}

std::optional<Vector2Int> Font::Allocate(Vector2Int size)
{
    constexpr int HeightStep = 8;
    const int width = size.x + Gap;
    const int height = (size.y + Gap + HeightStep - 1) / HeightStep * HeightStep;

    // The least tall shelf that takes the glyph without being much taller, so that glyphs and outlines of many heights
    // do not each start a shelf of their own.
    const auto fits = [&](const Shelf& candidate) {
        return candidate.height >= height && candidate.height <= height + height / 4 &&
               candidate.usedWidth + width <= texture->Width();
    };
    auto shelf = shelves.end();
    for (auto candidate = shelves.begin(); candidate != shelves.end(); ++candidate)
        if (fits(*candidate) && (shelf == shelves.end() || candidate->height < shelf->height))
            shelf = candidate;
    if (shelf == shelves.end())
    {
        const int y = shelves.empty() ? Gap : shelves.back().y + shelves.back().height;
        if (y + height > texture->Height() || Gap + width > texture->Width())
            return std::nullopt;
        shelf = shelves.insert(shelf, {y, height, Gap});
    }
    return Vector2Int(std::exchange(shelf->usedWidth, shelf->usedWidth + width), shelf->y);
}

/// Starts over with an empty texture, perhaps twice as large while that is allowed.
void Font::Rebuild(bool grows)
{
    // Most of what the texture held shows again within a frame or two, and pasting it back costs far less than
    // drawing it again. A glyph's pixels differ from a blank one's only in their coverage, which is all that is kept:
    // of the rows that the shelves reach, in one run through memory, since a texture that fills up in play holds a few
    // hundred glyphs that leave little room between them.
    // What an earlier start-over kept and nothing has shown since is let go: a whole texture's coverage is kept each
    // time, and screens change without end. Those glyphs are drawn again if they show again.
    ForgetKept();
    const Image& old = texture->GetImage();
    const int rows = shelves.empty() ? 0 : std::min(shelves.back().y + shelves.back().height, old.Height());
    if (!placed.empty())
    {
        const std::span<const Pixel> pixels = old.Pixels().first(static_cast<std::size_t>(rows) * old.Width());
        KeptPlane& plane = keptPlanes.emplace_back(old.Width(), pixels.size(),
                                                   std::make_unique_for_overwrite<std::uint8_t[]>(pixels.size()));
        hasAvx2 ? TakeCoverageWithAvx2(pixels, plane.coverage.get()) : TakeCoverage(pixels, plane.coverage.get());
    }
    for (Entry* entry : placed)
    {
        keptFromRebuild[entry] = {keptPlanes.size() - 1, entry->corner};
        entry->isInTexture = false;
        entry->glyph->uv = {};
    }
    placed.clear();
    shelves.clear();

    const int size = grows ? std::min(texture->Width() * 2, MaxTextureSize) : texture->Width();
    if (size != texture->Width())
        texture->SetImage(Image(size, size, Blank));
    else if (rows > 0)
    {
        // One of the same size is blanked in place where the shelves were: a new one would be written whole, and
        // letting go of the old one takes the system a while, in the frame that fills the texture.
        const int stripRows = std::clamp(BlankStripBytes / (size * static_cast<int>(sizeof(Pixel))), 1, rows);
        const Image strip(size, stripRows, Blank);
        for (int y = 0; y < rows; y += stripRows)
            texture->Paste(strip, 0, std::min(y, rows - stripRows));
    }
    keptUntilFrame = Time::FrameCount() + 1;
}

} // namespace fizzmere

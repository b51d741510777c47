#pragma once

#include "core/math/Rect.h"
#include "core/math/Vector.h"
#include "core/object/Event.h"
#include "engine/render/Image.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

// The outline fonts that labels draw their text with.

namespace fizzmere {

class Texture;

/// One character at one size. Lengths are pixels from the pen on the baseline, y up.
struct Glyph
{
    int size = 0;

    /// Not rounded, so a text is as wide at whichever size it is measured.
    float advance = 0;
    Vector2Int min;
    Vector2Int max;

    /// Where the box from min to max lies in the font's texture. Valid until the texture is rebuilt.
    Rect uv;

    int Width() const { return max.x - min.x; }
    int Height() const { return max.y - min.y; }
};

/// Outline fonts, rasterised on demand into one texture of white glyphs. Characters are UTF-16 units; control
/// characters and surrogates have no glyph.
///
/// A glyph may also be asked for with an outline: its coverage grown by a reach in pixels along each axis, in a box
/// that is larger by the reach, rounded up, on every side. Drawn once in the outline's colour under the glyph, it
/// outlines the glyph as thickly as copies of the glyph moved by up to the reach would, and with the glyph's own smooth
/// edge. Reaches are rounded to eighths of a pixel.
class Font : public Object
{
public:
    /// The size in pixels that Ascent() and LineHeight() are given for.
    static constexpr int ReferenceSize = 100;

    /// Raised when a font has run out of room and has moved or dropped its glyphs. Whatever shows its text must
    /// request its characters and read their texture coordinates again. The texture grows only when what is asked for
    /// within one frame does not fit.
    static Event<Font&>& TextureRebuilt();

    /// Starts the texture of every font that holds glyphs over at its size, as a full one does, and raises
    /// TextureRebuilt for each. For a screen that comes in behind a fill: its labels then ask for what they show, and
    /// the glyphs that only the screen before showed take no room in it. Those that it asks for later are pasted back
    /// as they were, until the texture is next rebuilt.
    static void StartAllOver();

    /// A character comes from the first file that has it; the first file gives the line metrics. Throws for a file
    /// that is no font.
    explicit Font(const std::vector<std::filesystem::path>& files);
    ~Font() override;

    int Size() const { return ReferenceSize; }
    int Ascent() const;
    int LineHeight() const;

    /// Always the same object, though its size may grow.
    const Ref<Texture>& GetTexture() const { return texture; }

    /// The largest reach of an outline.
    static constexpr float MaxOutline = 64;

    /// Makes sure that the texture holds all these characters at this size, and with an outline's reach their
    /// outlines too.
    void RequestCharacters(std::u16string_view text, int size, Vector2 outline = {});

    /// None when the font lacks the character. The metrics are always there; `uv` is empty unless it was requested.
    /// With an outline's reach, the outline of the glyph; the advance is the glyph's.
    std::optional<Glyph> FindGlyph(char16_t character, int size, Vector2 outline = {});

    /// Draws these characters at this size, and their outlines with an outline's reach, ahead of a request for them,
    /// which then only pastes them in. Only the request decides where a glyph goes, so the texture ends up the same.
    /// What is drawn ahead is kept until it is requested or forgotten.
    void DrawAhead(std::u16string_view text, int size, Vector2 outline = {});
    void ForgetDrawnAhead();

    /// The bytes of coverage kept from the latest rebuild for the glyphs that it dropped, to be pasted back.
    std::size_t KeptBytes() const;

    static void Describe(TypeBuilder<Font>& type);

private:
    class Rasteriser;

    struct Entry
    {
        char16_t character = 0;
        std::optional<Glyph> glyph;

        /// In pixels; zero for the glyph itself.
        Vector2 outline;

        bool isInTexture = false;

        /// Where the box lies in the texture, while it is there.
        Vector2Int corner;
    };

    /// A row of the texture that takes glyphs of about one height.
    struct Shelf
    {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };

    /// The coverage of the rows that a rebuild found in use, row by row.
    struct KeptPlane
    {
        int width = 0;
        std::size_t bytes = 0;
        std::unique_ptr<std::uint8_t[]> coverage;
    };

    /// Where the box of a glyph that a rebuild dropped lies in what it kept.
    struct Kept
    {
        std::size_t plane = 0;
        Vector2Int corner;
    };

    Entry& EntryFor(char16_t character, int size, Vector2 outline = {});
    /// The entry of that key, which the map may not hold yet; the glyph's own first for an outline.
    Entry& AddEntry(std::uint64_t key, char16_t character, int size, Vector2Int eighths);
    bool Place(Entry& entry);
    Image Draw(const Entry& entry);
    void DrawAhead(Entry& entry);
    std::optional<Vector2Int> Allocate(Vector2Int size);
    void Rebuild(bool grows);
    void ForgetKept();

    std::unique_ptr<Rasteriser> rasteriser;
    Ref<Texture> texture;
    std::unordered_map<std::uint64_t, Entry> entries;
    /// The latest entries looked up, by a hash of their keys: a label asks for the same few glyphs many times a frame.
    /// A key is never 0, and the map never lets go of an entry.
    std::array<std::pair<std::uint64_t, Entry*>, 64> recent{};
    std::vector<Entry*> placed;
    std::unordered_map<const Entry*, Image> drawnAhead;
    /// The glyphs that the latest rebuild dropped, until the frame after it ends; after a start-over, until the next
    /// rebuild. Their planes go with the last of them.
    std::unordered_map<const Entry*, Kept> keptFromRebuild;
    std::vector<KeptPlane> keptPlanes;
    int keptUntilFrame = -1;
    std::vector<Shelf> shelves;
    int lastFullFrame = -1;
};

} // namespace fizzmere

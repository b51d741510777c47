#include "engine/render/Font.h"

#include "core/Error.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

#include <map>
#include <tuple>

namespace fizzmere {
namespace {

using Files = std::vector<std::filesystem::path>;

class FontTest : public EngineTest
{
protected:
    Pixel MiddleOf(char16_t character, int size) const
    {
        const Vector2Int texel = font->FindGlyph(character, size)->uv.Center() * font->GetTexture()->Size();
        return font->GetTexture()->GetImage().At(texel.x, texel.y);
    }

    /// The coverage of one row or column of a glyph's box in the texture, through its middle, in pixels.
    float CoverageThroughMiddle(const Glyph& glyph, bool isRow) const
    {
        const Image& image = font->GetTexture()->GetImage();
        const Vector2Int corner(glyph.uv.Min() * font->GetTexture()->Size() + 0.5f);
        const Vector2Int size = glyph.max - glyph.min;
        float sum = 0;
        for (int step = 0; step < (isRow ? size.x : size.y); ++step)
            sum += isRow ? image.At(corner.x + step, corner.y + size.y / 2).a
                         : image.At(corner.x + size.x / 2, corner.y + step).a;
        return sum / 255;
    }

    /// The same pixels as the other font's texture, and these glyphs, of a size and an outline's reach, in the same
    /// places.
    static void ExpectTheSameTexture(Font& font, Font& other,
                                     std::initializer_list<std::tuple<char16_t, int, float>> glyphs)
    {
        ASSERT_EQ(font.GetTexture()->Size(), other.GetTexture()->Size());
        EXPECT_TRUE(
            std::ranges::equal(font.GetTexture()->GetImage().Pixels(), other.GetTexture()->GetImage().Pixels()));
        for (const auto& [character, size, reach] : glyphs)
            EXPECT_EQ(font.FindGlyph(character, size, Vector2(reach))->uv,
                      other.FindGlyph(character, size, Vector2(reach))->uv)
                << static_cast<char>(character) << " " << size << " " << reach;
    }

    Ref<Font> font = Resources::Require<Font>("Fonts/Default");
};

TEST_F(FontTest, MeasuresAndRasterisesOnDemand)
{
    font->RequestCharacters(u"Io \r\u0416", 64);
    EXPECT_EQ(MiddleOf(u'I', 64).a, 255);
    EXPECT_EQ(MiddleOf(u'o', 64).a, 0);
    EXPECT_LT(font->FindGlyph(u'g', 64)->min.y, -5);
    EXPECT_GT(font->FindGlyph(u'\u0416', 64)->uv.width, 0) << "from the second file";
    EXPECT_EQ(font->FindGlyph(u' ', 64)->Width(), 0);
    EXPECT_GT(font->FindGlyph(u' ', 64)->advance, 0);
    EXPECT_FALSE(font->FindGlyph(u'\r', 64));
    EXPECT_FALSE(font->FindGlyph(u'\u4E2D', 64));
    EXPECT_THROW((void)New<Font>(Files{"/no/such.ttf"}), Error);

    Resources::Override("Outside.font", R"(["../truetype/dejavu/DejaVuSans.ttf"])");
    EXPECT_THROW(Resources::Load<Font>("Outside"), Error);
}

TEST_F(FontTest, AFullTextureIsRebuiltWithTheWholeRequestInIt)
{
    int rebuilds = 0;
    Font::TextureRebuilt().Subscribe(font.Get(), [&](Font&) { ++rebuilds; });
    font->RequestCharacters(u"I", 300);
    font->RequestCharacters(u"l", 20);
    EXPECT_EQ(rebuilds, 0);

    font->RequestCharacters(u"IABCDEFGHJKLMNOPQRSTUVWXYZ0123456789", 300);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(MiddleOf(u'I', 300).a, 255);
    EXPECT_GT(font->FindGlyph(u'9', 300)->uv.width, 0);
    EXPECT_EQ(font->FindGlyph(u'l', 20)->uv, Rect());
}

TEST_F(FontTest, AnOutlineGrowsTheGlyphByItsReachAlongEachAxis)
{
    for (const Vector2& reach : {Vector2(3, 1.5f), Vector2(0.25f, 6), Vector2(11.5f, 0)})
    {
        font->RequestCharacters(u"I ", 64, reach);
        const Glyph glyph = *font->FindGlyph(u'I', 64);
        const Glyph outline = *font->FindGlyph(u'I', 64, reach);
        const Vector2Int pad(glm::ceil(reach));
        EXPECT_EQ(outline.min, glyph.min - pad);
        EXPECT_EQ(outline.max, glyph.max + pad);
        EXPECT_EQ(outline.advance, glyph.advance);
        EXPECT_GT(outline.uv.width, glyph.uv.width);

        // Through the stem and along it, the outline is as much wider as it reaches on both sides, and smooth at the
        // fractions of a pixel.
        EXPECT_NEAR(CoverageThroughMiddle(outline, true), CoverageThroughMiddle(glyph, true) + 2 * reach.x, 0.1f);
        EXPECT_NEAR(CoverageThroughMiddle(outline, false), CoverageThroughMiddle(glyph, false) + 2 * reach.y, 0.1f);
        EXPECT_EQ(font->FindGlyph(u' ', 64, reach)->Width(), 0);
    }

    // Reaches are shared to an eighth of a pixel, and a negative one reaches as far.
    EXPECT_EQ(font->FindGlyph(u'I', 64, {3.01f, -1.5f})->uv, font->FindGlyph(u'I', 64, {3, 1.5f})->uv);
    EXPECT_FALSE(font->FindGlyph(u'\r', 64, {3, 3}));
}

// A font remembers the glyphs that it was asked for last. Far more sizes, outlines and characters than it remembers,
// asked for in turn and again in the other order, must each give the glyph that a font asked for it alone gives.
TEST_F(FontTest, EachPixelOfAnOutlineHoldsTheMostCoverageWithinItsReach)
{
    // Rows first, then columns: the most within the whole pixels of the reach, and at its ends the coverage read
    // between the last two pixels for the fraction, where it rises outwards. Reaches thin and wide, of odd widths.
    const auto grow = [](const auto& read, int at, float reach) {
        const int whole = static_cast<int>(reach);
        const int part = static_cast<int>(std::lround((reach - static_cast<float>(whole)) * 256));
        int most = 0;
        for (int offset = -whole; offset <= whole; ++offset)
            most = std::max(most, read(at + offset));
        for (const int side : {-1, 1})
            if (const int near = read(at + whole * side), far = read(at + (whole + 1) * side); part > 0 && far > near)
                most = std::max(most, near + ((far - near) * part + 128) / 256);
        return most;
    };
    const Image& image = font->GetTexture()->GetImage();
    const auto cornerOf = [&](const Glyph& glyph) {
        return Vector2Int(glyph.uv.Min() * font->GetTexture()->Size() + 0.5f);
    };
    for (const Vector2& reach : {Vector2(0.375f, 5.5f), Vector2(19.875f, 2), Vector2(40, 13.25f)})
        for (const char16_t character : std::u16string_view(u"Sg"))
        {
            font->RequestCharacters(std::u16string(1, character), 64, reach);
            const Glyph glyph = *font->FindGlyph(character, 64);
            const Glyph outline = *font->FindGlyph(character, 64, reach);
            const Vector2Int size = glyph.max - glyph.min;
            const Vector2Int pad(glm::ceil(reach));
            ASSERT_EQ(outline.max - outline.min, size + 2 * pad);
            const auto coverage = [&, corner = cornerOf(glyph)](int x, int y) {
                return x < 0 || y < 0 || x >= size.x || y >= size.y ? 0 : image.At(corner.x + x, corner.y + y).a;
            };
            int differing = 0;
            for (int y = 0; y < size.y + 2 * pad.y; ++y)
                for (int x = 0; x < size.x + 2 * pad.x; ++x)
                {
                    const auto alongRow = [&](int row) {
                        return grow([&](int column) { return coverage(column, row); }, x - pad.x, reach.x);
                    };
                    const Vector2Int at = cornerOf(outline) + Vector2Int(x, y);
                    differing += image.At(at.x, at.y).a != grow(alongRow, y - pad.y, reach.y);
                }
            EXPECT_EQ(differing, 0) << static_cast<char>(character) << " " << reach.x << " " << reach.y;
        }
}

TEST_F(FontTest, EveryGlyphIsItsOwnHoweverManyAreAskedFor)
{
    const Files files{"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    struct Key
    {
        char16_t character;
        int size;
        Vector2 outline;
    };
    std::vector<Key> keys;
    for (const int size : {12, 20, 33, 64})
        for (const Vector2& outline : {Vector2(0), Vector2(1.5f, 0.5f), Vector2(3)})
            for (const char16_t character : std::u16string_view(u"AgIl019W"))
                keys.push_back({character, size, outline});
    std::vector<Key> twice = keys;
    twice.insert(twice.end(), keys.rbegin(), keys.rend());
    for (const auto& [character, size, outline] : twice)
    {
        SCOPED_TRACE(testing::Message() << char(character) << " at " << size << ", outline " << outline.x);
        const Glyph glyph = *font->FindGlyph(character, size, outline);
        const Glyph alone = *New<Font>(files)->FindGlyph(character, size, outline);
        EXPECT_EQ(glyph.size, alone.size);
        EXPECT_EQ(glyph.min, alone.min);
        EXPECT_EQ(glyph.max, alone.max);
        EXPECT_EQ(glyph.advance, alone.advance);
    }
}

TEST_F(FontTest, AFullTextureStartsOverAtItsSizeAndGrowsWhenItFillsUpAgainInTheFrame)
{
    int rebuilds = 0;
    Font::TextureRebuilt().Subscribe(font.Get(), [&](Font&) { ++rebuilds; });
    const std::u16string letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz";
    std::size_t count = 0;
    while (count < letters.size() && rebuilds == 0)
        font->RequestCharacters(letters.substr(count++, 1), 128);
    ASSERT_EQ(rebuilds, 1);
    EXPECT_EQ(font->GetTexture()->Width(), 512);
    EXPECT_EQ(font->FindGlyph(u'A', 128)->uv, Rect());
    EXPECT_GT(font->FindGlyph(letters[count - 1], 128)->uv.width, 0);

    // Filling it up again within the frame, with a glyph that would fit alone.
    const std::size_t restart = count - 1;
    while (count < letters.size() && rebuilds == 1)
        font->RequestCharacters(letters.substr(count++, 1), 128);
    ASSERT_EQ(rebuilds, 2);
    EXPECT_GT(count - restart, 2u);
    EXPECT_EQ(font->GetTexture()->Width(), 1024);
    EXPECT_GT(font->FindGlyph(letters[count - 1], 128)->uv.width, 0);
}

TEST_F(FontTest, ARebuildKeepsTheGlyphsOfARequestWithTheirOutlines)
{
    int rebuilds = 0;
    Font::TextureRebuilt().Subscribe(font.Get(), [&](Font&) { ++rebuilds; });
    const std::u16string text = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    font->RequestCharacters(text, 128);
    font->RequestCharacters(text, 128, {8, 8});
    EXPECT_GE(rebuilds, 1);
    for (const char16_t character : text)
    {
        EXPECT_GT(font->FindGlyph(character, 128)->uv.width, 0);
        EXPECT_GT(font->FindGlyph(character, 128, {8, 8})->uv.width, 0);
    }
}

TEST_F(FontTest, GlyphsThatARebuildDroppedComeBackAsTheyWereDrawn)
{
    // Glyphs and outlines fill the texture until a request rebuilds it. Those that it dropped, and one never asked
    // for, are then asked for again, after the request that did not fit.
    const std::u16string filling = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const auto requestAfterTheRebuild = [](Font& into, char16_t last) {
        into.RequestCharacters(std::u16string(1, last), 128);
        into.RequestCharacters(u"C7", 128);
        into.RequestCharacters(u"31", 80, {3.875f, 3.875f});
        into.RequestCharacters(u"Q", 128, {2, 2});
        into.RequestCharacters(u"g", 128);
    };
    const Files files{"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    const Ref<Font> rebuilt = New<Font>(files);
    int rebuilds = 0;
    Font::TextureRebuilt().Subscribe(rebuilt.Get(), [&](Font&) { ++rebuilds; });
    rebuilt->RequestCharacters(u"31", 80, {3.875f, 3.875f});
    rebuilt->RequestCharacters(u"Q", 128, {2, 2});
    std::size_t count = 0;
    while (count < filling.size() && rebuilds == 0)
        rebuilt->RequestCharacters(filling.substr(count++, 1), 128);
    ASSERT_EQ(rebuilds, 1);
    ASSERT_EQ(rebuilt->FindGlyph(u'C', 128)->uv, Rect()) << "dropped by the rebuild";
    requestAfterTheRebuild(*rebuilt, filling[count - 1]);
    EXPECT_EQ(rebuilds, 1);

    const Ref<Font> fresh = New<Font>(files);
    requestAfterTheRebuild(*fresh, filling[count - 1]);
    ExpectTheSameTexture(
        *rebuilt, *fresh,
        {{u'C', 128, 0.f}, {u'7', 128, 0.f}, {u'3', 80, 3.875f}, {u'1', 80, 0.f}, {u'Q', 128, 2.f}, {u'g', 128, 0.f}});
}

TEST_F(FontTest, StartingAllOverEmptiesEachFontThatHoldsGlyphsAsIfItWereFresh)
{
    // A font that holds glyphs starts over at its size and says so; one that holds none hears nothing. What is then
    // asked for, frames later, lies where a fresh font would put it, drawn as it was.
    const Files files{"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    const Ref<Font> used = New<Font>(files);
    const Ref<Font> unused = New<Font>(files);
    used->RequestCharacters(u"ABCDEFGH", 128);
    used->RequestCharacters(u"31", 80, {3.875f, 3.875f});
    std::map<const Font*, int> rebuilds;
    Font::TextureRebuilt().Subscribe(used.Get(), [&](Font& rebuilt) { ++rebuilds[&rebuilt]; });

    Font::StartAllOver();
    EXPECT_EQ(rebuilds[used.Get()], 1);
    EXPECT_EQ(rebuilds[unused.Get()], 0);
    EXPECT_EQ(used->GetTexture()->Width(), 512);
    EXPECT_EQ(used->FindGlyph(u'A', 128)->uv, Rect());
    EXPECT_EQ(used->FindGlyph(u'3', 80, {3.875f, 3.875f})->uv, Rect());

    Step(3);
    const auto ask = [](Font& into) {
        into.RequestCharacters(u"3", 80, {3.875f, 3.875f});
        into.RequestCharacters(u"HA", 128);
    };
    ask(*used);
    const Ref<Font> fresh = New<Font>(files);
    ask(*fresh);
    EXPECT_EQ(rebuilds[used.Get()], 1);
    EXPECT_TRUE(std::ranges::equal(used->GetTexture()->GetImage().Pixels(), fresh->GetTexture()->GetImage().Pixels()));
    for (const auto& [character, size, reach] : {std::tuple{u'H', 128, 0.f}, {u'A', 128, 0.f}, {u'3', 80, 3.875f}})
        EXPECT_EQ(used->FindGlyph(character, size, Vector2(reach))->uv,
                  fresh->FindGlyph(character, size, Vector2(reach))->uv)
            << static_cast<char>(character);
}

TEST_F(FontTest, GlyphsThatAStartOverAndALaterRebuildDroppedComeBackAsTheyWereDrawn)
{
    // Some glyphs are left from the start-over while the texture fills up again, and some of those that it held when
    // it did are asked for again in the frame after, after the request that did not fit.
    const Files files{"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    const std::u16string filling = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const auto requestAfterTheRebuild = [](Font& into, char16_t last) {
        into.RequestCharacters(std::u16string(1, last), 128);
        into.RequestCharacters(u"31", 80, {3.875f, 3.875f});
        into.RequestCharacters(u"B", 128);
        into.RequestCharacters(u"x", 128);
    };
    const Ref<Font> rebuilt = New<Font>(files);
    rebuilt->RequestCharacters(u"31", 80, {3.875f, 3.875f});
    Font::StartAllOver();
    Step();
    int rebuilds = 0;
    Font::TextureRebuilt().Subscribe(rebuilt.Get(), [&](Font&) { ++rebuilds; });
    std::size_t count = 0;
    while (count < filling.size() && rebuilds == 0)
        rebuilt->RequestCharacters(filling.substr(count++, 1), 128);
    ASSERT_EQ(rebuilds, 1);
    ASSERT_GT(count, 2u);
    ASSERT_EQ(rebuilt->GetTexture()->Width(), 512);
    Step();
    requestAfterTheRebuild(*rebuilt, filling[count - 1]);
    EXPECT_EQ(rebuilds, 1);

    const Ref<Font> fresh = New<Font>(files);
    requestAfterTheRebuild(*fresh, filling[count - 1]);
    ExpectTheSameTexture(*rebuilt, *fresh, {{u'3', 80, 3.875f}, {u'1', 80, 0.f}, {u'B', 128, 0.f}, {u'x', 128, 0.f}});
}

TEST_F(FontTest, EachStartOverKeepsOnlyWhatTheTextureHeldThen)
{
    // Screens change without end, each showing glyphs of its own: what a start-over kept of an earlier screen's and
    // no screen asked for since goes at the next, while what it keeps still comes back as it was drawn.
    const Files files{"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    const Ref<Font> screens = New<Font>(files);
    const std::u16string letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const auto textureBytes = [&] {
        return static_cast<std::size_t>(screens->GetTexture()->Width()) * screens->GetTexture()->Height();
    };
    for (std::size_t screen = 0; screen < letters.size(); screen += 2)
    {
        screens->RequestCharacters(letters.substr(screen, 2), 128);
        Font::StartAllOver();
        Step();
        EXPECT_GT(screens->KeptBytes(), 0u);
        EXPECT_LE(screens->KeptBytes(), textureBytes()) << "after the screen of " << static_cast<char>(letters[screen]);
    }

    screens->RequestCharacters(u"YZ", 128);
    EXPECT_EQ(screens->KeptBytes(), 0u);
    const Ref<Font> fresh = New<Font>(files);
    fresh->RequestCharacters(u"YZ", 128);
    ExpectTheSameTexture(*screens, *fresh, {{u'Y', 128, 0.f}, {u'Z', 128, 0.f}});
}

TEST_F(FontTest, GlyphsDrawnAheadFillTheTextureAsThoseDrawnOnRequest)
{
    // Outlines of a glyph drawn ahead, of one already in the texture, and of one that a rebuild has dropped.
    const auto requestAll = [](Font& into) {
        into.RequestCharacters(u"7", 80);
        into.RequestCharacters(u"31", 80, {3.875f, 3.875f});
        into.RequestCharacters(u"IABCDEFGHJKLMNOPQRSTUVWXYZ0123456789", 300);
        into.RequestCharacters(u"2071", 80, {3.875f, 3.875f});
    };
    const Files files{"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    const Ref<Font> onRequest = New<Font>(files);
    requestAll(*onRequest);

    const Ref<Font> ahead = New<Font>(files);
    ahead->DrawAhead(u"0123456789", 80, {3.875f, 3.875f});
    EXPECT_EQ(ahead->FindGlyph(u'3', 80)->uv, Rect()) << "placed only when requested";
    requestAll(*ahead);

    EXPECT_EQ(ahead->GetTexture()->Size(), onRequest->GetTexture()->Size());
    EXPECT_TRUE(
        std::ranges::equal(ahead->GetTexture()->GetImage().Pixels(), onRequest->GetTexture()->GetImage().Pixels()));
    for (const char16_t character : std::u16string_view(u"0123789"))
        for (const Vector2& reach : {Vector2(0), Vector2(3.875f)})
            EXPECT_EQ(ahead->FindGlyph(character, 80, reach)->uv, onRequest->FindGlyph(character, 80, reach)->uv)
                << static_cast<char>(character) << " " << reach.x;

    // Forgotten, the glyphs are drawn on request as before.
    ahead->DrawAhead(u"89", 80, {3.875f, 3.875f});
    ahead->ForgetDrawnAhead();
    ahead->RequestCharacters(u"89", 80, {3.875f, 3.875f});
    onRequest->RequestCharacters(u"89", 80, {3.875f, 3.875f});
    EXPECT_TRUE(
        std::ranges::equal(ahead->GetTexture()->GetImage().Pixels(), onRequest->GetTexture()->GetImage().Pixels()));
}

} // namespace
} // namespace fizzmere

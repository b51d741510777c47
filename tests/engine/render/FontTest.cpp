#include "engine/render/Font.h"

#include "core/Error.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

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

} // namespace
} // namespace fizzmere

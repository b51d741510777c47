/*
 * Checks how a bitmap font finds, scales and trims its glyphs, hands questions on to a
 * replacement, and reads its tables. The fixture loads a font with the single glyph '1' and gives
 * it an atlas of 100 by 100 pixels. The tests share that sprite with the atlas, so changing it
 * changes what the font answers.
 */
#include "ui/text/bitmap/UIBitmapFont.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Widgets.h"
#include "ui/text/UILabel.h"
#include "ui/text/bitmap/ByteReader.h"

namespace fizzmere::ui {
namespace {

class UIBitmapFontTest : public EngineTest
{
protected:
    UIBitmapFontTest()
    {
        // Has to be in place before Require asks for the asset under that name.
        Resources::Override("Digits.asset", R"({"class": "UIBitmapFont", "bmFont": {
            "charSize": 10, "baseOffset": 8, "texWidth": 40, "texHeight": 20, "spriteName": "missing",
            "glyphs": [[49, 0, 0, 10, 5, 1, 2, 12, [[50, -3]]]]}})");
        font = Resources::Require<UIBitmapFont>("Digits");

        sprite->name = "Digits";
        sprite->outer = {20, 0, 40, 20};
        atlas->SetMaterial(New<Material>("Unlit/Font", New<Texture>(100, 100)));
        atlas->SetCoordinates(UIAtlas::Coordinates::Pixels);
        atlas->SetSpriteList({sprite});
        font->SetAtlas(atlas);
    }

    Ref<UIBitmapFont> font;
    Ref<UIAtlas> atlas = New<UIAtlas>();
    Ref<UIAtlas::Sprite> sprite = New<UIAtlas::Sprite>();
};

TEST_F(UIBitmapFontTest, PlacesGlyphsFromTheSpriteNamedLikeIt)
{
    // Without its atlas the font keeps what it drew with.
    font->SetAtlas(nullptr);
    EXPECT_EQ(font->GetMaterial(), atlas->SpriteMaterial());

    const auto glyph = font->TryGetGlyphInfo(u'1', 20, false);
    ASSERT_TRUE(glyph);
    // Size 20 is twice the table's 10, so the advance of 12 becomes 24 and the 10 by 5 glyph 20 by
    // 10. Its bottom lies at 8 - 2 - 5 = 1 in the table, hence 2.
    EXPECT_EQ(glyph->advance, 24);
    EXPECT_THAT(glyph->box, IsRect(2, 2, 20, 10));
    EXPECT_THAT(glyph->uv, IsRect(0.2f, 0.95f, 0.1f, 0.05f));
    EXPECT_FALSE(font->TryGetGlyphInfo(u'2', 20, false));
    EXPECT_EQ(font->GetBMFont().GetGlyph('1')->GetKerning('2'), -3);
}

TEST_F(UIBitmapFontTest, TrimsGlyphsToASpriteThatLostItsMargins)
{
    // The sprite now starts 8 pixels later, a quarter of its 32. Of the glyph's pixels 20 to 30
    // just 28 to 30 are left, so its box is 2 wide and moves from 1 to 9.
    sprite->outer = {28, 0, 32, 20};
    sprite->paddingLeft = 0.25f;
    const auto glyph = font->TryGetGlyphInfo(u'1', 10, false);
    EXPECT_THAT(glyph->box, IsRect(9, 1, 2, 5));
    EXPECT_THAT(glyph->uv, IsRect(0.28f, 0.95f, 0.02f, 0.05f));
}

TEST_F(UIBitmapFontTest, AReplacementAnswersAndNeverLoops)
{
    const auto standIn = New<UIBitmapFont>();
    const auto label = AddWidget<UILabel>({100, 20});
    label->SetFont(standIn);
    label->SetText("11");
    Step();
    EXPECT_EQ(label->GetMesh()->VertexCount(), 0);

    font->SetReplacement(standIn);
    standIn->SetReplacement(font);
    standIn->SetItalicFactor(1);
    Step();
    EXPECT_FALSE(font->Replacement());
    EXPECT_EQ(label->GetMesh()->VertexCount(), 8);
    EXPECT_EQ(standIn->ItalicFactor(), 0.1f);
    EXPECT_EQ(standIn->Size(), 10);
    font->SetDefaultSize(24);
    EXPECT_EQ(standIn->Size(), 24);

    atlas->MarkAsDirty();
    EXPECT_TRUE(label->IsMarkedForChange());
}

TEST(BMFont, ConvertsAnOlderTableOnFirstUse)
{
    BMFont table;
    // The older table is indexed by character code, with empty places for codes without a glyph.
    table.legacyGlyphs = {std::nullopt, BMGlyph{.advance = 7}};
    EXPECT_EQ(table.GetGlyph(1)->advance, 7);
    EXPECT_TRUE(table.legacyGlyphs.empty());
    EXPECT_EQ(table.GetGlyph(65), nullptr);

    table.GetGlyph(65, true)->advance = 9;
    EXPECT_EQ(table.GetGlyph(65, true)->advance, 9);
    EXPECT_EQ(table.GlyphCount(), 2);
}

TEST(ByteReader, ReadsKeysAndValues)
{
    // Keys are trimmed, the first equals sign divides, and a later "a" wins. Lines without a key,
    // a value or an equals sign are dropped.
    const auto values = ByteReader("a = 1\r\nb=\n=c\nplain\n\td=x=y\na=2").ReadDictionary();
    EXPECT_THAT(values, testing::ElementsAre(testing::Pair("a", "2"), testing::Pair("d", "x=y")));
}

} // namespace
} // namespace fizzmere::ui

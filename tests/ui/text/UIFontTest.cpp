/*
 * Prints text with a font into mesh data and checks the size returned and the quads made. Most
 * tests use BlockFont, whose plain numbers can be worked out by hand: at size 20 a character
 * advances 10, a line is 20 high, and a glyph's box is 8 by 12. Print copies its data into the
 * fixture's mesh, so a test reads the quads of its latest print.
 */
#include "core/text/Unicode.h"
#include "engine/resources/Resources.h"
#include "tests/support/BlockFont.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Widgets.h"
#include "ui/text/UIDynamicFont.h"
#include "ui/widgets/MeshData.h"

namespace fizzmere::ui {
namespace {

using testing::FloatNear;
using testing::Pointwise;

class UIFontTest : public EngineTest
{
protected:
    Vector2 Print(std::u16string_view text, const UIFont::PrintOptions& options)
    {
        MeshData data;
        const Vector2 size = font->Print(text, 20, options, &data);
        data.ApplyToMesh(*mesh, {});
        return size;
    }

    std::vector<float> TypedAlphas(float progress, int lookahead)
    {
        Print(u"0123456789", {.typeWriterLookahead = lookahead, .typeWriterProgress = progress});
        std::vector<float> alphas;
        // A glyph has four vertices, and the first one's alpha stands for all of them.
        for (int vertex = 0; vertex < mesh->VertexCount(); vertex += 4)
            alphas.push_back(mesh->colors[vertex].a);
        return alphas;
    }

    Ref<UIFont> font = New<BlockFont>();
    Ref<Mesh> mesh = New<Mesh>();
};

TEST_F(UIFontTest, AlignsEachLineByItsLastVisibleGlyph)
{
    EXPECT_THAT(Print(u"AB", {.area = {100, 100}, .alignment = Alignment::Center}), IsAt(20, 20));
    EXPECT_THAT(QuadOf(*mesh, 0), IsRect(41, -16, 8, 12));
    EXPECT_THAT(QuadOf(*mesh, 1), IsRect(51, -16, 8, 12));

    font->lineSpacingModifier = 0.5f;
    const UIFont::PrintOptions options{
        .area = {100, 100}, .alignment = Alignment::Right, .vAlignment = VAlignment::Bottom};
    // The trailing spaces count in the width of 30 but not in the alignment, so A ends at 100.
    // Three lines of 20 and two gaps of 10 make 80. The spaces have quads too, which makes B
    // number 3.
    EXPECT_THAT(Print(u"A  \r\nBC\n", options), IsAt(30, 80));
    EXPECT_THAT(QuadOf(*mesh, 0), IsRect(92, -36, 8, 12));
    EXPECT_THAT(QuadOf(*mesh, 3), IsRect(82, -66, 8, 12));
}

TEST_F(UIFontTest, AnOutlineIsLaidOutAsItsTextInTheSameMesh)
{
    UIFont::PrintOptions options{.area = {100, 100}, .alignment = Alignment::Center, .vAlignment = VAlignment::Center};
    MeshData data;
    font->Print(u"A\nBC", 20, options, &data);
    // The outline is a percentage of the size: 2 and 4 units at 20. The second print adds to the
    // same data, so the outline's quads follow the three of the text.
    options.outline = {10, 20};
    font->Print(u"A\nBC", 20, options, &data);
    data.ApplyToMesh(*mesh, {});

    ASSERT_EQ(mesh->VertexCount(), 2 * 3 * 4);
    for (int quad = 0; quad < 3; ++quad)
    {
        const Rect text = QuadOf(*mesh, quad);
        EXPECT_THAT(QuadOf(*mesh, 3 + quad), IsRect(text.x - 2, text.y - 4, text.width + 4, text.height + 8));
    }
}

TEST_F(UIFontTest, TypesCharactersIn)
{
    EXPECT_TRUE(TypedAlphas(0, 1).empty());
    EXPECT_TRUE(TypedAlphas(0, -1).empty());
    EXPECT_EQ(TypedAlphas(0.5f, -1), std::vector<float>(5, 1));
    EXPECT_EQ(TypedAlphas(1, 1), std::vector<float>(10, 1));
    EXPECT_THAT(TypedAlphas(0.5f, 1), Pointwise(FloatNear(1e-4f), {1.f, 1.f, 1.f, 1.f, 0.75f, 0.25f}));
    // Glyph 4 has a quarter of its fade left and is a quarter larger than at rest: 10 by 15 for 8
    // by 12.
    EXPECT_THAT(QuadOf(*mesh, 4), IsRect(39, -17.5f, 10, 15));
}

TEST_F(UIFontTest, MissingSpritesStillTakeRoom)
{
    font->embeddedSprites = {{"no such sprite", "[X]", 0.5f}};
    // One character has an entry in the table and the other has none, yet both take room, and each
    // sub-mesh gets one quad.
    EXPECT_THAT(Print(u"\uE000\uE001", {}), IsAt(24 + 10, 20));
    EXPECT_EQ(mesh->Triangles(0).size(), 6u);
    EXPECT_EQ(mesh->Triangles(1).size(), 6u);
}

TEST_F(UIFontTest, FindsTheSizeThatFits)
{
    // Ten characters are 5 times the size wide, so 100 units allow 20. A maximum of 0 leaves the
    // area to decide, up to 1000.
    EXPECT_FLOAT_EQ(font->FitText("0123456789", {.area = {100, 100}}, 40, false).fontSize, 20);
    EXPECT_FLOAT_EQ(font->FitText("a", {.area = {100, 60}}, 0, false).fontSize, 60);
    EXPECT_FLOAT_EQ(font->FitText("a", {.area = {9000, 9000}}, 0, false).fontSize, 1000);
    EXPECT_FLOAT_EQ(font->FitText("aaa bbb", {.area = {35, 100}}, 20, true).fontSize, 20);

    // At 20 the three words take three lines, just 60 high. Two words on a line would need a size
    // of about 17. The tolerance leaves room for a search that stops close by.
    const auto shrunk = font->FitText("aaa bbb ccc", {.area = {60, 60}}, 40, true);
    EXPECT_NEAR(shrunk.fontSize, 20, 0.4f);
    EXPECT_EQ(ToUtf8(shrunk.text), "aaa\nbbb\nccc");

    // An area without room gives a tiny size, whether its sides are zero or negative, and the call
    // still returns.
    for (const bool wraps : {false, true})
        for (const Vector2& area : {Vector2(0, 0), Vector2(0, 50), Vector2(50, -5)})
            EXPECT_LT(font->FitText("abc", {.area = area}, 20, wraps).fontSize, 2);
}

TEST_F(UIFontTest, ADynamicFontDrawsAsWideAsItMeasures)
{
    const auto main = Resources::Require<UIDynamicFont>("Fonts/Main");
    MeshData data;
    const std::u16string text = u"1000000 little kittens";
    EXPECT_NEAR(main->Print(text, 60, {}, &data).x, main->Measure(text, 60).x, 2);

    main->renderSizes = {16, 32, 64};
    // The smallest size that is not below the wanted one is taken, or the largest when all are
    // below.
    for (const auto& [wanted, size] : {std::pair{10.f, 16}, {32.f, 32}, {40.f, 64}, {100.f, 64}})
        EXPECT_EQ(main->RequestSize(wanted), size);

    const auto invalid = New<UIDynamicFont>();
    EXPECT_EQ(invalid->RequestSize(100), 20);
    EXPECT_THAT(invalid->Print(text, 60, {}, &data), IsAt(0, 0));
}

} // namespace
} // namespace fizzmere::ui

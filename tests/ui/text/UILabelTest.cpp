/*
 * Checks a label from its settings to its mesh: effects, embedded sprites, sizes, typing, text
 * drawn ahead of its print, and prints shared between labels. Changes are mostly made first and
 * then printed by a Step, so the order of setters and frames is part of each test. BlockFont gives
 * round numbers to compare, RecordingFont keeps the calls made to it, and the real font serves the
 * tests of a rebuilt texture. In the mesh, effects come first and the text last, and many vertex
 * numbers below rest on that.
 */
#include "ui/text/UILabel.h"

#include "core/text/Unicode.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "tests/support/BlockFont.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/Templates.h"
#include "tests/support/Widgets.h"
#include "ui/text/UIDynamicFont.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIProjectSettings.h"
#include "ui/widgets/sprites/UIAtlas.h"

#include <functional>

namespace fizzmere::ui {
namespace {

using testing::Each;
using testing::Ge;

class UILabelTest : public EngineTest
{
protected:
    UILabelTest()
    {
        label->SetFont(New<BlockFont>());
        label->SetTextHeight(20);
    }

    // Gives the label's own mesh and not a copy: tests keep the reference and read it again after
    // later frames.
    const Mesh& Show(const std::string& text)
    {
        label->SetText(text);
        Step();
        return *label->GetMesh();
    }

    Weak<UILabel> label = AddWidget<UILabel>({100, 20});
};

TEST_F(UILabelTest, DrawsShadowThenOutlineThenText)
{
    // Effect and stroke sizes are percentages of the text height. At 20, the shadow moves by 1 and
    // 4, and the outline reaches 2 and 3 beyond the glyph.
    label->SetEffectStyle(UILabel::Effect::ShadowAndOutline);
    label->SetEffectColor({0, 0, 1, 0.5f});
    label->SetEffectSize({5, 20});
    label->SetStrokeColor(Color::Red());
    label->SetStrokeSize({10, 15});
    label->SetUseGradient(true);
    const Mesh& mesh = Show("0123456789");

    // One outline a glyph, laid out as the text is, and as far beyond its box as the stroke reaches.
    ASSERT_EQ(mesh.VertexCount(), 120);
    EXPECT_EQ(mesh.Triangles().size(), 180u);
    // Each quad takes 6 indexes and 4 vertices, so index 120 opens quad 20, the first of the text,
    // at vertex 80.
    EXPECT_EQ(mesh.Triangles()[120], 80);
    EXPECT_THAT(mesh.vertices[0] - mesh.vertices[80], IsAt(1, -4));
    // Quads 0 to 9 are the shadow, 10 to 19 the outline and 20 to 29 the text; the first and the
    // last glyph stand for their row.
    for (const int glyph : {0, 9})
    {
        const Rect text = QuadOf(mesh, 20 + glyph);
        EXPECT_THAT(QuadOf(mesh, 10 + glyph), IsRect(text.x - 2, text.y - 3, text.width + 4, text.height + 6));
    }
    // Vertices 39 and 40 are the last of the shadow and the first of the outline, 79 and 80 the
    // last of the outline and the first of the text. The pairs show that neither colour runs over
    // into its neighbour.
    EXPECT_EQ(mesh.colors[39], Color(0, 0, 1, 0.25f));
    EXPECT_EQ(mesh.colors[40], Color::Red());
    EXPECT_EQ(mesh.colors[79], Color::Red());
    EXPECT_EQ(mesh.colors[80], Color::Gray());
    EXPECT_EQ(mesh.colors[81], Color::White());

    // Recolouring does not square the effects' alpha.
    label->SetAlpha(0.5f);
    Step();
    ASSERT_EQ(mesh.colors.size(), 120u);
    EXPECT_EQ(mesh.colors[39], Color(0, 0, 1, 0.25f));
    EXPECT_EQ(mesh.colors[40], Color(1, 0, 0, 0.5f));
    EXPECT_EQ(mesh.colors[79], Color(1, 0, 0, 0.5f));
    EXPECT_EQ(mesh.colors[80], Color::Gray().WithAlpha(0.5f));
    EXPECT_EQ(mesh.colors[81], Color::White().WithAlpha(0.5f));
    // The gradient has to outlast the recolouring: corners 0 and 3 of each text quad stay gray,
    // corners 1 and 2 white.
    for (int vertex = 80; vertex < 120; ++vertex)
        EXPECT_EQ(mesh.colors[vertex],
                  vertex % 4 == 0 || vertex % 4 == 3 ? Color::Gray().WithAlpha(0.5f) : Color::White().WithAlpha(0.5f))
            << vertex;
}

// Whatever the effects under it, the text is what the same label without effects prints, embedded sprites included.
TEST_F(UILabelTest, TheTextOverItsEffectsIsWhatTheLabelAlonePrints)
{
    const Weak<UILabel> alone = AddWidget<UILabel>({100, 20});
    alone->SetFont(New<BlockFont>());
    alone->SetTextHeight(20);
    // Both labels get the same settings, but the second has no effect style, so its stroke and
    // effect sizes draw nothing.
    for (const Weak<UILabel>& each : {label, alone})
    {
        each->SetUseGradient(true);
        each->SetStrokeSize({10, 15});
        each->SetEffectSize({5, 20});
    }
    const std::pair<UILabel::Effect, std::string> cases[] = {{UILabel::Effect::Shadow, "0123"},
                                                             {UILabel::Effect::ShadowAndOutline, "42"},
                                                             {UILabel::Effect::ShadowAndOutline, "7[C]1"},
                                                             {UILabel::Effect::Shadow, "[C]"}};
    for (const auto& [effect, text] : cases)
    {
        label->SetEffectStyle(effect);
        // Set before Show, whose single frame then prints both labels.
        alone->SetText(text);
        const Mesh& mesh = Show(text);
        const Mesh& expected = *alone->GetMesh();
        // All that the label has beyond the plain one is effects, and they lie in front, so this
        // is also the number of the text's first vertex.
        const int first = mesh.VertexCount() - expected.VertexCount();
        ASSERT_GT(first, 0) << text;
        EXPECT_EQ(std::vector(mesh.vertices.begin() + first, mesh.vertices.end()), expected.vertices) << text;
        EXPECT_EQ(std::vector(mesh.uvs.begin() + first, mesh.uvs.end()), expected.uvs) << text;
        EXPECT_EQ(std::vector(mesh.colors.begin() + first, mesh.colors.end()), expected.colors) << text;
        ASSERT_EQ(mesh.SubMeshCount(), expected.SubMeshCount()) << text;
        for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh)
        {
            const std::vector<int>& triangles = mesh.Triangles(subMesh);
            const std::vector<int>& wanted = expected.Triangles(subMesh);
            ASSERT_GE(triangles.size(), wanted.size()) << text;
            // Within each sub-mesh too the text is drawn last. Its indexes count from the start of
            // the whole mesh, so they are brought back by the effects' vertices before the two are
            // compared.
            std::vector<int> last(triangles.end() - static_cast<std::ptrdiff_t>(wanted.size()), triangles.end());
            for (int& index : last)
                index -= first;
            EXPECT_EQ(last, wanted) << text << " sub-mesh " << subMesh;
        }
    }
}

TEST_F(UILabelTest, AFontWithoutOutlinesDrawsEightMovedCopiesOfEachGlyph)
{
    Ref<BlockFont> font = New<BlockFont>();
    font->hasOutlines = false;
    label->SetFont(font);
    label->SetEffectStyle(UILabel::Effect::Outline);
    label->SetStrokeSize({10, 15});
    const Mesh& mesh = Show("01");

    // Eight copies for each of the two glyphs, then the text itself: 72 vertices.
    ASSERT_EQ(mesh.VertexCount(), 2 * 8 * 4 + 2 * 4);
    const std::pair<int, Vector2> copies[] = {{0, {2, -3}}, {1, {-2, -3}}, {2, {2, 3}}, {3, {-2, 3}}, {4, {-2, 0}},
                                              {5, {2, 0}},  {6, {0, -3}},  {7, {0, 3}}, {8, {2, -3}}, {15, {0, 3}}};
    for (const auto& [copy, offset] : copies)
    {
        // Copies are grouped by glyph: 0 to 7 belong to the first, whose text is quad 16, and 8 to
        // 15 to the second, at quad 17. Copy 8 therefore starts again with the offset of copy 0.
        const Rect text = QuadOf(mesh, 16 + copy / 8);
        EXPECT_THAT(QuadOf(mesh, copy), IsRect(text.x + offset.x, text.y + offset.y, text.width, text.height))
            << "copy " << copy;
    }

    label->SetAlpha(0.5f);
    Step();
    // Vertex 63 is the last of the 16 copies, 64 the first of the text.
    EXPECT_EQ(mesh.colors[63], Color::Black().WithAlpha(0.5f));
    EXPECT_EQ(mesh.colors[64], Color::White().WithAlpha(0.5f));
}

TEST_F(UILabelTest, AnEmbeddedSpriteIsAWhiteQuadOfTheAtlas)
{
    label->SetColor(Color::Red());
    const Mesh& mesh = Show("[C]");
    ASSERT_EQ(mesh.VertexCount(), 4);
    // Sprites have a sub-mesh of their own, drawn with the atlas's material, and take the label's
    // alpha but not its red.
    EXPECT_THAT(QuadOf(mesh, 0), IsRect(-8, -6, 16, 16));
    EXPECT_TRUE(mesh.Triangles(0).empty());
    EXPECT_EQ(mesh.Triangles(1).size(), 6u);
    EXPECT_THAT(mesh.colors, Each(Color::White()));
    EXPECT_EQ(label->GetRenderer()->SharedMaterials().at(1), UIProjectSettings::Get()->defaultAtlas->SpriteMaterial());

    label->SetAlpha(0.5f);
    Step();
    EXPECT_THAT(mesh.colors, Each(Color::White().WithAlpha(0.5f)));

    label->SetEffectStyle(UILabel::Effect::Outline);
    // Eight copies for the outline and the sprite itself.
    EXPECT_EQ(Show("[C]").Triangles(1).size(), 9 * 6u);
    label->SetApplyEffectsToEmbeddedSprites(false);
    // The 32 vertices of the eight copies still come first in the mesh, but no triangle of the
    // sprites' sub-mesh uses them.
    EXPECT_THAT(Show("[C]").Triangles(1), Each(Ge(32)));

    label->SetMultiLine(true);
    label->SetFitText(false);
    // Wrapped at a fixed text size, the same text gets no second sub-mesh.
    EXPECT_EQ(Show("[C]").SubMeshCount(), 1);
}

TEST_F(UILabelTest, AFixedSizeTextGrowsDownwards)
{
    label->SetMultiLine(true);
    label->SetFitText(false);
    const Mesh& mesh = Show("aaaaaaaa bbbbbbbb cccccccc");
    // Each word is 80 wide and two would need 170, so there are three lines of 20. The label grows
    // by 40 and moves down by 20, which leaves its top edge at 10.
    EXPECT_THAT(label->Size(), IsAt(100, 60));
    EXPECT_THAT(label->Owner()->LocalPosition(), IsAt(0, -20));
    EXPECT_THAT(QuadOf(mesh, 0), IsRect(-39, 14, 8, 12));
    // Growing is part of the print: a label that marked itself for it would print again in the
    // next frame.
    EXPECT_FALSE(label->IsMarkedForChange());
}

TEST_F(UILabelTest, AutoSizeFollowsTheTextAtOnce)
{
    label->SetMaxSize({200, 0});
    label->SetAutoSize(true);
    label->SetText("abc\nd");
    // The size is right before any frame has passed. The 0 in the maximum leaves the height free.
    EXPECT_THAT(label->Size(), IsAt(30, 40));

    label->SetText(std::string(40, 'a'));
    // Forty characters are 400 wide at 20, so the width stops at 200 at once. The print then
    // halves the text to fit, and the height follows to 10.
    EXPECT_THAT(label->Size(), IsAt(200, 20));
    Step(2);
    EXPECT_THAT(label->Size(), IsAt(200, 10));
    EXPECT_THAT(QuadOf(*label->GetMesh(), 0), IsRect(-99.5f, -3, 4, 6));
}

TEST_F(UILabelTest, TextDrawnAheadWholeOrInPartsIsWhatItsPrintThenAsksFor)
{
    // Long enough for the kinds to differ: it has to shrink on one line and to break where the
    // label wraps.
    const std::string upcoming = "aaaaaaaa bbbbbbbb cccccccc";
    const struct
    {
        const char* name;
        std::function<void(UILabel&)> set;
    } kinds[] = {
        {"fitted on one line", [](UILabel&) {}},
        {"fitted and wrapped",
         [](UILabel& shown) {
             shown.SetMultiLine(true);
             shown.SetSize({100, 60});
         }},
        {"wrapped at its size, growing downwards",
         [](UILabel& shown) {
             shown.SetMultiLine(true);
             shown.SetFitText(false);
         }},
        {"auto-sized",
         [](UILabel& shown) {
             shown.SetMaxSize({150, 0});
             shown.SetAutoSize(true);
         }},
        {"outlined",
         [](UILabel& shown) {
             shown.SetEffectStyle(UILabel::Effect::Outline);
             shown.SetStrokeSize({10, 15});
         }},
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        const Weak<UILabel> shown = AddWidget<UILabel>({100, 20});
        const auto font = New<RecordingFont>();
        shown->SetFont(font);
        shown->SetTextHeight(20);
        kind.set(*shown);
        shown->SetText("x");
        Step();
        const Vector2 size = shown->Size();
        // Forgets what printing "x" asked for, so the record starts with the calls made for the
        // upcoming text.
        font->requested.clear();

        // Nothing of the label changes.
        shown->DrawAheadOf(upcoming);
        EXPECT_EQ(shown->Text(), "x");
        EXPECT_THAT(shown->Size(), IsAt(size.x, size.y));
        EXPECT_FALSE(shown->IsMarkedForChange());
        // Drawing ahead goes to the font as a call of its own and is not recorded as a request to
        // print.
        EXPECT_TRUE(font->requested.empty());
        ASSERT_EQ(font->drawnAhead.size(), 1u);

        // A character more at a time: each part starts the fitted text, whose length it tells, and the last is all of
        // it.
        const RecordingFont::Call whole = font->drawnAhead[0];
        const std::size_t characters = shown->DrawAheadOf(upcoming, 1);
        ASSERT_EQ(characters, whole.text.size());
        // Runs one past the end, where a part longer than the text has to give all of it. With the
        // whole text and the part of 1 before the loop, that makes 2 + characters calls.
        for (std::size_t part = 2; part <= characters + 1; ++part)
            shown->DrawAheadOf(upcoming, part);
        ASSERT_EQ(font->drawnAhead.size(), 2 + characters);
        for (std::size_t part = 1; part <= characters + 1; ++part)
            EXPECT_EQ(font->drawnAhead[part],
                      (RecordingFont::Call{whole.text.substr(0, part), whole.fontSize, whole.outline}));

        shown->SetText(upcoming);
        Step();
        ASSERT_FALSE(font->requested.empty());
        // The glyphs are of use to the print just when text, size and outline all agree, so the
        // whole calls are compared.
        EXPECT_EQ(font->drawnAhead[0], font->requested[0]);
    }
}

TEST_F(UILabelTest, ALabelNeverActiveDrawsAheadWhatItsFirstPrintThenAsksFor)
{
    UIViewManager::CreateInstance(
        {.localizationFunction = [](std::string_view key) { return std::string(key) + "!"; }});
    const auto font = New<RecordingFont>();
    // The labels below name no font, so this is the one they have to find, also before they are
    // active.
    UIProjectSettings::Get()->defaultFont = font;
    const struct
    {
        const char* name;
        const char* label;
        std::u16string printed;
        Vector2 outline;
    } kinds[] = {
        {"translated, and outlined by its style",
         R"("text": "Hi", "fontStyle": {"effect": "ShadowAndOutline", "strokeSize": [10, 15]})",
         u"Hi!",
         {10, 15}},
        {"left as it is, and outlined by its own settings",
         R"("text": "Hi", "dontLocalize": true, "effectStyle": "Outline", "strokeSize": [4, 4])",
         u"Hi",
         {4, 4}},
        {"with a style without an outline over its own",
         R"("text": "Hi", "effectStyle": "Outline", "fontStyle": {"effect": "Shadow"})",
         u"Hi!",
         {}},
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        // The font is shared by all the kinds, so each starts with an empty record.
        font->drawnAhead.clear();
        font->requested.clear();
        // The root is inactive from the start, so the label has not been enabled when it is asked
        // to draw ahead. The kind's settings are put among the label's own fields.
        const auto root = InstantiateJson(
            std::string(R"({"active": false, "#Label": {"UIElement": {}, "UILabel": {}, "size": [100, 20],
            "textHeight": 20, )") +
            kind.label + "}}");
        const Weak<UILabel> shown = root->Find("Label")->GetComponent<UILabel>();

        // The count is that of the printed text: 3 for "Hi!", though just one character is drawn
        // by this call.
        ASSERT_EQ(shown->DrawAheadOfFirstPrint(1), kind.printed.size());
        EXPECT_EQ(shown->DrawAheadOfFirstPrint(), kind.printed.size());
        EXPECT_EQ(shown->Text(), "Hi") << "nothing of the label changes";
        EXPECT_FALSE(shown->GetFont());
        EXPECT_TRUE(font->requested.empty());
        ASSERT_EQ(font->drawnAhead.size(), 2u);
        const RecordingFont::Call whole = font->drawnAhead[1];
        EXPECT_EQ(whole.text, kind.printed);
        // In the third kind the style's plain shadow replaces the label's outline, so no outline
        // is asked for.
        EXPECT_EQ(whole.outline, kind.outline);
        EXPECT_EQ(font->drawnAhead[0].text, kind.printed.substr(0, 1));

        root->SetActive(true);
        Step();
        ASSERT_FALSE(font->requested.empty());
        EXPECT_EQ(font->requested[0], whole);
        // Once it has been active, it goes by what it is.
        shown->SetText("Hey");
        // Three and not four: a text set later is taken as it is and not translated.
        EXPECT_EQ(shown->DrawAheadOfFirstPrint(), 3u);
        EXPECT_EQ(font->drawnAhead.back().text, u"Hey");
    }
}

TEST_F(UILabelTest, TypesAtTheStylesSpeedWhenEnabled)
{
    const auto style = New<UIFontStyle>();
    style->typingSpeed = 10;
    label->SetFontStyle(style);
    label->SetTypingOnStart(true);
    // Typing on start begins when the label is enabled, so each new lookahead is followed by
    // switching it off and on.
    const auto reenable = [&] {
        label->Owner()->SetActive(false);
        label->Owner()->SetActive(true);
    };
    label->SetTypingLookahead(-5);
    reenable();
    // Values below -1 are held at -1.
    EXPECT_EQ(label->TypingLookahead(), -1);
    EXPECT_EQ(Show("0123456789").VertexCount(), 40);

    label->SetTypingLookahead(0);
    reenable();
    EXPECT_EQ(label->GetMesh()->VertexCount(), 0);
    // Steps into the middle of the typing, where half of the ten characters show; the 40 frames
    // after it are more than the rest needs.
    Step(27);
    EXPECT_EQ(label->GetMesh()->VertexCount(), 5 * 4);
    Step(40);
    EXPECT_EQ(label->GetMesh()->VertexCount(), 40);

    label->SetTypingProgress(0);
    Show("");
    // An empty text has nothing to type, so after one frame its progress stands at the end, even
    // when it was set back to 0.
    EXPECT_GE(label->TypingProgress(), 1);
}

TEST_F(UILabelTest, ATemplateIsTranslatedAndStyledOnce)
{
    UIViewManager::CreateInstance(
        {.localizationFunction = [](std::string_view key) { return std::string(key) + "!"; }});
    const auto root = InstantiateJson(R"({"scale": 4,
        "#Styled": {"UILabel": {}, "text": "Hi", "fontStyle": {"startColor": "#FF0000", "effect": "Shadow",
                                                                 "sizing": "WorldSpace", "fontSize": 2}},
        "#Raw": {"UILabel": {}, "text": "Hi", "dontLocalize": true}})");
    // Enables the labels a second time. A text translated again would read "Hi!!".
    root->SetActive(false);
    root->SetActive(true);

    const auto styled = root->Find("Styled")->GetComponent<UILabel>();
    EXPECT_EQ(styled->Text(), "Hi!");
    // Three characters of 4 vertices, drawn once as shadow and once as text.
    EXPECT_EQ(styled->GetMesh()->VertexCount(), 3 * 4 * 2);
    EXPECT_EQ(styled->GetColor(), Color::Red());
    // A world size of 2 under a parent scaled by 4 needs a local scale of 2 / 4.
    EXPECT_THAT(styled->Owner()->LocalScale(), IsAt(0.5f, 0.5f));
    EXPECT_EQ(root->Find("Raw")->GetComponent<UILabel>()->Text(), "Hi");
}

TEST_F(UILabelTest, FollowsARebuiltFontTextureInTheSameFrame)
{
    const auto font = Resources::Require<UIDynamicFont>("Fonts/Main");
    // Two sizes far apart: the small one for the watched "A", the large one to fill the texture
    // with a few letters.
    font->renderSizes = {20, 500};
    label->SetFont(font);
    const Vector2 before = Show("A").uvs[2];

    // This one fills the texture late in the frame, after the first has had its turn.
    const auto huge = AddWidget<UILabel>({9000, 500});
    huge->SetText("BCDEFGHIJKLMNOPQ");
    Step();
    const Rect uv = font->engineFont->FindGlyph(u'A', 20)->uv;
    EXPECT_GT(uv.width, 0);
    // Shows that the texture was really rebuilt and the glyph moved; without that, the comparison
    // below would prove nothing.
    EXPECT_NE(uv.Max(), before);
    // Vertex 2 of a glyph is the corner with the largest texture coordinates, hence Max.
    EXPECT_EQ(label->GetMesh()->uvs[2], uv.Max());
}

TEST_F(UILabelTest, ALabelSwitchedBackOnPrintsAgainOnlyWhenSomethingChangedWhileItWasOff)
{
    const auto font = New<RecordingFont>();
    label->SetFont(font);
    Show("abc");
    const int vertices = label->GetMesh()->VertexCount();
    const auto switchOff = [&] { label->Owner()->SetActive(false); };
    const auto switchOn = [&] {
        // Cleared just before the label comes back, so what is recorded belongs to the return
        // alone.
        font->requested.clear();
        label->Owner()->SetActive(true);
        Step();
    };

    switchOff();
    // Nothing changed in the meantime: the mesh from before is still there and the font is not
    // asked.
    switchOn();
    EXPECT_TRUE(font->requested.empty());
    EXPECT_EQ(label->GetMesh()->VertexCount(), vertices);

    switchOff();
    label->SetText("de");
    switchOn();
    ASSERT_FALSE(font->requested.empty());
    // One print may ask the font more than once, so the calls are checked for their text and not
    // counted.
    for (const RecordingFont::Call& call : font->requested)
        EXPECT_EQ(call.text, u"de");
    EXPECT_EQ(label->GetMesh()->VertexCount(), 2 * 4);
}

// With a shadow too, whose print the text copies, and which a label with the same look printed before the rebuild.
TEST_F(UILabelTest, ALabelSwitchedBackOnAfterItsFontTextureWasRebuiltTakesItsGlyphsNewPlaces)
{
    // Each case fills the texture with other letters. With the same ones the second round would
    // find them there already, and nothing would be rebuilt.
    const std::pair<UILabel::Effect, std::u16string> cases[] = {{UILabel::Effect::None, u"BCDEFGHIJKLMNOPQ"},
                                                                {UILabel::Effect::Shadow, u"bcdefghijklmnopq"}};
    for (const auto& [effect, filling] : cases)
    {
        const auto font = Resources::Require<UIDynamicFont>("Fonts/Main");
        font->renderSizes = {20, 500};
        label->SetFont(font);
        label->SetEffectStyle(effect);
        const Vector2 before = Show("A").uvs[2];
        // Off while the texture is rebuilt, so the label cannot follow it in that frame and has to
        // notice on its return.
        label->Owner()->SetActive(false);

        const auto huge = AddWidget<UILabel>({9000, 500});
        huge->SetFont(font);
        huge->SetText(ToUtf8(filling));
        Step();
        label->Owner()->SetActive(true);
        Step();
        const Rect uv = font->engineFont->FindGlyph(u'A', 20)->uv;
        EXPECT_GT(uv.width, 0);
        EXPECT_NE(uv.Max(), before);
        const Mesh& mesh = *label->GetMesh();
        // Goes through the shadow's glyph as well as the text's, each at its third vertex.
        for (int vertex = 2; vertex < mesh.VertexCount(); vertex += 4)
            EXPECT_EQ(mesh.uvs[vertex], uv.Max()) << static_cast<int>(effect);
        // Keeps this round's large label out of the next one.
        huge->Owner()->SetActive(false);
    }
}

/// Two labels with effects, on one font, that print the same unless a case tells them apart.
class TwinLabelsTest : public UILabelTest
{
protected:
    Weak<UILabel> Twin(const std::string& text)
    {
        const Weak<UILabel> twin = AddWidget<UILabel>({100, 20});
        twin->SetFont(font);
        twin->SetTextHeight(20);
        twin->SetEffectStyle(UILabel::Effect::ShadowAndOutline);
        twin->SetStrokeSize({10, 15});
        twin->SetEffectSize({5, 20});
        twin->SetText(text);
        return twin;
    }

    // A copy of what a mesh holds, so that a print can still be compared after its label has
    // printed again.
    struct Printed
    {
        std::vector<Vector3> vertices;
        std::vector<Vector2> uvs;
        std::vector<Color> colors;
        std::vector<int> triangles;

        explicit Printed(const Mesh& mesh)
            : vertices(mesh.vertices), uvs(mesh.uvs), colors(mesh.colors), triangles(mesh.Triangles())
        {}
        // Compares all four lists, so labels match only when places, texture, colours and order of
        // drawing agree.
        bool operator==(const Printed&) const = default;
    };

    /// Makes a label, lets it print, and makes its twin: the twin asks nothing of the font, takes the first's print
    /// and has the size that its text gives it.
    void ExpectTheTwinToTakeThePrint(const std::function<Weak<UILabel>()>& make, Vector2 size)
    {
        const Weak<UILabel> first = make();
        // The first has to print in an earlier frame, or there is no print for the second to take.
        Step();
        const Weak<UILabel> second = make();
        // Cleared after the second is made, as its set-up may ask the font for sizes; what counts
        // is the frame that prints it.
        font->requested.clear();
        Step();
        EXPECT_TRUE(font->requested.empty());
        EXPECT_THAT(second->Size(), IsAt(size.x, size.y));
        EXPECT_EQ(Printed(*second->GetMesh()), Printed(*first->GetMesh()));
    }

    const Ref<RecordingFont> font = New<RecordingFont>();
};

TEST_F(TwinLabelsTest, ATwinWithTheSameTextAndLookTakesThePrintOfTheOtherWithoutPrintingAgain)
{
    const Weak<UILabel> first = Twin("60");
    Step();
    const Weak<UILabel> second = Twin("60");
    font->requested.clear();
    Step();
    EXPECT_EQ(Printed(*second->GetMesh()), Printed(*first->GetMesh()));
    // Shadow, outline and text of two glyphs each.
    EXPECT_EQ(second->GetMesh()->VertexCount(), 3 * 2 * 4);
    // The glyphs are where the first print placed them: nothing is asked of the font.
    EXPECT_TRUE(font->requested.empty());
}

// As a busy board's points come: copies of a few texts by turns, with empty labels between.
TEST_F(TwinLabelsTest, TwinsOfAFewTextsByTurnsTakeThePrintsOfTheFirstWithoutPrintingAgain)
{
    const std::string texts[] = {"50", "", "500", "5000"};
    std::vector<Weak<UILabel>> firsts;
    for (const std::string& text : texts)
    {
        // One frame for each text, so the prints are made one after another, the empty one among
        // them.
        firsts.push_back(Twin(text));
        Step();
    }
    // Each twin needs a print older than the latest one, so several have to be kept at a time. The
    // second round shows that taking one does not use it up, and that the empty label pushes none
    // of them out.
    for (int round = 0; round < 2; ++round)
        for (std::size_t at = 0; at < std::size(texts); ++at)
        {
            const Weak<UILabel> twin = Twin(texts[at]);
            font->requested.clear();
            Step();
            EXPECT_EQ(Printed(*twin->GetMesh()), Printed(*firsts[at]->GetMesh())) << texts[at];
            EXPECT_TRUE(font->requested.empty()) << texts[at];
        }
}

// The fill that it takes was made at the size that the text gave the other.
TEST_F(TwinLabelsTest, AnAutoSizedTwinTakesThePrintOfTheOtherAndTheSizeOfItsText)
{
    ExpectTheTwinToTakeThePrint(
        [&] {
            const Weak<UILabel> twin = Twin(std::string(40, 'a'));
            twin->SetMaxSize({200, 0});
            twin->SetAutoSize(true);
            return twin;
        },
        {200, 10});
}

// One that grows downwards fits its text first, and takes the print made at the size that it grew to.
TEST_F(TwinLabelsTest, ATwinThatGrowsDownwardsTakesThePrintOfTheOtherAtItsNewSize)
{
    ExpectTheTwinToTakeThePrint(
        [&] {
            const Weak<UILabel> twin = Twin("aaaa aaaa aaaa");
            twin->SetMultiLine(true);
            twin->SetFitText(false);
            return twin;
        },
        {100, 40});
}

TEST_F(TwinLabelsTest, ATwinThatDiffersInAnythingThatItPrintsPrintsItself)
{
    // Each case changes a single setting, so a failure names the one that sharing overlooked. The
    // changed values have to show in the mesh: at a width of 15, for one, the two characters, 20
    // wide, must shrink.
    const std::pair<std::string, std::function<void(UILabel&)>> cases[] = {
        {"text", [](UILabel& twin) { twin.SetText("600"); }},
        {"colour", [](UILabel& twin) { twin.SetColor(Color::Red()); }},
        {"alpha", [](UILabel& twin) { twin.SetAlpha(0.5f); }},
        {"shadow colour", [](UILabel& twin) { twin.SetEffectColor(Color::Blue()); }},
        {"shadow size", [](UILabel& twin) { twin.SetEffectSize({6, 20}); }},
        {"outline colour", [](UILabel& twin) { twin.SetStrokeColor(Color::Green()); }},
        {"outline size", [](UILabel& twin) { twin.SetStrokeSize({12, 15}); }},
        {"effects", [](UILabel& twin) { twin.SetEffectStyle(UILabel::Effect::Shadow); }},
        {"gradient", [](UILabel& twin) { twin.SetUseGradient(true); }},
        {"pivot", [](UILabel& twin) { twin.SetPivot(UIPivot::Left); }},
        {"size", [](UILabel& twin) { twin.SetSize({15, 20}); }},
        {"font size", [](UILabel& twin) { twin.SetTextHeight(10); }},
    };
    for (const auto& [name, change] : cases)
    {
        const Weak<UILabel> first = Twin("60");
        const Weak<UILabel> second = Twin("60");
        change(*second);
        Step();
        const Printed own(*second->GetMesh());
        // Makes sure that the change shows at all, since the last comparison means nothing if both
        // labels print alike.
        ASSERT_NE(own, Printed(*first->GetMesh())) << name;

        // The first prints last before the second prints again.
        first->MarkAsChanged();
        Step();
        second->MarkAsChanged();
        Step();
        EXPECT_EQ(Printed(*second->GetMesh()), own) << name;
        // Takes the pair out of the following cases, which make labels with the same look.
        first->Owner()->SetActive(false);
        second->Owner()->SetActive(false);
    }
}

} // namespace
} // namespace fizzmere::ui

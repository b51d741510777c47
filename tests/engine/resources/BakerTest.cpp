/*
 * Runs the built fizzmere-bake program on small source files and checks what it leaves behind. A
 * test fills the source folder through Write, then calls Bake for the bare exit code and printed
 * text, or BakeIntoResources, which also hands the output files to Resources so that the engine's
 * own loading code reads them. The source, output and cache folders belong to the fixture, so a
 * second bake within a test meets the results of the first.
 */
#include "engine/audio/SoundClip.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteSheet.h"
#include "engine/storage/Files.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"

namespace fizzmere {
namespace {

class BakerTest : public EngineTest
{
protected:
    void Write(const std::string& name, std::string_view content) const
    {
        // The parent folders come first, so that a name such as "Sheet.atlas/frames/blue.svg" can
        // be written straight away.
        Files::CreateFolder((source / name).parent_path());
        Files::Write(source / name, content);
    }

    static std::string Svg(const std::string& attributes, const std::string& body)
    {
        return "<svg xmlns='http://www.w3.org/2000/svg' " + attributes + ">" + body + "</svg>";
    }

    static std::string Paint(const std::string& color)
    {
        // A gradient with a single stop paints flat, so a shape filled with url(#paint) takes
        // exactly this colour.
        return Svg("", "<defs><linearGradient id='paint'><stop stop-color='" + color + "'/></linearGradient></defs>");
    }

    ProgramResult Bake() const { return RunProgram({BuiltProgram("fizzmere-bake"), source, output, cache}); }

    void BakeIntoResources() const
    {
        const ProgramResult result = Bake();
        // A failed ASSERT leaves just this method: the test that called it goes on, without the
        // overrides below.
        ASSERT_EQ(result.exitCode, 0) << result.output;
        // Each file is registered by its bare name, so tests ask for "Sheet" or "Tune" without a
        // folder.
        for (const auto& file : Files::List(output))
            Resources::Override(file.filename(), Files::ReadBytes(file));
    }

    // Refers to an id that it does not define. It bakes only beside a _shared.svg made with Paint,
    // and without one it serves as the first mistake in the last test.
    const std::string painted = Svg("viewBox='0 0 10 6'", "<rect width='10' height='6' fill='url(#paint)'/>");
    const std::filesystem::path source = ScratchPath("source");
    const std::filesystem::path output = ScratchPath("output");
    const std::filesystem::path cache = ScratchPath("cache");
};

TEST_F(BakerTest, PacksSpritesAtTwiceTheirSizeWithBordersAndRepeatedEdges)
{
    Write("_shared.svg", Paint("red"));
    Write("Sheet.atlas/red.svg", painted);
    Write("Sheet.atlas/frames/blue.svg",
          Svg("viewBox='0 0 20 12' data-slice='1 2 3 4'", "<rect width='20' height='12' fill='blue'/>"));
    BakeIntoResources();

    const auto sheet = Resources::Require<SpriteSheet>("Sheet");
    ASSERT_EQ(sheet->Sprites().size(), 2u);
    // Blue is expected first, although it is written second and lies a folder deeper.
    const SheetSprite& blue = sheet->Sprites()[0];
    EXPECT_EQ(blue.Size(), Vector2(20, 12));
    // The sheet holds two pixels a unit, so blue takes 40 x 24. Its slices 1 2 3 4 become 2 4 6 8,
    // which leaves 40 - 2 - 6 = 32 by 24 - 4 - 8 = 12 inside.
    EXPECT_EQ(blue.inner, (Rect{blue.outer.x + 2, blue.outer.y + 4, 32, 12}));

    const Image& image = sheet->GetTexture()->GetImage();
    for (const SheetSprite& sprite : sheet->Sprites())
    {
        const Rect uv = sheet->ToUv(sprite.outer);
        const Vector2 size = sheet->GetTexture()->Size();
        const Pixel expected = sprite.name == "red" ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255};
        // Max lies one past the sprite's last pixel, so both points are the fourth pixel outside
        // it, at the far edge of the margin that repeats its border colour.
        for (const Vector2Int& corner : {Vector2Int(uv.Min() * size) - 4, Vector2Int(uv.Max() * size) + 3})
            EXPECT_EQ(image.At(corner.x, corner.y), expected) << sprite.name;
    }
}

TEST_F(BakerTest, ASheetIsAsSmallAsItsSpritesWithTheirMarginsAllow)
{
    // Sprites of 20 x 20 pixels take 28 x 28 with their margins, and a tall one 28 x 208.
    const std::string square = Svg("viewBox='0 0 10 10'", "<rect width='10' height='10' fill='red'/>");
    for (int i = 0; i < 12; ++i)
        Write("Squares.atlas/square" + std::to_string(i) + ".svg", square);
    Write("Tall.atlas/tall.svg", Svg("viewBox='0 0 10 100'", "<rect width='10' height='100' fill='red'/>"));
    BakeIntoResources();

    // The height is exactly what the sprite needs, while the width stays at 64 although 28 would
    // hold it.
    EXPECT_EQ(Resources::Require<SpriteSheet>("Tall")->GetTexture()->Size(), Vector2(64, 208));
    const Vector2 squares = Resources::Require<SpriteSheet>("Squares")->GetTexture()->Size();
    // Twelve squares need 9408 pixels, so up to 11289 may be used. A 4 x 3 grid of 112 x 84 would
    // fit without waste.
    EXPECT_LE(squares.x * squares.y, 1.2f * 12 * 28 * 28) << squares.x << " x " << squares.y;
    // The sum is zero only if both sides are multiples of four.
    EXPECT_EQ(int(squares.x) % 4 + int(squares.y) % 4, 0) << squares.x << " x " << squares.y;
}

TEST_F(BakerTest, RedoesOnlyWhatChangedAndRemovesWhatIsGone)
{
    Write("_shared.svg", Paint("red"));
    Write("Painted.svg", painted);
    Write("Plain.svg", Svg("viewBox='0 0 4 4'", ""));
    Write("Gone.txt", "soon");
    ASSERT_EQ(Bake().exitCode, 0);

    // Marks the baked file: another bake of Plain.svg, which does not use the shared paint, would
    // overwrite the mark.
    Files::Write(output / "Plain.picture", "untouched");
    Write("_shared.svg", Paint("lime"));
    Files::Delete(source / "Gone.txt");
    BakeIntoResources();

    EXPECT_EQ(Resources::Require<Texture>("Painted")->GetImage().At(1, 1), (Pixel{0, 255, 0, 255}));
    // Compared as bytes and never loaded, since the mark is no picture.
    EXPECT_EQ(Files::ReadBytes(output / "Plain.picture"), "untouched");
    EXPECT_FALSE(Files::Exists(output / "Gone.txt"));
}

TEST_F(BakerTest, BakesPicturesInTheGamesOwnFormWithThePixelsThatTheirPngHas)
{
    // Soft edges, a gradient, see-through parts and flat colour, wide enough for several blocks.
    const std::string art =
        "viewBox='0 0 700 130'>"
        "<defs><linearGradient id='sky'><stop stop-color='#F80'/><stop offset='1' stop-color='#08F' "
        "stop-opacity='0.3'/></linearGradient></defs>"
        "<rect width='700' height='70' fill='url(#sky)'/><circle cx='90' cy='80' r='45' fill='#3A6'/>"
        "<path d='M300 10 L690 120 L320 125 Z' fill='#C14' fill-opacity='0.6'/>";
    // The art starts with the last attributes of the opening tag and closes that tag itself, so
    // Download.svg can put data-file in front of them.
    Write("Art.svg", "<svg xmlns='http://www.w3.org/2000/svg' " + art + "</svg>");
    Write("Download.svg", "<svg xmlns='http://www.w3.org/2000/svg' data-file='png' " + art + "</svg>");
    Write("Sheet.atlas/red.svg", painted);
    Write("_shared.svg", Paint("red"));
    BakeIntoResources();

    EXPECT_TRUE(Files::Exists(output / "Art.picture"));
    EXPECT_TRUE(Files::Exists(output / "Download.png"));
    EXPECT_TRUE(Files::Exists(output / "Sheet.picture"));
    const Image& baked = Resources::Require<Texture>("Art")->GetImage();
    const Image& png = Resources::Require<Texture>("Download")->GetImage();
    ASSERT_EQ(baked.Width(), 1400);
    ASSERT_EQ(baked.Height(), 260);
    EXPECT_TRUE(std::ranges::equal(baked.Pixels(), png.Pixels()));

    // In bands as the graphics card takes them: each of an even number of rows, from the top down.
    const std::string file = Files::ReadBytes(output / "Art.picture");
    Image banded(baked.Width(), baked.Height());
    // The lowest row handed out so far. Bands arrive from the top, so each must end where the one
    // before began: a first band of 64 rows would start at row 196 of 260.
    int top = baked.Height();
    EXPECT_TRUE(Image::DecodeInBands(std::as_bytes(std::span(file)), 64, [&](int first, std::span<const Pixel> rows) {
        const int count = static_cast<int>(rows.size()) / baked.Width();
        EXPECT_EQ(first + count, top);
        // Only the band that reaches row 0 may have an odd number of rows.
        EXPECT_TRUE(count % 2 == 0 || first == 0) << count;
        top = first;
        std::ranges::copy(rows, &banded.At(0, first));
    }));
    // Reaching zero shows that the bands covered the full height, with no gap or overlap.
    EXPECT_EQ(top, 0);
    EXPECT_TRUE(std::ranges::equal(banded.Pixels(), png.Pixels()));
    EXPECT_LT(file.size(), Files::ReadBytes(output / "Download.png").size() * 2);
}

TEST_F(BakerTest, ALoopHasItsWrittenLengthAndRingsOnOverItsStart)
{
    Write("Tune.score", "tempo 120\nloop\n$bar . . . C4\nbell $bar*2");
    BakeIntoResources();

    const auto tune = Resources::Require<SoundClip>("Tune");
    // Two bars of four beats are eight beats, and at 120 a minute they last 4 seconds.
    EXPECT_FLOAT_EQ(tune->Length(), 4);
    // The bar opens with rests, so sound this early can only be the last C4 ringing on past the
    // end of the loop.
    EXPECT_GT(std::ranges::max(std::span(tune->Samples()).first(500)), 2000);
    EXPECT_NEAR(tune->Samples().front(), tune->Samples().back(), 500);
}

TEST_F(BakerTest, AMistakeFailsTheBuildAndNamesItsFile)
{
    // Each case holds a file name, its content and the start of the expected problem. The second
    // fails because borders of 3 on both sides do not fit into 4 units.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"Unpainted.svg", painted, "nothing has the id \"paint\""},
        {"Sliced.svg", Svg("viewBox='0 0 4 4' data-slice='3'", ""), "the borders of data-slice overlap"},
        {"Note.score", "tempo 90\nbell H4", "line 2: \"H4\" is not a note"},
        {"Endless.score", "$a $a\nbell $a", "line 2: the phrase $a"},
    };
    for (const auto& [name, content, problem] : cases)
    {
        Write(name, content);
        const ProgramResult result = Bake();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.output, testing::HasSubstr(name + ": " + problem));
        // Otherwise the next bake would still meet this mistake and could fail because of it.
        Files::Delete(source / name);
    }
}

} // namespace
} // namespace fizzmere

// Textures on the graphics card: the size at which each is held, its smaller levels, and when it leaves.
#include "core/Error.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetFormat.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/render/GraphicsTest.h"
#include "tests/support/Allocations.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Pixels.h"

#include <cstring>
#include <optional>

namespace fizzmere {
namespace {

TEST_F(GraphicsTest, ShrunkenArtHasNoDarkFringe)
{
    Image stripes(64, 64);
    for (int y = 0; y < 64; y += 2)
        for (int x = 0; x < 64; ++x)
            stripes.At(x, y) = {255, 255, 255, 255};
    camera->backgroundColor = Color::White();
    AddQuad({40, 40, 14, 14}, Color::White(), New<Material>("Unlit/Transparent Colored", New<Texture>(stripes)));
    EXPECT_THAT(PixelAt(), IsRgb(255, 255, 255));
}

TEST_F(GraphicsTest, ArtGetsSmallerLevelsOnceItIsDrawnShrunkenAndKeepsThemUpToDate)
{
    Image stripes(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            stripes.At(x, y) = y % 2 == 0 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255};
    const auto texture = New<Texture>(stripes);
    const auto quad = AddQuad({0, 0, 64, 64}, Color::White(), New<Material>("Unlit/Transparent Colored", texture));
    EXPECT_THAT(PixelAt(10, 10), IsRgb(255, 255, 255));
    EXPECT_THAT(PixelAt(10, 11), IsRgb(0, 0, 0));

    // At a little under a third of its size, every pixel shows the average of the stripes, as a smaller level has it.
    quad->SetMesh(MakeQuad({0, 0, 20, 20}, Color::White()));
    for (int y = 0; y < 20; y += 3)
        EXPECT_THAT(PixelAt(10, y), IsRgb(128, 128, 128)) << y;

    texture->Paste(Image(64, 64, {255, 0, 0, 255}), 0, 0);
    EXPECT_THAT(PixelAt(10, 10), IsRgb(255, 0, 0));
}

TEST_F(GraphicsTest, ArtOfAnyShapeDrawnFarSmallerShowsItsColourFromItsSmallestLevels)
{
    // Sides odd, of one pixel, and of different lengths, so that one side reaches a single pixel before the other.
    for (const Vector2Int& size : {Vector2Int(37, 5), Vector2Int(1, 64), Vector2Int(63, 63), Vector2Int(96, 2)})
    {
        const auto texture = New<Texture>(Image(size.x, size.y, {200, 100, 40, 255}));
        const auto quad = AddQuad({0, 0, 4, 4}, Color::White(), New<Material>("Unlit/Transparent Colored", texture));
        EXPECT_THAT(PixelAt(1, 1), IsRgb(200, 100, 40)) << size.x << "x" << size.y;
        quad->Owner()->DestroyNow();
    }
}

// Levels made as the picture goes to the card must be those that reading it back from the card gives: odd sides, rows
// in bands of an odd count, bands from the top down, halved and shrunken pictures.
TEST_F(GraphicsTest, SmallerLevelsMadeAsAPictureGoesToTheCardEqualThoseReadBackFromIt)
{
    Screen::Resize(400, 400);
    camera->orthographicSize = 200;
    camera->Owner()->SetPosition({200, 200, 0});
    // Each draw shows the whole picture shrunk by its factor. The picture read back from the card is drawn first
    // without needing smaller levels, and at the same held size.
    const struct
    {
        Vector2Int size;
        bool isShipped;
        std::vector<float> first;
        std::vector<float> then;
    } cases[] = {
        {{37, 5}, false, {1}, {2.4f}},      {{63, 63}, false, {1}, {2.4f}},
        {{700, 190}, false, {1}, {2.4f}},   {{1, 64}, false, {1}, {2.4f}},
        {{96, 1}, false, {1}, {2.4f}},      {{700, 190}, true, {2.5f}, {4.8f}},
        {{256, 512}, true, {2.5f}, {4.8f}}, {{250, 190}, true, {1.6f}, {1.6f, 3.84f}},
    };
    for (const auto& [size, isShipped, first, then] : cases)
    {
        const auto picture = [&] {
            return isShipped ? Texture::DecodeWhenUsed(ToPng(Patterned(size.x, size.y)))
                             : New<Texture>(Patterned(size.x, size.y));
        };
        const auto drawn = [&](const Ref<Texture>& texture, const std::vector<float>& shrinks) {
            std::vector<Weak<MeshRenderer>> quads;
            for (const float shrink : shrinks)
                quads.push_back(
                    AddQuad({0, 0, static_cast<float>(size.x) / shrink, static_cast<float>(size.y) / shrink},
                            Color::White(), New<Material>("Unlit/Transparent Colored", texture)));
            PixelAt();
            Image frame = device.Capture(Graphics::Frame());
            for (const Weak<MeshRenderer>& quad : quads)
                quad->Owner()->DestroyNow();
            return frame;
        };
        const Ref<Texture> readBack = picture();
        drawn(readBack, first);
        const Image expected = drawn(readBack, then);
        const Ref<Texture> madeOnTheWay = picture();
        const Image seen = drawn(madeOnTheWay, then);
        EXPECT_EQ(device.HeldSize(*madeOnTheWay), device.HeldSize(*readBack)) << size.x << "x" << size.y;
        EXPECT_TRUE(std::ranges::equal(seen.Pixels(), expected.Pixels()))
            << size.x << "x" << size.y << " " << isShipped;
    }
}

TEST_F(GraphicsTest, AShippedPictureStaysInItsFileAndIsReadFromItAgainWhenNeeded)
{
    const std::size_t heapBefore = HeapBytes();
    const auto logo = Resources::Require<Texture>("UI/Logo");
    const std::size_t heapGrowth = HeapBytes() - heapBefore;
    const std::string file = Resources::Library().Open("UI/Logo", ".picture")->Content();
    ASSERT_GT(file.size(), std::size_t(100) << 10);
    EXPECT_LT(heapGrowth, file.size() / 10) << "the file was read into memory";

    AddQuad(whole, Color::White(), New<Material>("Unlit/Transparent Colored", logo));
    PixelAt();
    EXPECT_LE(ResidentBytesOfFile("/UI/Logo.picture"), std::size_t(4) << 10)
        << "the file's pages are held after the upload";

    const std::optional<Image> decoded = Image::Decode(std::as_bytes(std::span(file)));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(std::ranges::equal(logo->GetImage().Pixels(), decoded->Pixels())) << "the pixels do not come back";
    EXPECT_LE(ResidentBytesOfFile("/UI/Logo.picture"), std::size_t(4) << 10)
        << "the file's pages are held after decoding";
}

TEST_F(GraphicsTest, AShippedPictureLetsGoOfTheFilesPagesThatItHasDecodedWhileItDecodes)
{
    const auto sheet = Resources::Require<Texture>("UI/Default");
    const std::size_t fileSize = Resources::Library().Open("UI/Default", ".picture")->Content().size();
    ASSERT_GT(fileSize, std::size_t(1) << 20);
    std::size_t residentAtTheEnd = 0;
    // The bottom band comes last.
    ASSERT_TRUE(sheet->DecodeInBands(64, [&](int first, std::span<const Pixel>) {
        if (first == 0)
            residentAtTheEnd = ResidentBytesOfFile("/UI/Default.picture");
    }));
    EXPECT_LT(residentAtTheEnd, fileSize / 4);
}

// The game's pictures come with their half and quarter sizes made as the card makes them, so that it need not make
// them as it loads them: each way that the card takes them shows what the same pixels as PNG show.
TEST_F(GraphicsTest, AShippedPicturesOwnSmallerLevelsShowAsThoseThatTheCardMakesFromItsPixels)
{
    Screen::Resize(600, 400);
    camera->orthographicSize = 200;
    camera->Owner()->SetPosition({300, 200, 0});
    const std::string file = Resources::Library().Open("UI/Logo", ".picture")->Content();
    const std::optional<Image> pixels = Image::Decode(std::as_bytes(std::span(file)));
    ASSERT_TRUE(pixels);
    ASSERT_EQ(Texture::DecodeWhenUsed(file)->BakedLevels(), 2);
    // Each frame shows the picture once for each shrink: held at full size with smaller levels, at half size, at half
    // size with smaller levels, and with smaller levels added in a later frame. Made ahead or by the drawn frame.
    const struct
    {
        std::vector<std::vector<float>> frames;
        bool isAhead;
    } cases[] = {
        {{{1, 2.4f}}, false},   {{{3}}, false},      {{{2.5f, 4.8f}}, false},
        {{{3}, {3, 6}}, false}, {{{1, 2.4f}}, true}, {{{2.5f, 4.8f}}, true},
    };
    for (const auto& [frames, isAhead] : cases)
    {
        const auto drawn = [&](const Ref<Texture>& picture) {
            PicturesAhead ahead;
            Image frame;
            for (std::size_t index = 0; index < frames.size(); ++index)
            {
                std::vector<Weak<MeshRenderer>> quads;
                for (const float shrink : frames[index])
                    quads.push_back(AddQuad({0, 0, static_cast<float>(pixels->Width()) / shrink,
                                             static_cast<float>(pixels->Height()) / shrink},
                                            Color::White(), New<Material>("Unlit/Transparent Colored", picture)));
                if (isAhead && index == 0)
                {
                    Step();
                    ahead.Prepare(Graphics::Frame());
                    device.TakeAhead(ahead);
                }
                PixelAt();
                frame = device.Capture(Graphics::Frame());
                for (const Weak<MeshRenderer>& quad : quads)
                    quad->Owner()->DestroyNow();
            }
            return std::pair(frame, device.HeldSize(*picture));
        };
        const auto [fromItsLevels, heldWithLevels] = drawn(Texture::DecodeWhenUsed(file));
        const auto [fromPng, heldAsPng] = drawn(Texture::DecodeWhenUsed(ToPng(*pixels)));
        EXPECT_EQ(heldWithLevels, heldAsPng) << frames.back().front();
        EXPECT_TRUE(std::ranges::equal(fromItsLevels.Pixels(), fromPng.Pixels()))
            << frames.back().front() << " " << isAhead;
    }
}

TEST_F(GraphicsTest, AShippedPictureDrawnAtAThirdIsHeldAtHalfSizeUntilADrawEnlargesIt)
{
    Image stripes(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            stripes.At(x, y) = y % 2 == 0 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255};
    const Ref<Texture> shipped = Texture::DecodeWhenUsed(ToPng(stripes));
    ASSERT_TRUE(shipped);
    const auto quad = AddQuad({0, 0, 21, 21}, Color::White(), New<Material>("Unlit/Transparent Colored", shipped));
    for (int y = 0; y < 21; y += 4)
        EXPECT_THAT(PixelAt(10, y), IsRgb(128, 128, 128)) << y;
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(32, 32));

    // At full size again in the frame that first shows it larger, with its stripes.
    quad->SetMesh(MakeQuad({0, 0, 64, 64}, Color::White()));
    EXPECT_THAT(PixelAt(10, 10), IsRgb(255, 255, 255));
    EXPECT_THAT(PixelAt(10, 11), IsRgb(0, 0, 0));
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(64, 64));

    // Pictures made in the game, such as a font's, and pictures with an odd side keep their size.
    const struct
    {
        Ref<Texture> texture;
        Vector2Int size;
    } kept[] = {{New<Texture>(stripes), {64, 64}}, {Texture::DecodeWhenUsed(ToPng(Image(63, 64))), {63, 64}}};
    for (const auto& [texture, size] : kept)
    {
        quad->SetSharedMaterial(New<Material>("Unlit/Transparent Colored", texture));
        quad->SetMesh(MakeQuad({0, 0, 21, 21}, Color::White()));
        PixelAt();
        EXPECT_EQ(device.HeldSize(*texture), size);
    }
}

// Drawn at 1.6 texels a pixel, a picture of 256 by 512 is held at 160 by 320: each texel the average of what it covers.
TEST_F(GraphicsTest, AShippedPictureThatEveryDrawShrinksByLessThanHalfIsHeldAtTheSizeItIsShown)
{
    // Opaque red on the left and half-transparent blue on the right, under a green top quarter. So large that it goes
    // to the card in two bands, the top one first.
    Image art(256, 512, {255, 0, 0, 255});
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 256; ++x)
            art.At(x, y) = y >= 384 ? Pixel{0, 255, 0, 255} : x >= 128 ? Pixel{0, 0, 255, 128} : art.At(x, y);
    const Ref<Texture> shipped = Texture::DecodeWhenUsed(ToPng(art));
    ASSERT_TRUE(shipped);
    Screen::Resize(200, 400);
    camera->orthographicSize = 200;
    camera->Owner()->SetPosition({100, 200, 0});
    camera->backgroundColor = Color::Black();
    const auto quad = AddQuad({0, 0, 160, 320}, Color::White(), New<Material>("Unlit/Transparent Colored", shipped));
    PixelAt();
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(160, 320));
    // The parts meet between texels 79 and 80 and between rows 239 and 240; the far row and column are as whole as
    // the others.
    const struct
    {
        int x;
        int y;
        Pixel expected;
    } seen[] = {{0, 0, {255, 0, 0}},     {79, 239, {255, 0, 0}}, {80, 100, {0, 0, 128}}, {159, 0, {0, 0, 128}},
                {159, 239, {0, 0, 128}}, {0, 240, {0, 255, 0}},  {159, 319, {0, 255, 0}}};
    const Image frame = device.Capture(Graphics::Frame());
    for (const auto& [x, y, expected] : seen)
        EXPECT_THAT(frame.At(x, y), IsRgb(expected.r, expected.g, expected.b)) << x << "," << y;

    // A draw a little larger has it grow a quarter beyond what that draw needs, not to full size, so that one between
    // the two sizes keeps it.
    quad->SetMesh(MakeQuad({0, 0, 171, 342}, Color::White()));
    EXPECT_THAT(PixelAt(5, 5), IsRgb(255, 0, 0));
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(214, 428));
    quad->SetMesh(MakeQuad({0, 0, 180, 360}, Color::White()));
    EXPECT_THAT(PixelAt(5, 350), IsRgb(0, 255, 0));
    EXPECT_THAT(PixelAt(170, 5), IsRgb(0, 0, 128));
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(214, 428));

    // At full size once a draw shows it larger, and it stays there on the same screen.
    quad->SetMesh(MakeQuad({0, 0, 256, 512}, Color::White()));
    PixelAt();
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(256, 512));
    quad->SetMesh(MakeQuad({0, 0, 160, 320}, Color::White()));
    PixelAt();
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(256, 512)) << "shrunk again without a new screen";

    // A smaller window shows it at 3.2 texels a pixel: the size is chosen again.
    Screen::Resize(100, 200);
    EXPECT_THAT(PixelAt(5, 5), IsRgb(255, 0, 0));
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(128, 256));

    // Shrinking by 1.05 would save less than a tenth of its memory.
    Screen::Resize(200, 400);
    quad->SetMesh(MakeQuad({0, 0, 244, 488}, Color::White()));
    PixelAt();
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(256, 512));
}

TEST_F(GraphicsTest, AShippedPictureGoesToTheCardInBandsEachInItsPlace)
{
    // So wide that a band holds 32 rows; one side that does not halve keeps the picture at its full size.
    const struct
    {
        int width;
        Vector2Int held;
    } cases[] = {{2048, {1024, 32}}, {2047, {2047, 64}}};
    for (const auto& [width, held] : cases)
    {
        Image halves(width, 64, {255, 0, 0, 255});
        for (int y = 32; y < 64; ++y)
            for (int x = 0; x < width; ++x)
                halves.At(x, y) = {0, 0, 255, 255};
        const Ref<Texture> shipped = Texture::DecodeWhenUsed(ToPng(halves));
        const auto quad = AddQuad(whole, Color::White(), New<Material>("Unlit/Transparent Colored", shipped));
        EXPECT_THAT(PixelAt(50, 20), IsRgb(255, 0, 0)) << width;
        EXPECT_THAT(PixelAt(50, 80), IsRgb(0, 0, 255)) << width;
        EXPECT_EQ(device.HeldSize(*shipped), held) << width;
        quad->Owner()->DestroyNow();
    }
}

TEST_F(GraphicsTest, WhenAskedTheCardLetsGoOfTheShippedPicturesThatTheNextFrameDoesNotDraw)
{
    const auto shipped = [](Pixel colour) { return Texture::DecodeWhenUsed(ToPng(Image(2, 2, colour))); };
    const Ref<Texture> shown = shipped({0, 0, 255, 255});
    const Ref<Texture> hidden = shipped({255, 0, 0, 255});
    const auto madeInGame = New<Texture>(Image(2, 2, {0, 255, 0, 255}));
    AddQuad({0, 0, 50, 100}, Color::White(), New<Material>("Unlit/Transparent Colored", shown));
    const auto left = AddQuad({50, 0, 50, 100}, Color::White(), New<Material>("Unlit/Transparent Colored", hidden));
    const auto right =
        AddQuad({50, 0, 50, 100}, Color::White(), New<Material>("Unlit/Transparent Colored", madeInGame));
    PixelAt();
    left->Owner()->SetActive(false);
    right->Owner()->SetActive(false);
    PixelAt();
    EXPECT_EQ(device.HeldSize(*hidden), Vector2Int(2, 2)) << "let go of without being asked";

    Graphics::ReleaseUndrawnPictures();
    EXPECT_THAT(PixelAt(25), IsRgb(0, 0, 255));
    EXPECT_EQ(device.HeldSize(*shown), Vector2Int(2, 2));
    EXPECT_EQ(device.HeldSize(*hidden), Vector2Int()) << "a picture that nothing draws is held";
    EXPECT_EQ(device.HeldSize(*madeInGame), Vector2Int(2, 2)) << "a picture made in the game cannot be read again";

    // Decoded again from its file when it is drawn once more.
    left->Owner()->SetActive(true);
    EXPECT_THAT(PixelAt(75), IsRgb(255, 0, 0));
    EXPECT_EQ(device.HeldSize(*hidden), Vector2Int(2, 2));
}

TEST_F(GraphicsTest, AShippedPictureThatNoFrameShowsForAWhileLeavesTheCard)
{
    const Ref<Texture> shipped = Texture::DecodeWhenUsed(ToPng(Image(2, 2, {255, 0, 0, 255})));
    const auto madeInGame = New<Texture>(Image(2, 2, {0, 255, 0, 255}));
    const auto left = AddQuad({0, 0, 50, 100}, Color::White(), New<Material>("Unlit/Transparent Colored", shipped));
    const auto right =
        AddQuad({50, 0, 50, 100}, Color::White(), New<Material>("Unlit/Transparent Colored", madeInGame));
    PixelAt();
    left->Owner()->SetActive(false);
    right->Owner()->SetActive(false);
    for (int frame = 0; frame < GraphicsDevice::UndrawnFramesKept; ++frame)
        PixelAt();
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(2, 2)) << "let go of too soon";

    PixelAt();
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int());
    EXPECT_EQ(device.HeldSize(*madeInGame), Vector2Int(2, 2)) << "a picture made in the game cannot be read again";
    left->Owner()->SetActive(true);
    EXPECT_THAT(PixelAt(25), IsRgb(255, 0, 0));
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(2, 2));
}

// A screen that showed a picture enlarged leaves it at full size only until the next screen comes.
TEST_F(GraphicsTest, APictureThatTheNextScreenShowsAtAThirdIsHeldAtHalfSizeAgain)
{
    Image stripes(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            stripes.At(x, y) = y % 2 == 0 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255};
    const Ref<Texture> shipped = Texture::DecodeWhenUsed(ToPng(stripes));
    const auto quad = AddQuad({0, 0, 64, 64}, Color::White(), New<Material>("Unlit/Transparent Colored", shipped));
    PixelAt();
    quad->SetMesh(MakeQuad({0, 0, 21, 21}, Color::White()));
    PixelAt();
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(64, 64)) << "halved without a new screen";

    Graphics::ReleaseUndrawnPictures();
    EXPECT_THAT(PixelAt(10, 10), IsRgb(128, 128, 128));
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(32, 32));

    // And at full size again, with its stripes, once a draw enlarges it.
    quad->SetMesh(MakeQuad({0, 0, 64, 64}, Color::White()));
    EXPECT_THAT(PixelAt(10, 10), IsRgb(255, 255, 255));
    EXPECT_THAT(PixelAt(10, 11), IsRgb(0, 0, 0));
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(64, 64));
}

// A popup that showed a picture enlarged leaves it held large only for as long as an undrawn picture stays.
TEST_F(GraphicsTest, APictureThatNoDrawHasNeededAtItsSizeForAWhileIsHeldAtTheSizeThatTheyNeededAgain)
{
    Image stripes(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            stripes.At(x, y) = y % 2 == 0 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255};
    const Ref<Texture> shipped = Texture::DecodeWhenUsed(ToPng(stripes));
    const auto quad = AddQuad({0, 0, 64, 64}, Color::White(), New<Material>("Unlit/Transparent Colored", shipped));
    const auto drawAt = [&](float side, int frames) { DrawSquare(*quad, side, frames); };
    drawAt(64, 1);
    drawAt(21, GraphicsDevice::UndrawnFramesKept);
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(64, 64)) << "shrunk too soon";
    drawAt(21, 1);
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(32, 32));
    EXPECT_THAT(PixelAt(10, 10), IsRgb(128, 128, 128));

    // Held at the largest size that the draws of the while needed, which a draw that needs it now and then keeps.
    drawAt(64, 1);
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(64, 64));
    for (int sway = 0; sway < 3; ++sway)
    {
        drawAt(21, GraphicsDevice::UndrawnFramesKept / 2);
        drawAt(40, GraphicsDevice::UndrawnFramesKept / 2);
        drawAt(61, 1);
    }
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(64, 64)) << "shrunk though a draw needed it";
    drawAt(21, GraphicsDevice::UndrawnFramesKept / 2);
    drawAt(40, GraphicsDevice::UndrawnFramesKept / 2 + 2);
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(40, 40));
}

// The map draws the interface's sheet at half size; a popup that showed it a little larger had it grow a quarter
// beyond that, which is within a tenth of the room that a draw needing more than half size would be given.
TEST_F(GraphicsTest, APictureThatAPopupShowedALittleOverHalfSizeIsHeldAtHalfSizeAgainOnceItHasGone)
{
    Screen::Resize(200, 200);
    camera->orthographicSize = 100;
    camera->Owner()->SetPosition({100, 100, 0});
    const Ref<Texture> shipped = Texture::DecodeWhenUsed(ToPng(Patterned(256, 256)));
    const auto quad = AddQuad({0, 0, 100, 100}, Color::White(), New<Material>("Unlit/Transparent Colored", shipped));
    const auto drawAt = [&](float side, int frames) { DrawSquare(*quad, side, frames); };
    drawAt(100, 1);
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(128, 128));
    drawAt(134, 1);
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(168, 168));

    drawAt(100, GraphicsDevice::UndrawnFramesKept);
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(168, 168)) << "shrunk too soon";
    drawAt(100, 1);
    EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(128, 128)) << "the popup's larger copy stayed behind";
}

/// A sprite of nine slices over a 64-texel picture whose borders are 16 texels: they are drawn `border` pixels wide
/// and the middle fills the rest of `rect`. The edges are marked as stretched along their length, and the middle with
/// `middleStretches`.
Ref<Mesh> MakeNineSlice(const Rect& rect, float border, std::uint8_t middleStretches)
{
    auto mesh = New<Mesh>();
    const std::array<Vector2, 4> cuts = {rect.Min(), rect.Min() + border, rect.Max() - border, rect.Max()};
    constexpr std::array<float, 4> uvCuts = {0, 0.25f, 0.75f, 1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
        {
            const int first = mesh->VertexCount();
            for (const auto [cornerX, cornerY] : {std::pair(x, y), {x + 1, y}, {x + 1, y + 1}, {x, y + 1}})
            {
                mesh->vertices.emplace_back(cuts[cornerX].x, cuts[cornerY].y, 0);
                mesh->uvs.emplace_back(uvCuts[cornerX], uvCuts[cornerY]);
            }
            const std::uint8_t stretches = x == 1 && y == 1 ? middleStretches
                                           : x == 1         ? StretchesU
                                           : y == 1         ? StretchesV
                                                            : StretchesNothing;
            mesh->stretches.insert(mesh->stretches.end(), 4, stretches);
            mesh->Triangles().insert(mesh->Triangles().end(),
                                     {first, first + 1, first + 2, first, first + 3, first + 2});
        }
    mesh->colors.assign(mesh->vertices.size(), Color::White());
    return mesh;
}

TEST_F(GraphicsTest, AStretchedMiddleDoesNotMakeItsPictureBeHeldAtFullSizeButOtherEnlargementsDo)
{
    // Red borders around a green middle.
    Image art(64, 64, {255, 0, 0, 255});
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x)
            art.At(x, y) = {0, 255, 0, 255};

    const struct
    {
        const char* drawn;
        Ref<Mesh> mesh;
        int heldSide;
    } cases[] = {
        {"a middle stretched both ways", MakeNineSlice(whole, 8, StretchesU | StretchesV), 32},
        {"a middle stretched one way and enlarged both", MakeNineSlice(whole, 8, StretchesU), 64},
        {"a middle not marked as stretched", MakeNineSlice(whole, 8, StretchesNothing), 64},
        {"borders shown larger than at half size", MakeNineSlice(whole, 10, StretchesU | StretchesV), 41},
        {"at a little under half size", MakeQuad({0, 0, 33, 33}, Color::White()), 32},
        {"at a little more than half size", MakeQuad({0, 0, 35, 35}, Color::White()), 35},
    };
    for (const auto& [drawn, mesh, heldSide] : cases)
    {
        const Ref<Texture> shipped = Texture::DecodeWhenUsed(ToPng(art));
        ASSERT_TRUE(shipped);
        const auto quad = AddQuad(whole, Color::White(), New<Material>("Unlit/Transparent Colored", shipped));
        quad->SetMesh(mesh);
        EXPECT_THAT(PixelAt(2, 2), IsRgb(255, 0, 0)) << drawn;
        if (mesh->VertexCount() > 4)
            EXPECT_THAT(PixelAt(50, 50), IsRgb(0, 255, 0)) << drawn;
        EXPECT_EQ(device.HeldSize(*shipped), Vector2Int(heldSide)) << drawn;
        quad->Owner()->DestroyNow();
    }
}

// A scene that draws into many targets at once, as a level does, outruns a driver that rasterizes on the processor;
// the pictures that it showed must leave memory with the scene all the same.
TEST_F(GraphicsTest, PicturesThatManyTargetsShowedLeaveMemoryWithThem)
{
    AddQuad(whole, Color::White(), New<Material>("Unlit/Transparent Colored", New<Texture>(Image(4, 4))));
    PixelAt();
    const std::size_t before = HeapBytes();
    {
        constexpr int Targets = 8;
        constexpr int Side = 1024;
        std::vector<Weak<SceneObject>> made;
        for (int target = 0; target < Targets; ++target)
        {
            const auto painter = AddCamera(10.f + static_cast<float>(target), MaskOfLayer(10 + target));
            painter->targetTexture = New<RenderTexture>(Side / 2, Side / 2);
            const auto picture = New<Texture>(Image(Side, Side, {255, 0, 0, 255}));
            const auto quad = AddQuad(whole, Color::White(), New<Material>("Unlit/Transparent Colored", picture));
            quad->Owner()->SetLayer(10 + target);
            made.push_back(painter->Owner());
            made.push_back(quad->Owner());
        }
        for (int frame = 0; frame < 3; ++frame)
            PixelAt();
        for (const Weak<SceneObject>& object : made)
            object->DestroyNow();
    }
    for (int frame = 0; frame < 3; ++frame)
        PixelAt();
    // Each picture took 4 MB in the game and more on the card.
    EXPECT_LT(HeapBytes(), before + (std::size_t(2) << 20));
}

// Smaller levels made after its upload are read back through a framebuffer, which must not keep the old texture when
// the picture is held at another size.
TEST_F(GraphicsTest, APictureHeldAtAnotherSizeLeavesNoCopyAtItsOldSizeOnTheCard)
{
    constexpr int Side = 1024;
    const Ref<Texture> shipped = Texture::DecodeWhenUsed(ToPng(Patterned(Side, Side)));
    const auto quad = AddQuad(whole, Color::White(), New<Material>("Unlit/Transparent Colored", shipped));
    quad->SetMesh(MakeQuad(whole, Color::White(), whole.width / Side));
    PixelAt();
    ASSERT_EQ(device.HeldSize(*shipped), Vector2Int(Side, Side));
    const std::size_t before = HeapBytes();

    // Shown whole, its smaller levels are made; the next screen holds it at half size: 1.3 MB in place of 4 MB.
    quad->SetMesh(MakeQuad(whole, Color::White()));
    PixelAt();
    Graphics::ReleaseUndrawnPictures();
    PixelAt();
    ASSERT_EQ(device.HeldSize(*shipped), Vector2Int(Side / 2, Side / 2));
    // The driver lets go of what a frame drew once it draws the next.
    PixelAt();
    EXPECT_LT(HeapBytes(), before) << "the card holds the picture at full size besides";
}

// Whether a picture's first frame shows it shrunken depends on when the window opens, so smaller levels come either
// with the first upload or later; later must cost no more than their own memory.
TEST_F(GraphicsTest, SmallerLevelsAddedAfterTheFirstUploadLeaveNoCopyWithoutThemOnTheCard)
{
    constexpr int Side = 1024;
    const auto picture = New<Texture>(Patterned(Side, Side));
    const auto quad = AddQuad(whole, Color::White(), New<Material>("Unlit/Transparent Colored", picture));
    quad->SetMesh(MakeQuad(whole, Color::White(), whole.width / Side));
    PixelAt();
    PixelAt();
    const std::size_t before = HeapBytes();

    // Shown at a tenth, it gets its smaller levels at the size that it is held: 1.3 MB more.
    quad->SetMesh(MakeQuad(whole, Color::White()));
    for (int frame = 0; frame < 3; ++frame)
        PixelAt();
    ASSERT_EQ(device.HeldSize(*picture), Vector2Int(Side, Side));
    EXPECT_LT(HeapBytes(), before + (std::size_t(2) << 20)) << "the card keeps the 4 MB level without them besides";
}

} // namespace

} // namespace fizzmere

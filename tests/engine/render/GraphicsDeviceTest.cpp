// The device's frames: the programs that they build, the draws made ready ahead, and what they leave undrawn.
#include "engine/render/GraphicsDevice.h"

#include "core/crypto/Hash.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "tests/engine/render/GraphicsTest.h"
#include "tests/support/Allocations.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Pixels.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

namespace fizzmere {
namespace {

/// The memory of this process that no file holds.
std::size_t AnonymousBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("RssAnon:"))
            return std::stoul(line.substr(line.find_first_not_of(" \t", 8))) * 1024;
    return 0;
}

// The thread that starts the device has the driver make ready the draws of the frames before the first drawn one; that
// frame must look as it would have without.
TEST_F(GraphicsTest, DrawsMadeReadyAheadLeaveNoTraceOnTheFrameThatFollows)
{
    camera->backgroundColor = Color::Gray();
    // A target painted half transparent, whose alpha shows where the screen draws it, and pieces of every blend, of
    // textures that wrap or not and are drawn shrunken or not, over the corner where the device draws its specks.
    const auto painter = AddCamera(-1, MaskOfLayer(1));
    painter->targetTexture = New<RenderTexture>(16, 16);
    painter->backgroundColor = {0, 0, 0, 0};
    AddQuad(whole, {1, 0, 0, 0.5f})->Owner()->SetLayer(1);
    AddQuad({0, 0, 50, 50}, Color::White(), New<Material>("Unlit/Transparent Colored", painter->targetTexture));
    const char* shaders[] = {"Unlit/Additive", "Unlit/Screen", "Unlit/Multiply", "Unlit/Greyscale", "Unlit/Texture"};
    for (int index = 0; index < std::ssize(shaders); ++index)
    {
        const auto picture = New<Texture>(Patterned(16 << index, 16));
        picture->SetWrapMode(index % 2 == 0 ? TextureWrapMode::Repeat : TextureWrapMode::Clamp);
        AddQuad({index * 3.f, 0, 3, 3}, {0.5f, 0.75f, 1, 0.75f}, New<Material>(shaders[index], picture));
    }

    Step();
    const std::vector<DrawKind> kinds = GraphicsDevice::KindsOf(Graphics::Frame());
    EXPECT_GE(kinds.size(), std::size(shaders) + 2) << "the target's draw, the screen's and one for each shader";
    // One asked to stop before it began, as when the main thread takes the driver over, leaves the rest as it was.
    std::stop_source handOver;
    handOver.request_stop();
    device.PrepareDraws(std::span(kinds).first(2), handOver.get_token());
    device.PrepareDraws(std::span(kinds).subspan(1));
    device.DrawTargets(Graphics::Frame());
    const Image first = device.Capture(Graphics::Frame());

    EXPECT_THAT(PixelAt(25, 25), IsRgb(191, 64, 64));
    EXPECT_TRUE(std::ranges::equal(first.Pixels(), device.Capture(Graphics::Frame()).Pixels()));
}

// The compiler's library of built-in functions takes several megabytes, which the heap would keep for whatever it
// hands out next: a level that builds a program in its busiest moments would hold them until it ends.
TEST_F(GraphicsTest, AFrameThatBuildsAProgramGivesBackTheMemoryOfItsCompiler)
{
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers keep the heap";
#endif
    AddQuad(whole, Color::White());
    PixelAt();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::size_t before = AnonymousBytes();

    AddQuad({0, 0, 50, 50}, Color::White(), New<Material>("Unlit/Greyscale", New<Texture>(Patterned(4, 4))));
    PixelAt();
    // A picture worker gives the pages back.
    constexpr std::size_t MostKept = 1 << 20;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (AnonymousBytes() > before + MostKept && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LE(AnonymousBytes(), before + MostKept) << (AnonymousBytes() - before) / 1024 << " KB kept";
}

TEST_F(GraphicsTest, AFrameBuildsTheProgramsThatItsDrawsPickBeforeItSendsItsPictures)
{
    camera->backgroundColor = Color::Black();
    const Ref<Texture> red = New<Texture>(Image(8, 8, Pixel::From(Color::Red())));
    const Ref<Texture> green = New<Texture>(Image(2, 3, Pixel::From(Color::Green())));
    const Ref<Texture> blue = New<Texture>(Image(4, 4, Pixel::From(Color::Blue())));
    const auto add = [&](const Rect& rect, const Ref<Texture>& texture) {
        return AddQuad(rect, Color::White(), New<Material>("Unlit/Transparent Colored", texture));
    };
    // A call of two textures, and in a later frame one of three, whose sampler states no program built so far has.
    add({0, 0, 10, 10}, red);
    add({20, 0, 10, 10}, green);
    EXPECT_THAT(PixelAt(5, 5), IsRgb(255, 0, 0));
    EXPECT_THAT(PixelAt(25, 5), IsRgb(0, 255, 0));
    ASSERT_EQ(Graphics::Frame().Calls().back().textureCount, 2);
    EXPECT_EQ(device.ProgramsBuiltWhileDrawing(), 0);

    add({40, 0, 10, 10}, blue);
    EXPECT_THAT(PixelAt(45, 5), IsRgb(0, 0, 255));
    EXPECT_THAT(PixelAt(25, 5), IsRgb(0, 255, 0));
    ASSERT_EQ(Graphics::Frame().Calls().back().textureCount, 3);
    EXPECT_EQ(device.ProgramsBuiltWhileDrawing(), 0);
}

TEST_F(GraphicsTest, AFrameThatPaintsTheScreenAsTheOneDrawnBeforeIsNotDrawnAgain)
{
    const auto picture = New<Texture>(Image(2, 2, {0, 0, 255, 255}));
    const auto quad = AddQuad(whole, Color::White(), New<Material>("Unlit/Transparent Colored", picture));
    const auto drawn = [&] {
        Step();
        const bool isAlready = device.IsDrawnAlready(Graphics::Frame());
        device.Draw(Graphics::Frame());
        return isAlready;
    };
    EXPECT_FALSE(drawn()) << "the first frame";
    EXPECT_TRUE(drawn());

    // Behind a camera that paints the whole screen, a change is not seen.
    const auto front = AddCamera(1, MaskOfLayer(31));
    EXPECT_FALSE(drawn());
    quad->Owner()->SetPosition({10, 0, 0});
    EXPECT_TRUE(drawn());
    front->Owner()->SetActive(false);
    EXPECT_FALSE(drawn());

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a moved piece", [&] { quad->Owner()->SetPosition({20, 0, 0}); }},
        {"a changed picture", [&] { picture->SetPixel(0, 0, Color::Red()); }},
        {"a camera that draws into a texture",
         [&] { AddCamera(2, MaskOfLayer(30))->targetTexture = New<RenderTexture>(4, 4); }},
    };
    for (const auto& [name, change] : changes)
    {
        EXPECT_TRUE(drawn()) << name;
        change();
        EXPECT_FALSE(drawn()) << name;
    }
    device.ForgetDrawn();
    EXPECT_FALSE(drawn()) << "after the window was laid over";
}

TEST_F(GraphicsTest, WhatTheScreenShowedIsComparedInPlaceAndLetGoOfWhenANewScreenComes)
{
    std::vector<Weak<MeshRenderer>> quads;
    for (int index = 0; index < 2000; ++index)
        quads.push_back(
            AddQuad({static_cast<float>(index % 100), static_cast<float>(index / 100), 1, 1}, Color::White()));
    Step();
    device.Draw(Graphics::Frame());
    const std::optional<int> comparing =
        CountAllocations([&] { EXPECT_TRUE(device.IsDrawnAlready(Graphics::Frame())); });
    EXPECT_EQ(comparing.value_or(0), 0);

    // A quieter frame of the same screen keeps the memory; one of a new screen, behind a fill, lets it go.
    for (const Weak<MeshRenderer>& quad : quads)
        quad->Owner()->DestroyNow();
    AddQuad(whole, Color::White());
    Step();
    device.Draw(Graphics::Frame());
    const std::size_t sameScreen = HeapBytes();
    Graphics::ReleaseUndrawnPictures();
    Step();
    device.Draw(Graphics::Frame());
    const std::size_t described = 2000 * 6 * sizeof(DrawList::Vertex);
    EXPECT_GT(sameScreen, HeapBytes() + described / 2);
    EXPECT_TRUE(device.IsDrawnAlready(Graphics::Frame()));
}

// Under an opaque backdrop that covers the whole screen nothing shows, so the device draws none of it; where the
// backdrop leaves a gap or may be transparent, what lies under it shows as before.
TEST_F(GraphicsTest, WhatAnOpaqueBackdropCoversIsLeftUndrawnAndWhereItMayShowThroughItIsDrawn)
{
    camera->backgroundColor = Color::Red();
    // Under everything, a darkening in a blend that nothing else in the frame draws in.
    const auto darkening = AddQuad(whole, {0, 0, 0, 0.75f}, New<Material>("Unlit/Multiply"));
    darkening->OwnMaterial()->SetRenderQueue(RenderQueue::Background);
    const auto picture = [](const Color& color) { return New<Texture>(Image(1, 1, Pixel::From(color))); };
    const auto textured = [&](const Rect& rect, const char* shader, const Color& color) {
        return AddQuad(rect, Color::White(), New<Material>(shader, picture(color)));
    };
    const struct
    {
        const char* what;
        std::function<std::vector<Weak<MeshRenderer>>()> add;
        bool hides;
    } cases[] = {
        {"two halves of one call that meet",
         [&] {
             return std::vector{textured({-10, -10, 60, 120}, "Unlit/Texture", Color::Green()),
                                textured({50, -10, 60, 120}, "Unlit/Texture", Color::Blue())};
         },
         true},
        {"a fill in plain colour", [&] { return std::vector{AddQuad(whole, {0, 0, 1, 1})}; }, true},
        {"two halves with a column of pixels between them",
         [&] {
             return std::vector{textured({0, 0, 50, 100}, "Unlit/Texture", Color::Green()),
                                textured({51, 0, 49, 100}, "Unlit/Texture", Color::Blue())};
         },
         false},
        {"a fill that is not opaque", [&] { return std::vector{AddQuad(whole, {0, 0, 1, 0.99f})}; }, false},
        {"a picture whose alpha counts",
         [&] { return std::vector{textured(whole, "Unlit/Transparent Colored", Color::Green())}; }, false},
    };
    const auto isDarkeningDrawn = [] {
        return std::ranges::any_of(GraphicsDevice::KindsOf(Graphics::Frame()),
                                   [](const DrawKind& kind) { return kind.blend == BlendMode::Multiply; });
    };
    for (const auto& [what, add, hides] : cases)
    {
        const std::vector<Weak<MeshRenderer>> backdrop = add();
        const Image shown = device.Capture((Step(), Graphics::Frame()));
        EXPECT_EQ(isDarkeningDrawn(), !hides) << what;
        // The same frame with the darkening away, and the red under it darkened as the darkening does: where the
        // darkening was left out though it shows, the red would show brighter.
        darkening->Owner()->SetActive(false);
        camera->backgroundColor = {64 / 255.f, 0, 0};
        const Image expected = device.Capture((Step(), Graphics::Frame()));
        EXPECT_TRUE(std::ranges::equal(shown.Pixels(), expected.Pixels())) << what;
        darkening->Owner()->SetActive(true);
        camera->backgroundColor = Color::Red();
        for (const Weak<MeshRenderer>& quad : backdrop)
            quad->Owner()->DestroyNow();
    }

    // A shipped picture under the backdrop stays off the card, and the frame after is seen as drawn already, until the
    // backdrop goes.
    const Ref<Texture> under = Texture::DecodeWhenUsed(ToPng(Image(2, 2, {0, 255, 0, 255})));
    AddQuad({10, 10, 20, 20}, Color::White(), New<Material>("Unlit/Transparent Colored", under))
        ->OwnMaterial()
        ->SetRenderQueue(RenderQueue::Background);
    const auto backdrop = AddQuad(whole, {0, 0, 1, 1});
    for (const bool isAlready : {false, true})
    {
        Step();
        EXPECT_EQ(device.IsDrawnAlready(Graphics::Frame()), isAlready);
        device.Draw(Graphics::Frame());
    }
    EXPECT_EQ(device.HeldSize(*under), Vector2Int());
    backdrop->Owner()->SetActive(false);
    darkening->Owner()->SetActive(false);
    EXPECT_THAT(PixelAt(20, 20), IsRgb(0, 255, 0));
}

// A call of a few textures is drawn by the program of more that the driver has built for the same sampler states among
// others, with stand-ins on the units that none of its textures take: the driver compiles nothing new, and each piece
// shows its own texture as before.
TEST_F(GraphicsTest, ACallOfAFewTexturesIsDrawnByAKindOfMoreThatTheDriverHasBuiltAndShowsTheSame)
{
    camera->backgroundColor = Color::Black();
    // Textures of four sampler states: repeating or not, of sides that are powers of two or not.
    const auto picture = [](int width, int height, const Color& color, TextureWrapMode wrap) {
        auto texture = New<Texture>(Image(width, height, Pixel::From(color)));
        texture->SetWrapMode(wrap);
        return texture;
    };
    using enum TextureWrapMode;
    const Ref<Texture> textures[] = {picture(4, 4, Color::Red(), Repeat), picture(3, 1, Color::Green(), Clamp),
                                     picture(6, 6, Color::Blue(), Repeat), picture(5, 5, {1, 1, 0}, Clamp)};
    const std::filesystem::path programs = Folders::Cache() / "programs";
    const auto kept = [&] { return std::filesystem::exists(programs) ? Files::List(programs).size() : 0; };
    const auto expectShown = [&](int texture, int x, int y) {
        const Pixel expected = textures[texture]->GetImage().At(0, 0);
        EXPECT_THAT(PixelAt(x, y), IsRgb(expected.r, expected.g, expected.b)) << texture << " at " << x << ", " << y;
    };
    std::vector<Weak<MeshRenderer>> row;
    for (int i = 0; i < std::ssize(textures); ++i)
        row.push_back(
            AddQuad({i * 15.f, 0, 10, 10}, Color::White(), New<Material>("Unlit/Transparent Colored", textures[i])));
    // An additive square, over which pieces are kept from the row's call.
    AddQuad({0, 50, 50, 50}, {0.25f, 0.25f, 0.25f, 1}, New<Material>("Unlit/Additive"));
    for (int i = 0; i < std::ssize(textures); ++i)
        expectShown(i, i * 15 + 5, 5);
    const std::size_t keptWithTheRow = kept();

    // Two of the textures again, over the square.
    for (int i = 1; i < 3; ++i)
        AddQuad({i * 15.f, 60, 10, 10}, Color::White(), New<Material>("Unlit/Transparent Colored", textures[i]));
    Step();
    ASSERT_EQ(Graphics::Frame().Calls().size(), 3u);
    ASSERT_EQ(Graphics::Frame().Calls()[2].textureCount, 2);
    const std::vector<DrawKind> kinds = GraphicsDevice::KindsOf(Graphics::Frame());
    EXPECT_TRUE(std::ranges::none_of(kinds, [](const DrawKind& kind) { return kind.textureCount == 2; }))
        << "the call of two is drawn as the row's kind";
    for (int i = 1; i < 3; ++i)
        expectShown(i, i * 15 + 5, 65);

    // The row alone with two of its four, in a later frame.
    row[0]->Owner()->SetActive(false);
    row[3]->Owner()->SetActive(false);
    expectShown(1, 20, 5);
    expectShown(2, 35, 5);
    EXPECT_THAT(PixelAt(5, 5), IsRgb(0, 0, 0));
    EXPECT_EQ(Graphics::Frame().Calls()[0].textureCount, 2);
    if (keptWithTheRow == 0)
        GTEST_SKIP() << "the driver gives back no programs";
    EXPECT_EQ(kept(), keptWithTheRow) << "a program of two textures was built";
}

TEST_F(GraphicsTest, BuildingShadersLeavesNoCompilerInMemory)
{
    // Three programs in one frame.
    for (const char* shader : {"Unlit/Transparent Colored", "Unlit/Texture", "Unlit/Greyscale"})
        AddQuad(whole, Color::White(), New<Material>(shader, New<Texture>(Image(4, 4))));
    const std::size_t before = HeapBytes();
    PixelAt();
    // The three programs and their first compiled variants take about 5.2 MB, and the heap's own headers of the many
    // small blocks that hold them a few percent more where it is the system's; the shading language's library of
    // functions, which compiling loads, would take more than 6 MB again if it were kept.
    EXPECT_LT(HeapBytes() - before, 8u << 20);
}

TEST_F(GraphicsTest, ProgramsThatTheDriverGaveBackDrawAsTheirSourcesDoAndADamagedOrRefusedOneIsBuiltAgain)
{
    // Programs of no texture, of one and of several, in two shadings.
    AddQuad({0, 0, 100, 30}, {0.2f, 0.6f, 0.4f, 0.7f});
    AddQuad({0, 30, 100, 30}, Color::White(), New<Material>("Unlit/Texture", New<Texture>(Patterned(16, 16))));
    for (int i = 0; i < 3; ++i)
        AddQuad({i * 30.f, 60, 25, 40}, {1, 1, 1, 0.8f},
                New<Material>("Unlit/Transparent Colored", New<Texture>(Patterned(5 + i, 7))));
    Step();
    const Image compiled = device.Capture(Graphics::Frame());
    const std::filesystem::path folder = Folders::Cache() / "programs";
    const std::vector<Files::Path> kept = Files::List(folder);
    if (kept.empty())
        GTEST_SKIP() << "the driver gives back no programs";
    ASSERT_GE(kept.size(), 3u);

    std::vector<std::string> intact;
    std::vector<std::filesystem::file_time_type> written;
    for (const Files::Path& file : kept)
    {
        intact.push_back(Files::ReadBytes(file));
        written.push_back(std::filesystem::last_write_time(file));
    }
    // Damaged on the disk, which its digest tells; and damaged in the driver's bytes under a digest made anew, which
    // only the driver can tell.
    constexpr std::size_t DigestSize = 32;
    std::string damaged = intact[0];
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5a);
    Files::Write(kept[0], damaged);
    std::string refused = intact[1].substr(0, intact[1].size() - DigestSize);
    refused[refused.size() - 8] = static_cast<char>(refused[refused.size() - 8] ^ 0x5a);
    Files::Write(kept[1], refused + Sha256(refused));

    // What the driver gave back goes to a context of its own, as at the next start.
    GraphicsDevice later;
    const Image drawn = later.Capture(Graphics::Frame());
    EXPECT_TRUE(std::ranges::equal(drawn.Pixels(), compiled.Pixels()));
    EXPECT_EQ(Files::List(folder), kept);
    EXPECT_EQ(Files::ReadBytes(kept[0]), intact[0]) << "built again from its sources and kept again";
    EXPECT_EQ(Files::ReadBytes(kept[1]), intact[1]) << "built again from its sources and kept again";
    for (std::size_t index = 2; index < kept.size(); ++index)
        EXPECT_EQ(std::filesystem::last_write_time(kept[index]), written[index]) << "linked from " << kept[index];
}

} // namespace

} // namespace fizzmere

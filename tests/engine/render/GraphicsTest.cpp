#include "engine/render/Graphics.h"

#include "core/Error.h"
#include "core/crypto/Hash.h"
#include "engine/EngineLog.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetFormat.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "tests/support/Allocations.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Pixels.h"
#include "tests/support/Process.h"

#include <glm/gtc/matrix_transform.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

namespace fizzmere {
namespace {

/// The page faults of this thread so far.
long ThreadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

/// The memory of this process that no file holds.
std::size_t AnonymousBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("RssAnon:"))
            return std::stoul(line.substr(line.find_first_not_of(" \t", 8))) * 1024;
    return 0;
}

/// One world unit is one pixel, and the origin is the screen's bottom left.
class GraphicsTest : public EngineTest
{
protected:
    GraphicsTest() { Screen::Resize(100, 100); }

    static Weak<Camera> AddCamera(float depth, LayerMask layers)
    {
        const auto camera = SceneObject::Create()->AddComponent<Camera>();
        camera->Owner()->SetPosition({50, 50, 0});
        camera->orthographicSize = 50;
        camera->nearClipPlane = -300;
        camera->farClipPlane = 300;
        camera->depth = depth;
        camera->cullingMask = layers;
        return camera;
    }

    static Ref<Mesh> MakeQuad(const Rect& rect, const Color& color, float uvSpan = 1)
    {
        auto mesh = New<Mesh>();
        mesh->uvs = {{0, 0}, {uvSpan, 0}, {uvSpan, uvSpan}, {0, uvSpan}};
        for (const Vector2& corner : mesh->uvs)
            mesh->vertices.emplace_back(rect.Min() + rect.Size() * corner / uvSpan, 0);
        mesh->colors.assign(4, color);
        mesh->Triangles() = {0, 1, 2, 0, 3, 2};
        return mesh;
    }

    static Weak<MeshRenderer> AddQuad(const Rect& rect, const Color& color, Ref<Material> material = New<Material>())
    {
        const auto renderer = SceneObject::Create()->AddComponent<MeshRenderer>();
        renderer->SetMesh(MakeQuad(rect, color));
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    Pixel PixelAt(int x = 50, int y = 50)
    {
        Step();
        device.DrawTargets(Graphics::Frame());
        return device.Capture(Graphics::Frame()).At(x, y);
    }

    /// The quad as a square of that side at the origin, drawn for that many frames.
    void DrawSquare(MeshRenderer& quad, float side, int frames)
    {
        quad.SetMesh(MakeQuad({0, 0, side, side}, Color::White()));
        for (int frame = 0; frame < frames; ++frame)
            PixelAt();
    }

    /// Every pixel unlike its neighbours, in colour and in alpha.
    static Image Patterned(int width, int height)
    {
        Image image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.At(x, y) = {static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(x * 5 + y * 71),
                                  static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(x + y * 3)};
        return image;
    }

    static constexpr Rect whole{0, 0, 100, 100};
    GraphicsDevice device;
    /// Draws a mesh of 11 vertices, of which that many have a uv and a colour, and compares each drawn vertex with the
    /// matrices' own product.
    void ExpectEveryVertexWhereTheMatricesPutIt(std::size_t uvCount, const char* shader);

    Weak<Camera> camera = AddCamera(0, MaskOfLayer(0));
};

TEST(DrawListTest, ReservingWritesTheRoomSoThatNoFrameGrowingIntoItWaitsForAFreshPage)
{
    constexpr std::size_t Vertices = 1 << 15;
    const long page = sysconf(_SC_PAGESIZE);
    DrawList list;
    const long before = ThreadFaults();
    list.Reserve(Vertices, Vertices * 3 / 2);
    const auto roomPages = static_cast<long>(Vertices * (sizeof(DrawList::Vertex) + 3 * sizeof(std::uint32_t))) / page;
    EXPECT_GE(ThreadFaults() - before, roomPages * 9 / 10);
}

TEST_F(GraphicsTest, PaintsByQueueThenSortingOrderThenDepthThenHierarchy)
{
    const auto red = AddQuad(whole, Color::Red());
    const auto green = AddQuad(whole, Color::Green());
    red->Owner()->SetPosition({0, 0, 250});
    green->Owner()->SetPosition({0, 0, 250});
    EXPECT_THAT(PixelAt(), IsRgb(0, 255, 0));

    red->Owner()->SetPosition({0, 0, 249.9999f});
    EXPECT_THAT(PixelAt(), IsRgb(255, 0, 0));

    green->SetSortingOrder(1);
    EXPECT_THAT(PixelAt(), IsRgb(0, 255, 0));
    red->SetSortingOrder(-1);
    green->SetSortingOrder(0);
    EXPECT_THAT(PixelAt(), IsRgb(0, 255, 0)) << "an order below zero paints first";

    green->OwnMaterial()->SetRenderQueue(RenderQueue::Background);
    EXPECT_THAT(PixelAt(), IsRgb(255, 0, 0));

    red->Owner()->SetPosition({0, 0, 301});
    EXPECT_THAT(PixelAt(), IsRgb(0, 255, 0)) << "beyond the far plane";
}

// The frame's walk passes over objects that hold no renderer, which it must go on telling apart as components come
// and go and objects are copied.
TEST_F(GraphicsTest, AnObjectIsDrawnWhileItHoldsARendererHoweverItsComponentsComeAndGo)
{
    class Marker : public Component
    {};
    const auto object = SceneObject::Create();
    const auto drawnVertices = [] {
        Step();
        return Graphics::Frame().Vertices().size();
    };
    const auto addQuad = [&] {
        const auto renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(MakeQuad({0, 0, 10, 10}, Color::Red()));
        renderer->SetSharedMaterial(New<Material>());
        return renderer;
    };

    const auto marker = object->AddComponent<Marker>();
    EXPECT_EQ(drawnVertices(), 0u);
    const auto first = addQuad();
    const auto second = addQuad();
    EXPECT_EQ(drawnVertices(), 8u);
    marker->DestroyNow();
    EXPECT_EQ(drawnVertices(), 8u) << "another component gone";
    first->DestroyNow();
    EXPECT_EQ(drawnVertices(), 4u);
    second->Destroy();
    EXPECT_EQ(drawnVertices(), 4u) << "until the end of the frame";
    EXPECT_EQ(drawnVertices(), 0u);
    addQuad();
    EXPECT_EQ(drawnVertices(), 4u);
    object->Copy();
    EXPECT_EQ(drawnVertices(), 8u) << "with its copy";
}

TEST_F(GraphicsTest, PaintsFromFarToNearOnBothSidesOfZeroAndTakesTheTwoZerosForOne)
{
    const auto red = AddQuad(whole, Color::Red());
    const auto green = AddQuad(whole, Color::Green());
    const struct
    {
        float redZ, greenZ;
        bool isRedOnTop;
    } cases[] = {{-10, 10, true},  {10, -10, false}, {-10, -20, false},   {-20, -10, true},
                 {-0.f, 0, false}, {0, -0.f, false}, {-0.f, -0.f, false}, {250, -250, false}};
    for (const auto& [redZ, greenZ, isRedOnTop] : cases)
    {
        red->Owner()->SetPosition({0, 0, redZ});
        green->Owner()->SetPosition({0, 0, greenZ});
        EXPECT_THAT(PixelAt(), isRedOnTop ? IsRgb(255, 0, 0) : IsRgb(0, 255, 0)) << redZ << " against " << greenZ;
    }
}

// However many sorting orders a frame holds, it paints its items in the order that comparing them field by field
// gives: by sorting order, then z from far to near, then place in the hierarchy. A few orders fit a shorter key than
// many, which must not change the order.
TEST_F(GraphicsTest, PaintsInTheSameOrderWhetherItHoldsFewSortingOrdersOrMany)
{
    constexpr int Quads = 300;
    for (const int orderCount : {3, Quads})
    {
        SCOPED_TRACE(testing::Message() << orderCount << " sorting orders");
        struct Expected
        {
            int order = 0;
            float z = 0;
            int place = 0;
            Pixel color;
        };
        std::vector<Expected> expected;
        std::vector<Weak<MeshRenderer>> quads;
        for (int place = 0; place < Quads; ++place)
        {
            const Color color(static_cast<float>(place % 256) / 255, static_cast<float>(place / 256) / 255, 0, 1);
            const Weak<MeshRenderer> quad = AddQuad(whole, color);
            const int order = place * 7919 % orderCount - orderCount / 2;
            const auto z = static_cast<float>(place * 31 % 5) - 2;
            quad->SetSortingOrder(order);
            quad->Owner()->SetPosition({0, 0, z});
            quads.push_back(quad);
            expected.push_back({order, z, place, Pixel::From(color)});
        }
        std::ranges::sort(expected, [](const Expected& one, const Expected& other) {
            return std::tuple(one.order, -one.z, one.place) < std::tuple(other.order, -other.z, other.place);
        });

        Step();
        const std::span<const DrawList::Vertex> vertices = Graphics::Frame().Vertices();
        ASSERT_EQ(vertices.size(), 4u * Quads);
        for (std::size_t at = 0; at < expected.size(); ++at)
            EXPECT_EQ(vertices[4 * at].color, expected[at].color) << "painted " << at << "th";
        for (const Weak<MeshRenderer>& quad : quads)
            quad->Owner()->DestroyNow();
    }
}

// Each frame's sort starts from the order in which the frame before drew, which it must mend whatever changed since:
// a few depths or very many, renderers come and gone, a new sorting order that moves every other one's rank.
TEST_F(GraphicsTest, PaintsInOrderFrameAfterFrameHoweverTheOrderBeforeChanged)
{
    struct Quad
    {
        Weak<MeshRenderer> renderer;
        int order = 0;
        float z = 0;
        Pixel color;
    };
    std::vector<Quad> quads;
    int made = 0;
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i, ++made)
        {
            const Color color(static_cast<float>(made % 256) / 255, static_cast<float>(made / 256) / 255, 0, 1);
            Quad quad{AddQuad(whole, color), made * 7 % 3 - 1, static_cast<float>(made * 31 % 11) - 5,
                      Pixel::From(color)};
            quad.renderer->SetSortingOrder(quad.order);
            quad.renderer->Owner()->SetPosition({0, 0, quad.z});
            quads.push_back(quad);
        }
    };
    const auto expectPaintedInOrder = [&](std::string_view after) {
        SCOPED_TRACE(after);
        // The quads are roots of the scene in the order in which they were made, which is their hierarchy's.
        std::vector<std::pair<std::tuple<int, float, int>, Pixel>> expected;
        for (int place = 0; place < std::ssize(quads); ++place)
            expected.push_back({{quads[place].order, -quads[place].z, place}, quads[place].color});
        std::ranges::sort(expected, {}, [](const auto& each) { return each.first; });
        Step();
        const std::span<const DrawList::Vertex> vertices = Graphics::Frame().Vertices();
        ASSERT_EQ(vertices.size(), 4 * expected.size());
        for (std::size_t at = 0; at < expected.size(); ++at)
            ASSERT_EQ(vertices[4 * at].color, expected[at].second) << "painted " << at << "th";
    };
    const auto moveTo = [](Quad& quad, float z) {
        quad.z = z;
        quad.renderer->Owner()->SetPosition({0, 0, z});
    };

    add(200);
    expectPaintedInOrder("the first frame");
    expectPaintedInOrder("a frame in which nothing changed");
    for (int at = 0; at < 200; at += 37)
        moveTo(quads[at], quads[at].z + 3.5f);
    expectPaintedInOrder("a few quads moved");
    for (Quad& quad : quads)
        moveTo(quad, -quad.z);
    expectPaintedInOrder("every quad moved to the other side");
    for (int at = 0; at < 15; ++at)
    {
        quads[at * 11].renderer->Owner()->DestroyNow();
        quads.erase(quads.begin() + at * 11);
    }
    add(40);
    expectPaintedInOrder("quads destroyed and new ones made");
    quads[100].order = 5;
    quads[100].renderer->SetSortingOrder(5);
    quads[3].order = -7;
    quads[3].renderer->SetSortingOrder(-7);
    expectPaintedInOrder("new sorting orders");
    const Quad moved = quads[10];
    quads.erase(quads.begin() + 10);
    moved.renderer->Owner()->SetSiblingIndex(std::numeric_limits<int>::max());
    quads.push_back(moved);
    expectPaintedInOrder("a quad moved to the end of the hierarchy");
}

TEST_F(GraphicsTest, ShadersBlend)
{
    const struct
    {
        const char* shader;
        Color texel;
        Color color;
        Pixel expected;
    } cases[] = {
        {"Unlit/Transparent Colored", Color::White(), {1, 0, 0, 0.5f}, {191, 64, 64}},
        {"Unlit/Transparent Colored", {0, 0, 1, 0.5f}, Color::White(), {64, 64, 191}},
        {"Unlit/Texture", Color::Blue(), {0, 0, 0, 0}, {0, 0, 255}},
        {"Unlit/Additive", Color::White(), {0.5f, 0, 0, 0.5f}, {191, 128, 128}},
        {"Unlit/Screen", Color::White(), {0.5f, 0, 1}, {191, 128, 255}},
        {"MaskOverlay", {0.5f, 1, 0}, Color::White(), {64, 128, 0}},
        {"Unlit/Highlight", {0.5f, 0, 1}, {0.25f, 0.25f, 0.25f}, {191, 64, 255}},
        {"Unlit/Greyscale", Color::Green(), Color::White(), {150, 150, 150}},
    };
    camera->backgroundColor = Color::Gray();
    for (const auto& [shader, texel, color, expected] : cases)
    {
        const auto quad = AddQuad(whole, color, New<Material>(shader, New<Texture>(Image(1, 1, Pixel::From(texel)))));
        EXPECT_THAT(PixelAt(), IsRgb(expected.r, expected.g, expected.b)) << shader;
        quad->Owner()->DestroyNow();
    }
}

TEST_F(GraphicsTest, TexturesRepeatClampScrollAndChangeInPlace)
{
    const auto texture = New<Texture>(Image(10, 1, {255, 0, 0, 255}));
    texture->Paste(Image(5, 1, {0, 0, 255, 255}), 5, 0);
    const auto material = New<Material>("Unlit/Transparent Colored", texture);
    AddQuad(whole, Color::White(), material)->SetMesh(MakeQuad(whole, Color::White(), 2));
    EXPECT_THAT(PixelAt(62), IsRgb(255, 0, 0));

    material->SetTextureOffset({0.5f, 0});
    EXPECT_THAT(PixelAt(62), IsRgb(0, 0, 255));

    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetPixel(9, 0, Color::Green());
    EXPECT_THAT(PixelAt(62), IsRgb(0, 255, 0));
}

// A glyph goes into its font's sheet at its place, row by row; one that does not fit changes nothing.
TEST_F(GraphicsTest, APastedPatchLandsAtItsPlaceAndOneThatDoesNotFitIsRefused)
{
    const auto texture = New<Texture>(Image(4, 3, {0, 0, 0, 255}));
    Image patch(2, 2);
    patch.At(0, 0) = {1, 0, 0, 255};
    patch.At(1, 0) = {2, 0, 0, 255};
    patch.At(0, 1) = {3, 0, 0, 255};
    patch.At(1, 1) = {4, 0, 0, 255};
    texture->Paste(patch, 2, 1);
    EXPECT_THROW(texture->Paste(Image(2, 2, {9, 9, 9, 255}), 3, 0), Error);
    EXPECT_THROW(texture->Paste(Image(1, 1, {9, 9, 9, 255}), -1, 0), Error);

    std::vector<int> reds;
    for (const Pixel& pixel : texture->GetImage().Pixels())
        reds.push_back(pixel.r);
    EXPECT_THAT(reds, testing::ElementsAre(0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 3, 4));
}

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

TEST_F(GraphicsTest, PicturesMadeReadyBeforeTheFirstDrawnFrameShowAsIfThatFrameHadMadeThem)
{
    Screen::Resize(400, 400);
    camera->orthographicSize = 200;
    camera->Owner()->SetPosition({200, 200, 0});
    // How far the first frames before the device draws shrink each picture, the last of them, and the first drawn one:
    // the same, with smaller levels from the last frame before on, with smaller levels only then, at another held
    // size, and not at all.
    const struct
    {
        Vector2Int size;
        float first;
        float last;
        std::optional<float> drawn;
    } cases[] = {
        {{128, 64}, 1, 1, 1},           {{200, 100}, 2.5f, 2.5f, 2.5f}, {{200, 100}, 2.5f, 4.8f, 4.8f},
        {{200, 100}, 2.5f, 2.5f, 4.8f}, {{96, 96}, 1.6f, 1.6f, 3},      {{64, 64}, 1, 1, {}},
    };
    enum class Frame
    {
        First,
        Last,
        Drawn
    };
    const auto draw = [&](const std::vector<Ref<Texture>>& pictures, Frame frame) {
        std::vector<Weak<MeshRenderer>> quads;
        for (std::size_t index = 0; index < pictures.size(); ++index)
        {
            const auto& [size, first, last, drawn] = cases[index];
            const std::optional<float> shrink = frame == Frame::First ? first : frame == Frame::Last ? last : drawn;
            if (shrink)
                quads.push_back(AddQuad({static_cast<float>(index) * 60, static_cast<float>(index) * 40,
                                         static_cast<float>(size.x) / *shrink, static_cast<float>(size.y) / *shrink},
                                        Color::White(), New<Material>("Unlit/Transparent Colored", pictures[index])));
        }
        Step();
        for (const Weak<MeshRenderer>& quad : quads)
            quad->Owner()->DestroyNow();
    };
    const auto pictures = [&] {
        std::vector<Ref<Texture>> made;
        for (const auto& picture : cases)
            made.push_back(Texture::DecodeWhenUsed(ToPng(Patterned(picture.size.x, picture.size.y))));
        return made;
    };

    PicturesAhead ahead;
    std::vector<Ref<Texture>> madeAhead = pictures();
    const Weak<Texture> undrawn(*madeAhead.back());
    draw(madeAhead, Frame::First);
    ahead.Prepare(Graphics::Frame());
    ahead.Prepare(Graphics::Frame());
    draw(madeAhead, Frame::Last);
    ahead.Prepare(Graphics::Frame());
    EXPECT_EQ(ahead.MadeCount(), std::size(cases)) << "made again for smaller levels";
    device.TakeAhead(ahead);
    draw(madeAhead, Frame::Drawn);
    const Image seen = device.Capture(Graphics::Frame());
    std::vector<Vector2Int> heldAhead;
    for (const Ref<Texture>& picture : madeAhead)
        heldAhead.push_back(device.HeldSize(*picture));

    const std::vector<Ref<Texture>> madeThen = pictures();
    draw(madeThen, Frame::Drawn);
    EXPECT_TRUE(std::ranges::equal(seen.Pixels(), device.Capture(Graphics::Frame()).Pixels()));
    for (std::size_t index = 0; index < madeThen.size(); ++index)
        EXPECT_EQ(heldAhead[index], device.HeldSize(*madeThen[index])) << cases[index].size.x;

    // What no drawn frame took is let go of once the workers are done with it.
    madeAhead.clear();
    for (int frame = 0; frame < 100 && undrawn; ++frame)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        PixelAt();
    }
    EXPECT_FALSE(undrawn) << "made ahead and kept";
}

TEST_F(GraphicsTest, PicturesMadeAheadAreReadyOnceEachHasBeenMadeAtSomeSize)
{
    Screen::Resize(400, 400);
    camera->orthographicSize = 200;
    camera->Owner()->SetPosition({200, 200, 0});
    PicturesAhead ahead;
    const auto show = [&](const Ref<Texture>& picture, float side) {
        const auto quad =
            AddQuad({0, 0, side, side}, Color::White(), New<Material>("Unlit/Transparent Colored", picture));
        Step();
        ahead.Prepare(Graphics::Frame());
        quad->Owner()->DestroyNow();
    };
    EXPECT_TRUE(ahead.IsReady()) << "nothing to wait for";

    // Shown smaller than it is but larger than half, it is held at the size that it is shown.
    const Ref<Texture> picture = Texture::DecodeWhenUsed(ToPng(Patterned(512, 512)));
    show(picture, 300);
    ASSERT_TRUE(Eventually([&] { return ahead.IsReady(); }));
    EXPECT_EQ(ahead.MadeCount(), 1);
    // Shown a little larger in each frame, as it grows in, it is not waited for, nor made again at each size; once two
    // frames show it at the same size, it is made again at that one, once.
    for (int frame = 1; frame <= 5; ++frame)
    {
        show(picture, 300 + 15.f * frame);
        EXPECT_TRUE(ahead.IsReady()) << frame;
    }
    EXPECT_EQ(ahead.MadeCount(), 1);
    show(picture, 375);
    EXPECT_TRUE(ahead.IsReady());
    EXPECT_EQ(ahead.MadeCount(), 2);
    ASSERT_TRUE(Eventually([&] { return ahead.IsReady(); }));
    show(picture, 375);
    EXPECT_EQ(ahead.MadeCount(), 2);

    // A picture that no frame showed before is waited for, however the workers are doing.
    const Ref<Texture> another = Texture::DecodeWhenUsed(ToPng(Patterned(64, 64)));
    show(another, 64);
    EXPECT_TRUE(Eventually([&] { return ahead.IsReady(); }));
}

TEST_F(GraphicsTest, PicturesMadeAheadOutlastAFrameOrTwoThatLeaveThemOut)
{
    Screen::Resize(400, 400);
    camera->orthographicSize = 200;
    camera->Owner()->SetPosition({200, 200, 0});
    PicturesAhead ahead;
    const Ref<Texture> picture = Texture::DecodeWhenUsed(ToPng(Patterned(64, 64)));
    const auto prepare = [&](int framesLeftOut) {
        const auto quad = AddQuad({0, 0, 64, 64}, Color::White(), New<Material>("Unlit/Transparent Colored", picture));
        Step();
        ahead.Prepare(Graphics::Frame());
        quad->Owner()->DestroyNow();
        for (int frame = 0; frame < framesLeftOut; ++frame)
        {
            Step();
            ahead.Prepare(Graphics::Frame());
        }
    };

    // As a flash that fades out fully before it starts over: the frame without it lets go of nothing.
    prepare(1);
    ASSERT_TRUE(Eventually([&] { return ahead.IsReady(); }));
    prepare(2);
    prepare(0);
    EXPECT_EQ(ahead.MadeCount(), 1);
    // Gone for longer, as with the screen that showed it, it goes, and is made again if it comes back.
    prepare(3);
    prepare(0);
    EXPECT_EQ(ahead.MadeCount(), 2);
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

TEST_F(GraphicsTest, PicturesAheadPrepareTheSameFrameAgainWithoutAllocating)
{
    // Every frame while the window opens is prepared, and those of a screen at rest show the same pictures.
    Screen::Resize(400, 400);
    camera->orthographicSize = 200;
    camera->Owner()->SetPosition({200, 200, 0});
    std::vector<Ref<Texture>> pictures;
    for (int index = 0; index < 6; ++index)
    {
        const int width = 32 + 16 * index;
        pictures.push_back(Texture::DecodeWhenUsed(ToPng(Patterned(width, 48))));
        AddQuad({index * 64.f, index * 50.f, static_cast<float>(width), 48}, Color::White(),
                New<Material>("Unlit/Transparent Colored", pictures.back()));
    }
    Step();
    PicturesAhead ahead;
    ahead.Prepare(Graphics::Frame());
    ASSERT_TRUE(Eventually([&] { return ahead.IsReady(); }));

    const std::optional<int> allocations = CountAllocations([&] { ahead.Prepare(Graphics::Frame()); });
    EXPECT_EQ(allocations.value_or(0), 0);
    EXPECT_TRUE(ahead.IsReady()) << "what was made ready is made again";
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

TEST_F(GraphicsTest, ARenderTextureIsTransparentUntilACameraDrawsIntoIt)
{
    AddQuad(whole, Color::Red());
    AddQuad(whole, Color::White(), New<Material>("Unlit/Transparent Colored", New<RenderTexture>(8, 8)));
    EXPECT_THAT(PixelAt(), IsRgb(255, 0, 0));
}

TEST_F(GraphicsTest, CamerasDrawTheirLayersInDepthOrderWithinTheirViewports)
{
    AddQuad(whole, Color::Red());
    AddQuad({0, 50, 100, 50}, Color::Green())->Owner()->SetLayer(31);
    const auto upper = AddCamera(0.05f, MaskOfLayer(31));
    upper->clearMode = ClearMode::Nothing;
    upper->viewport = {0.5f, 0, 1, 1};
    EXPECT_THAT(PixelAt(75, 75), IsRgb(0, 255, 0));
    EXPECT_THAT(PixelAt(75, 25), IsRgb(255, 0, 0));
    EXPECT_THAT(PixelAt(25, 75), IsRgb(255, 0, 0));

    upper->depth = -1;
    EXPECT_THAT(PixelAt(75, 75), IsRgb(255, 0, 0));
}

TEST_F(GraphicsTest, WhatACamerasHandlersDestroyIsLeftUndrawnByTheCamerasAfterIt)
{
    AddQuad(whole, Color::Red());
    const auto later = AddQuad(whole, Color::Green());
    later->Owner()->SetLayer(31);
    AddCamera(1, MaskOfLayer(31))->clearMode = ClearMode::Nothing;
    EXPECT_THAT(PixelAt(), IsRgb(0, 255, 0));

    // Its object was the renderer's only owner, so the renderer goes with it while the frame is being drawn.
    camera->AfterRender.Subscribe([later](DrawList&) {
        if (later)
            later->Owner()->DestroyNow();
    });
    EXPECT_THAT(PixelAt(), IsRgb(255, 0, 0));
    EXPECT_FALSE(later);
    EXPECT_THAT(PixelAt(), IsRgb(255, 0, 0));
}

TEST_F(GraphicsTest, ACameraThatPaintsTheWholeScreenOpaqueHidesTheCamerasBeforeItWhosePicturesStayOffTheCard)
{
    const Ref<Texture> behind = Texture::DecodeWhenUsed(ToPng(Image(2, 2, {255, 0, 0, 255})));
    AddQuad(whole, Color::White(), New<Material>("Unlit/Transparent Colored", behind));
    const auto front = AddCamera(1, MaskOfLayer(31));
    front->backgroundColor = Color::Blue();
    EXPECT_THAT(PixelAt(), IsRgb(0, 0, 255));
    EXPECT_EQ(device.HeldSize(*behind), Vector2Int()) << "a hidden camera drew";

    // Beside a camera that paints only a part of the screen, the one before it shows.
    front->viewport = {0.5f, 0, 0.5f, 1};
    EXPECT_THAT(PixelAt(25), IsRgb(255, 0, 0));
    EXPECT_THAT(PixelAt(75), IsRgb(0, 0, 255));
    EXPECT_EQ(device.HeldSize(*behind), Vector2Int(2, 2));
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

TEST_F(GraphicsTest, AMaskPaintedOnceKeepsDarkeningTheScreen)
{
    camera->backgroundColor = Color::White();
    const auto painter = AddCamera(200, 0);
    painter->targetTexture = New<RenderTexture>(32, 32);
    painter->backgroundColor = {0.25f, 0.25f, 0.25f};
    painter->AfterRender.Subscribe([painter](DrawList& list) {
        list.Add(*MakeQuad({0, 0, 50, 50}, Color::White()), Matrix(1), *New<Material>("MaskOverlay_OverlayBlob"));
        painter->Owner()->SetActive(false);
    });
    AddCamera(100, MaskOfLayer(1))->clearMode = ClearMode::Nothing;
    AddQuad(whole, Color::White(), New<Material>("MaskOverlay", painter->targetTexture))->Owner()->SetLayer(1);

    EXPECT_THAT(PixelAt(25, 25), IsRgb(255, 255, 255));
    EXPECT_THAT(PixelAt(25, 75), IsRgb(64, 64, 64));
    EXPECT_THAT(PixelAt(25, 25), IsRgb(255, 255, 255));
    EXPECT_EQ(Graphics::Frame().Passes().size(), 2u);
}

TEST_F(GraphicsTest, PiecesShareADrawCallUnlessThatWouldChangeThePicture)
{
    // Buttons with captions of another texture take one call, which samples both.
    const auto text = New<Material>("Unlit/Font", New<Texture>());
    for (float x = 0; x < 100; x += 20)
    {
        AddQuad({x, 0, 20, 20}, Color::Red());
        AddQuad({x + 5, 5, 10, 10}, Color::Green(), text);
    }
    AddQuad({200, 0, 10, 10}, Color::Blue(), New<Material>("Unlit/Screen"));
    EXPECT_THAT(PixelAt(90, 10), IsRgb(0, 255, 0));
    EXPECT_THAT(PixelAt(81, 1), IsRgb(255, 0, 0));
    EXPECT_EQ(Graphics::Frame().Calls().size(), 1u);

    // Something that blends otherwise lies on a caption, and another button on that: it cannot go back to the first
    // call, under what it covers.
    AddQuad({0, 0, 20, 20}, {0, 0, 1, 0.5f}, New<Material>("Unlit/Screen"));
    AddQuad({0, 0, 10, 10}, Color::Blue());
    EXPECT_THAT(PixelAt(5, 5), IsRgb(0, 0, 255));
    EXPECT_EQ(Graphics::Frame().Calls().size(), 3u);
}

// The list keeps its memory from frame to frame; a smaller frame must not show what a larger one left in it.
TEST_F(GraphicsTest, EachVertexColourIsPremultipliedAndRoundedAsAPixelIsMadeOfIt)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const std::vector<Color> colors = {
        {1, 0.5f, 0.25f, 1},
        {0.2f, 0.4f, 0.6f, 0.5f},
        {1.5f, -0.5f, 2, 0.75f},
        {0.5f / 255, 1.5f / 255, 254.5f / 255, 1},
        {1, 1, 1, 0},
        {1, 1, 1, -0.25f},
        {1, 1, 1, 3},
        {nan, 0.5f, -0.f, 1},
        {0.5f, 0.5f, 0.5f, nan},
        {infinity, -infinity, 0.3f, 0.9f},
        {0.999f, 0.001f, 1, 0.998f},
    };
    const auto mesh = New<Mesh>();
    for (std::size_t at = 0; at < colors.size(); ++at)
    {
        const auto x = static_cast<float>(at);
        mesh->vertices.insert(mesh->vertices.end(), {{x, 10, 0}, {x + 1, 10, 0}, {x, 20, 0}});
        // Each vertex of its own colour, and the last two alike, so that both the changing and the kept colour count.
        mesh->colors.insert(mesh->colors.end(), {colors[at], colors[(at + 1) % colors.size()], colors[at]});
        for (int corner = 0; corner < 3; ++corner)
            mesh->Triangles().push_back(static_cast<int>(3 * at) + corner);
    }
    // Without uvs, and with one for every vertex, which the list moves by a loop of its own.
    for (const bool hasUvs : {false, true})
        for (const char* shader : {"Unlit/Transparent Colored", "Unlit/Additive"})
        {
            SCOPED_TRACE(testing::Message() << shader << (hasUvs ? " with uvs" : ""));
            mesh->uvs.assign(hasUvs ? mesh->vertices.size() : 0, Vector2(0.5f));
            const auto material = New<Material>(shader);
            material->SetTint({1, 0.8f, 0.6f, 0.9f});
            DrawList list;
            list.BeginPass(*camera);
            list.Add(*mesh, Matrix(1), *material);
            list.EndPass();
            ASSERT_EQ(list.Vertices().size(), mesh->colors.size());
            for (std::size_t at = 0; at < mesh->colors.size(); ++at)
            {
                const Color tinted = mesh->colors[at] * material->Tint();
                const float alpha = std::clamp(tinted.a, 0.f, 1.f);
                const Pixel expected = Pixel::From({tinted.r * alpha, tinted.g * alpha, tinted.b * alpha,
                                                    material->GetShader().blend == BlendMode::Additive ? 0 : alpha});
                EXPECT_EQ(list.Vertices()[at].color, expected) << "vertex " << at;
            }
        }
}

void GraphicsTest::ExpectEveryVertexWhereTheMatricesPutIt(std::size_t uvCount, const char* shader)
{
    const auto mesh = New<Mesh>();
    for (std::size_t at = 0; at < 11; ++at)
    {
        const auto step = static_cast<float>(at);
        mesh->vertices.emplace_back(3.1f * step - 7, 40 - 2.7f * step * step / 11, 0.37f * step - 1);
        if (at < uvCount)
        {
            mesh->uvs.emplace_back(step / 11, 1 - step / 13);
            mesh->colors.emplace_back(1, 1, 1, 1);
        }
    }
    mesh->Triangles() = {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10};
    const Matrix meshToWorld =
        glm::scale(glm::rotate(glm::translate(Matrix(1), Vector3(41.3f, 17.9f, 2.5f)), 0.7f, Vector3(0.2f, 0.3f, 1)),
                   Vector3(1.3f, 0.9f, 1.7f));
    const Matrix worldToClip = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    const auto material = New<Material>(shader);
    material->SetVector("_CameraRect", {10, 10, 80, 60});
    material->SetTextureOffset({0.25f, -0.5f});
    DrawList list;
    list.BeginPass(*camera);
    list.Add(*mesh, meshToWorld, *material);
    list.EndPass();
    ASSERT_EQ(list.Vertices().size(), mesh->vertices.size());
    const bool isClipArea = std::string_view(shader) == "Unlit/Clip Area";
    for (std::size_t at = 0; at < mesh->vertices.size(); ++at)
    {
        const Vector4 world = meshToWorld * Vector4(mesh->vertices[at], 1);
        const Vector4 clip = worldToClip * Vector4(world.x, world.y, meshToWorld[3].z, 1);
        EXPECT_TRUE(list.Vertices()[at].position == Vector2(clip)) << "vertex " << at;
        const Vector2 uv = isClipArea ? (Vector2(world) - Vector2(10, 10)) / Vector2(80, 60)
                                      : (at < mesh->uvs.size() ? mesh->uvs[at] : Vector2()) + Vector2(0.25f, -0.5f);
        EXPECT_TRUE(list.Vertices()[at].uv == uv) << "vertex " << at;
    }
}

// The draw list moves several vertices at once; each must land where the matrices' own product puts it, to the bit,
// with its own texture coordinates, or none past the end of the mesh's. A mesh whose every vertex has a uv and a
// colour goes through a loop of its own.
TEST_F(GraphicsTest, EveryVertexLandsWhereTheMatricesPutItWhateverItsPlaceInTheMesh)
{
    for (const std::size_t uvCount : {6, 11})
        for (const char* shader : {"Unlit/Transparent Colored", "Unlit/Clip Area"})
        {
            SCOPED_TRACE(testing::Message() << shader << ", uvs " << uvCount);
            ExpectEveryVertexWhereTheMatricesPutIt(uvCount, shader);
        }
}

// A mesh renderer draws sub-mesh n with material n: none for a missing material or past the last one. Its vertices
// land where its object is in the frame that draws them, however the object or its parent moved since the last.
TEST_F(GraphicsTest, AMeshRendererDrawsEachSubMeshThatHasAMaterialWhereItsObjectIsNow)
{
    const auto parent = SceneObject::Create();
    const auto renderer = SceneObject::Create("", parent)->AddComponent<MeshRenderer>();
    const auto mesh = New<Mesh>();
    mesh->SetSubMeshCount(4);
    for (int subMesh = 0; subMesh < 4; ++subMesh)
    {
        const auto at = static_cast<float>(10 * subMesh);
        for (const Vector2& corner : {Vector2(0, 0), Vector2(4, 0), Vector2(0, 4)})
            mesh->vertices.emplace_back(at + corner.x, at + corner.y, 0);
        mesh->SetTriangles(std::vector<int>{3 * subMesh, 3 * subMesh + 1, 3 * subMesh + 2}, subMesh);
    }
    renderer->SetMesh(mesh);
    const std::vector<Ref<Material>> materials{New<Material>(), nullptr, New<Material>()};
    renderer->SetSharedMaterials(materials);
    materials[0]->SetTint(Color::Red());
    materials[2]->SetTint(Color::Blue());

    const Matrix worldToClip = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    const auto expectDrawnAt = [&](Vector3 offset) {
        Step();
        const auto vertices = Graphics::Frame().Vertices();
        ASSERT_EQ(vertices.size(), 6u);
        for (std::size_t at = 0; at < vertices.size(); ++at)
        {
            const std::size_t inMesh = at < 3 ? at : at + 3;
            const Vector4 clip = worldToClip * Vector4(mesh->vertices[inMesh] + offset, 1);
            EXPECT_TRUE(vertices[at].position == Vector2(clip)) << "vertex " << at;
            EXPECT_EQ(vertices[at].color, at < 3 ? (Pixel{255, 0, 0, 255}) : (Pixel{0, 0, 255, 255}))
                << "vertex " << at;
        }
    };
    expectDrawnAt({0, 0, 0});
    parent->SetPosition({20, 8, 0});
    expectDrawnAt({20, 8, 0});
    renderer->Owner()->SetLocalPosition({-3, 5, 0});
    expectDrawnAt({17, 13, 0});
    expectDrawnAt({17, 13, 0});
}

// A sub-mesh's triangles may use any stretch of the mesh's vertices: the list takes only that stretch, and each index
// must still name the vertex that the mesh's index names. Lists of one triangle and of several, whose length is no
// multiple of four, from the first vertex on and from further in.
TEST_F(GraphicsTest, EachIndexNamesTheVertexOfTheMeshThatItsTriangleNames)
{
    const std::vector<std::vector<int>> cases{
        {0, 1, 2},
        {2, 3, 4},
        {4, 5, 6, 6, 7, 4},
        {9, 8, 7, 7, 6, 9, 5, 6, 9},
        {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 8, 9, 8, 1},
    };
    const auto mesh = New<Mesh>();
    for (int at = 0; at < 10; ++at)
        mesh->vertices.emplace_back(9.f * static_cast<float>(at) + 3, 50 + 4.f * static_cast<float>(at % 3), 0);
    const Matrix worldToClip = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    const auto material = New<Material>();
    for (const std::vector<int>& triangles : cases)
    {
        SCOPED_TRACE(testing::Message() << triangles.size() << " indices from " << std::ranges::min(triangles));
        mesh->SetSubMeshCount(2);
        mesh->SetTriangles(std::vector<int>{0, 1, 2}, 0);
        mesh->SetTriangles(triangles, 1);
        // Twice, so that the second copy's indices follow the first's in their call.
        DrawList list;
        list.BeginPass(*camera);
        list.Add(*mesh, Matrix(1), *material, 1);
        list.Add(*mesh, Matrix(1), *material, 1);
        list.EndPass();
        const auto [first, last] = std::ranges::minmax(triangles);
        ASSERT_EQ(list.Vertices().size(), 2 * static_cast<std::size_t>(last - first + 1));
        ASSERT_EQ(list.Indices().size(), 2 * triangles.size());
        for (std::size_t at = 0; at < list.Indices().size(); ++at)
        {
            const Vector4 clip = worldToClip * Vector4(mesh->vertices[triangles[at % triangles.size()]], 1);
            EXPECT_TRUE(list.Vertices()[list.Indices()[at]].position == Vector2(clip)) << "index " << at;
        }
    }
}

// A piece's vertices are written before its call is chosen, with the place that its texture has in the latest call:
// whichever call it then joins, the latest, an earlier one, a new one or one in plain colour, the call's indices name
// its vertices, and each vertex the place of its own texture in that call. Meshes and a particle system's quads
// alike; each piece has a red of its own.
TEST_F(GraphicsTest, EachVertexNamesThePlaceOfItsOwnTextureInItsCall)
{
    const auto texture = [](const Color& color) { return New<Texture>(Image(1, 1, Pixel::From(color))); };
    const Ref<Texture> a = texture(Color::Blue()), b = texture(Color::Green()), c = texture({1, 1, 0}),
                       d = texture({0, 1, 1}), e = texture({1, 0, 1});
    const struct
    {
        Rect rect;
        Ref<Texture> texture; ///< None for plain colour.
        bool asQuads = false;
        const char* shader = "Unlit/Transparent Colored";
    } pieces[] = {
        {{0, 0, 10, 10}, a},
        {{10, 0, 10, 10}, b},
        {{20, 0, 10, 10}, b},
        {{30, 0, 10, 10}, nullptr},
        {{40, 0, 10, 10}, nullptr, true},
        // Over much of the pass: a call in plain colour of its own, after one that holds no texture in third place.
        {{0, 0, 100, 100}, nullptr},
        {{50, 50, 10, 10}, a},
        {{60, 60, 10, 10}, b, true},
        {{70, 70, 10, 10}, c},
        {{80, 80, 10, 10}, d},
        {{85, 10, 10, 10}, e},
        {{90, 90, 5, 5}, c, true},
        {{5, 90, 5, 5}, a},
        {{15, 90, 5, 5}, b, true},
        // A call that blends otherwise, and pieces that join the calls before it, since they touch nothing of it.
        {{40, 40, 10, 10}, a, false, "Unlit/Screen"},
        {{25, 90, 5, 5}, c},
        {{35, 90, 5, 5}, d, true},
    };

    DrawList list;
    list.BeginPass(*camera);
    std::vector<Ref<Material>> materials;
    for (std::size_t at = 0; at < std::size(pieces); ++at)
    {
        const auto& piece = pieces[at];
        const Color color{static_cast<float>(at + 1) / 20, 0, 0, 1};
        materials.push_back(New<Material>(piece.shader, piece.texture));
        if (!piece.asQuads)
        {
            list.Add(*MakeQuad(piece.rect, color), Matrix(1), *materials.back());
            continue;
        }
        // Two quads side by side that fill the rectangle, in runs of eight.
        const auto column = [](float first, float second) {
            std::array<float, DrawList::QuadColumns::Run> values{};
            values[0] = first;
            values[1] = second;
            return values;
        };
        const Vector2 center = piece.rect.Center();
        const float quarter = piece.rect.width / 4;
        const auto x = column(center.x - quarter, center.x + quarter), y = column(center.y, center.y),
                   zero = column(0, 0), across = column(2 * quarter, 2 * quarter),
                   up = column(piece.rect.height, piece.rect.height), one = column(1, 1),
                   red = column(color.r, color.r);
        list.AddQuads({.count = 2,
                       .centerX = x.data(),
                       .centerY = y.data(),
                       .centerZ = zero.data(),
                       .acrossX = across.data(),
                       .acrossY = zero.data(),
                       .upX = zero.data(),
                       .upY = up.data(),
                       .textureX = zero.data(),
                       .textureY = zero.data(),
                       .textureWidth = one.data(),
                       .textureHeight = one.data(),
                       .red = red.data(),
                       .green = zero.data(),
                       .blue = zero.data(),
                       .alpha = one.data()},
                      Matrix(1), *materials.back());
    }
    list.EndPass();

    std::size_t checked = 0;
    for (const DrawList::Call& call : list.Calls())
        for (const std::uint32_t index : list.Indices().subspan(call.firstIndex, call.indexCount))
        {
            const DrawList::Vertex& vertex = list.Vertices()[index];
            const auto at = static_cast<std::size_t>(std::lround(vertex.color.r * 20 / 255.f)) - 1;
            ASSERT_LT(at, std::size(pieces));
            const Texture* own = pieces[at].texture ? pieces[at].texture.Get() : Texture::White().Get();
            if (call.textureCount == 0)
            {
                EXPECT_EQ(own, Texture::White().Get()) << "piece " << at;
                EXPECT_EQ(vertex.texture, 0) << "piece " << at;
            }
            else
            {
                ASSERT_LT(vertex.texture, call.textureCount) << "piece " << at;
                EXPECT_EQ(call.Textures()[static_cast<std::size_t>(vertex.texture)].Get(), own) << "piece " << at;
            }
            ++checked;
        }
    EXPECT_EQ(checked, 6 * (std::size(pieces) + 5));
    EXPECT_GE(list.Calls().size(), 5u);
}

TEST_F(GraphicsTest, AFrameThatDrawsLessThanTheOneBeforeHoldsOnlyItsOwnVertices)
{
    std::vector<Weak<MeshRenderer>> quads;
    for (float x = 0; x < 100; x += 20)
        quads.push_back(AddQuad({x, 0, 20, 100}, Color::Red()));
    EXPECT_THAT(PixelAt(90, 50), IsRgb(255, 0, 0));
    EXPECT_EQ(Graphics::Frame().Vertices().size(), 20u);

    for (const Weak<MeshRenderer>& quad : std::span(quads).subspan(1))
        quad->Owner()->SetActive(false);
    // Off the screen, its vertices are taken back at once.
    AddQuad({300, 0, 10, 10}, Color::Blue());
    AddQuad({20, 0, 20, 100}, Color::Green());
    EXPECT_THAT(PixelAt(10, 50), IsRgb(255, 0, 0));
    EXPECT_THAT(PixelAt(30, 50), IsRgb(0, 255, 0));
    EXPECT_THAT(PixelAt(90, 50), IsRgb(0, 0, 0));
    const std::span<const DrawList::Vertex> vertices = Graphics::Frame().Vertices();
    ASSERT_EQ(vertices.size(), 8u);
    EXPECT_EQ(Graphics::Frame().Indices().size(), 12u);
    for (const DrawList::Vertex& vertex : vertices)
        EXPECT_LE(vertex.position.x, -0.2f + 1e-5f);
}

// Frames that grow up to the room made for them write their vertices and indices where the first frame did, and hold
// what a list without that room holds.
TEST_F(GraphicsTest, AListWithRoomForItsFramesKeepsTheirVerticesInPlaceAsTheyGrowAndHoldsTheSame)
{
    const auto material = New<Material>();
    DrawList roomy;
    roomy.Reserve(4000, 6000);
    DrawList plain;
    const DrawList::Vertex* firstVertex = nullptr;
    const std::uint32_t* firstIndex = nullptr;
    for (const int quads : {1, 10, 100, 1000})
    {
        SCOPED_TRACE(testing::Message() << quads << " quads");
        const auto mesh = New<Mesh>();
        for (int at = 0; at < quads; ++at)
            mesh->AddQuad({static_cast<float>(at % 100), static_cast<float>(at / 10), 0}, {1, 0}, {0, 1}, {0, 0, 1, 1},
                          Color::White());
        for (DrawList* list : {&roomy, &plain})
        {
            list->Clear();
            list->BeginPass(*camera);
            list->Add(*mesh, Matrix(1), *material);
            list->EndPass();
        }
        ASSERT_EQ(roomy.Vertices().size(), 4u * static_cast<std::size_t>(quads));
        ASSERT_EQ(roomy.Indices().size(), 6u * static_cast<std::size_t>(quads));
        EXPECT_EQ(std::memcmp(roomy.Vertices().data(), plain.Vertices().data(), roomy.Vertices().size_bytes()), 0);
        EXPECT_TRUE(std::ranges::equal(roomy.Indices(), plain.Indices()));
        if (!firstVertex)
        {
            firstVertex = roomy.Vertices().data();
            firstIndex = roomy.Indices().data();
        }
        EXPECT_EQ(roomy.Vertices().data(), firstVertex);
        EXPECT_EQ(roomy.Indices().data(), firstIndex);
    }
}

TEST_F(GraphicsTest, APieceAroundAnotherWithoutTouchingItSharesADrawCallAcrossIt)
{
    AddQuad({0, 0, 10, 10}, Color::Red());
    AddQuad({40, 40, 20, 20}, {0, 0, 1, 0.5f}, New<Material>("Unlit/Screen"));

    // Two squares on either side of the middle, in one mesh whose bounds cover it.
    const auto pair = AddQuad({0, 0, 1, 1}, Color::Green());
    pair->GetMesh()->vertices = {{10, 80, 0}, {30, 80, 0}, {30, 100, 0}, {10, 100, 0},
                                 {70, 0, 0},  {90, 0, 0},  {90, 20, 0},  {70, 20, 0}};
    pair->GetMesh()->uvs.resize(8);
    pair->GetMesh()->colors.assign(8, Color::Green());
    pair->GetMesh()->Triangles() = {0, 1, 2, 0, 3, 2, 4, 5, 6, 4, 7, 6};
    EXPECT_THAT(PixelAt(80, 10), IsRgb(0, 255, 0));
    EXPECT_THAT(PixelAt(20, 90), IsRgb(0, 255, 0));
    EXPECT_EQ(Graphics::Frame().Calls().size(), 2u);
}

TEST_F(GraphicsTest, AFillInPlainColourOverMuchOfTheScreenSamplesNoTextureAndLooksAsIfItDid)
{
    const Ref<Texture> picture = New<Texture>(Patterned(8, 8));
    // Drawn in the same order with a white texture of its own, which is sampled, the fills look the same.
    const auto draw = [&](const Ref<Texture>& white) {
        std::vector<Weak<MeshRenderer>> quads;
        for (const char* shader :
             {"Unlit/Transparent Colored", "Unlit/Texture", "Unlit/Multiply", "Unlit/Highlight", "Unlit/Greyscale"})
        {
            quads.push_back(AddQuad(whole, Color::White(), New<Material>("Unlit/Transparent Colored", picture)));
            quads.push_back(AddQuad({0, 0, 10, 10}, {0, 0, 1, 0.8f}, New<Material>(shader, white)));
            quads.push_back(AddQuad({5, 0, 95, 90}, {0.2f, 0.4f, 0.6f, 0.5f}, New<Material>(shader, white)));
            quads.push_back(
                AddQuad({40, 40, 20, 20}, Color::White(), New<Material>("Unlit/Transparent Colored", picture)));
        }
        Image frame = device.Capture((Step(), Graphics::Frame()));
        for (const Weak<MeshRenderer>& quad : quads)
            quad->Owner()->DestroyNow();
        return frame;
    };
    const Image sampled = draw(New<Texture>(Image(1, 1, {255, 255, 255, 255})));
    const Image plain = draw(Texture::White());
    EXPECT_TRUE(std::ranges::equal(plain.Pixels(), sampled.Pixels()));
    // Each wide fill has a call of its own; the small ones are sampled with the pictures.
    EXPECT_EQ(std::ranges::count(Graphics::Frame().Calls(), 0, &DrawList::Call::textureCount), 5);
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

TEST_F(GraphicsTest, ACallSamplesAFewTexturesAndEachPieceShowsItsOwn)
{
    const Color colors[] = {Color::Red(), Color::Green(), Color::Blue(), Color::White(), {1, 1, 0}, {0, 1, 1}};
    for (int i = 0; i < std::ssize(colors); ++i)
        AddQuad({i * 15.f, 0, 10, 10}, Color::White(),
                New<Material>("Unlit/Transparent Colored", New<Texture>(Image(1, 1, Pixel::From(colors[i])))));
    for (int i = 0; i < std::ssize(colors); ++i)
    {
        const Pixel expected = Pixel::From(colors[i]);
        EXPECT_THAT(PixelAt(i * 15 + 5, 5), IsRgb(expected.r, expected.g, expected.b)) << i;
    }
    EXPECT_EQ(Graphics::Frame().Calls().size(), 2u);
    EXPECT_EQ(Graphics::Frame().Calls()[0].Textures().size(), std::size_t(DrawList::MaxTexturesInACall));
}

TEST_F(GraphicsTest, PiecesOfOneCallArePaintedInTheirOrderWhicheverTextureEachSamples)
{
    camera->backgroundColor = Color::Black();
    const Ref<Texture> red = New<Texture>(Image(1, 1, Pixel::From(Color::Red())));
    const Ref<Texture> green = New<Texture>(Image(1, 1, Pixel::From(Color::Green())));
    const Color half{1, 1, 1, 0.5f};
    const auto add = [&](const Rect& rect, const Ref<Texture>& texture) {
        return AddQuad(rect, half, New<Material>("Unlit/Transparent Colored", texture));
    };

    // Red, green over it, and red again over both, large enough to be drawn apart, with two small squares of each
    // texture between the first two, which are not.
    for (const auto& [rect, texture] : {std::pair{Rect{0, 0, 70, 70}, red},
                                        {{80, 0, 10, 10}, green},
                                        {{90, 0, 10, 10}, red},
                                        {{10, 10, 70, 70}, green},
                                        {{20, 20, 70, 70}, red}})
        add(rect, texture);
    EXPECT_THAT(PixelAt(5, 5), IsRgb(128, 0, 0));
    EXPECT_THAT(PixelAt(15, 15), IsRgb(64, 128, 0));
    EXPECT_THAT(PixelAt(50, 50), IsRgb(159, 64, 0));
    EXPECT_THAT(PixelAt(75, 75), IsRgb(128, 64, 0));
    EXPECT_THAT(PixelAt(85, 5), IsRgb(0, 128, 0));
    EXPECT_THAT(PixelAt(95, 5), IsRgb(128, 0, 0));
    ASSERT_EQ(Graphics::Frame().Calls().size(), 1u);
    EXPECT_EQ(Graphics::Frame().Calls()[0].textureCount, 2);
}

TEST_F(GraphicsTest, TexturesOfEveryKindShareACallAndEachPieceShowsItsOwnInAnyOrder)
{
    // Textures that differ in wrap, in size and in smaller levels, which the device binds in an order of its own.
    const auto picture = [](int width, int height, const Color& color, TextureWrapMode wrap) {
        auto texture = New<Texture>(Image(width, height, Pixel::From(color)));
        texture->SetWrapMode(wrap);
        return texture;
    };
    using enum TextureWrapMode;
    const struct
    {
        Ref<Texture> texture;
        float size;
    } pieces[] = {
        {picture(4, 4, Color::Red(), Repeat), 10},   {picture(3, 1, Color::Green(), Clamp), 10},
        {picture(64, 64, Color::Blue(), Clamp), 10}, {picture(1, 1, {1, 1, 0}, Repeat), 10},
        {picture(6, 6, {0, 1, 1}, Repeat), 10},      {picture(64, 64, {1, 0, 1}, Repeat), 20},
    };
    std::vector<Weak<MeshRenderer>> quads;
    for (int i = 0; i < std::ssize(pieces); ++i)
        quads.push_back(AddQuad({i * 15.f, 0, pieces[i].size, pieces[i].size}, Color::White(),
                                New<Material>("Unlit/Transparent Colored", pieces[i].texture)));

    // Each frame leaves out another piece, so the calls hold other mixes of the textures in other orders.
    for (int left = 0; left < std::ssize(pieces); ++left)
    {
        quads[left]->Owner()->SetActive(false);
        for (int i = 0; i < std::ssize(pieces); ++i)
        {
            if (i == left)
                continue;
            const Pixel expected = pieces[i].texture->GetImage().At(0, 0);
            EXPECT_THAT(PixelAt(i * 15 + 5, 5), IsRgb(expected.r, expected.g, expected.b)) << left << " " << i;
        }
        EXPECT_EQ(Graphics::Frame().Calls().size(), 2u);
        quads[left]->Owner()->SetActive(true);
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

TEST_F(GraphicsTest, ABrokenMeshIsReportedAndTheRestIsDrawn)
{
    AddQuad(whole, Color::Red())->GetMesh()->vertices.pop_back();
    AddQuad(whole, Color::Green());
    EXPECT_THAT(PixelAt(), IsRgb(0, 255, 0));
    EXPECT_EQ(EngineLog::TakeEscapedErrors().size(), 1u);
}

TEST_F(GraphicsTest, CameraConvertsPointsWithinACutOffViewport)
{
    camera->viewport = {0, 0.5f, 1, 1};
    EXPECT_EQ(camera->PixelRect(), (Rect{0, 50, 100, 50}));
    EXPECT_EQ(camera->WorldToScreenPoint({150, 100, 7}), Vector3(100, 100, 7));
    EXPECT_EQ(camera->ScreenToWorldPoint({0, 50, 7}), Vector3(-50, 0, 7));
    EXPECT_EQ(camera->ScreenToViewportPoint({50, 25, 0}), Vector3(0.5f, -0.5f, 0));
    EXPECT_EQ(camera->ScreenPointToRay({50, 75}).origin, Vector3(50, 50, -300));
}

} // namespace
} // namespace fizzmere

// The draw list: the vertices and indices that it writes, and the calls that its pieces share.
#include "engine/render/DrawList.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/GraphicsTest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Pixels.h"

#include <glm/gtc/matrix_transform.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <limits>

namespace fizzmere {
namespace {

/// The page faults of this thread so far.
long ThreadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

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

} // namespace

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

} // namespace fizzmere

/*
 * Builds small scenes of coloured quads, moves, reorders or destroys what they hold, and checks
 * what the next frame makes of them. The checks work at two levels: PixelAt reads a colour from
 * the finished picture, while Step followed by Graphics::Frame() gives the vertices and passes
 * that the frame recorded. The recorded vertices serve where quads cover one another, since the
 * picture would show only the topmost. Scene changes count from the next frame on, so a check
 * comes after the change that it judges, and many checks build on the state that the ones before
 * them left.
 */
#include "engine/render/Graphics.h"

#include "core/Error.h"
#include "engine/EngineLog.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/render/GraphicsTest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Pixels.h"

#include <cstring>
#include <limits>

namespace fizzmere {
namespace {

TEST_F(GraphicsTest, PaintsByQueueThenSortingOrderThenDepthThenHierarchy)
{
    // Both quads tie in queue, sorting order and depth, so the one made later, green, is painted
    // last and shows.
    const auto red = AddQuad(whole, Color::Red());
    const auto green = AddQuad(whole, Color::Green());
    red->Owner()->SetPosition({0, 0, 250});
    green->Owner()->SetPosition({0, 0, 250});
    EXPECT_THAT(PixelAt(), IsRgb(0, 255, 0));

    // Around 250 a float moves in steps of about 0.000015, so these depths differ by some seven
    // steps. A sort that rounded depths more coarsely would take them for a tie and leave green on
    // top.
    red->Owner()->SetPosition({0, 0, 249.9999f});
    EXPECT_THAT(PixelAt(), IsRgb(255, 0, 0));

    // Red is still the nearer one here, so green can show only because the sorting order counts
    // before depth.
    green->SetSortingOrder(1);
    EXPECT_THAT(PixelAt(), IsRgb(0, 255, 0));
    red->SetSortingOrder(-1);
    green->SetSortingOrder(0);
    EXPECT_THAT(PixelAt(), IsRgb(0, 255, 0)) << "an order below zero paints first";

    // Green still has the higher sorting order, 0 against -1, and yet goes under red: the queue
    // counts before the order.
    green->OwnMaterial()->SetRenderQueue(RenderQueue::Background);
    EXPECT_THAT(PixelAt(), IsRgb(255, 0, 0));

    // Red would be painted over green by its queue, so green showing means that red was not drawn
    // at all.
    red->Owner()->SetPosition({0, 0, 301});
    EXPECT_THAT(PixelAt(), IsRgb(0, 255, 0)) << "beyond the far plane";
}

// The frame's walk passes over objects that hold no renderer, which it must go on telling apart as components come
// and go and objects are copied.
TEST_F(GraphicsTest, AnObjectIsDrawnWhileItHoldsARendererHoweverItsComponentsComeAndGo)
{
    // A component that draws nothing, to tell "has components" from "has a renderer".
    class Marker : public Component
    {};
    const auto object = SceneObject::Create();
    // Runs a frame and counts its vertices. A quad adds four, so 8 stands for two renderers drawn.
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
    // Two renderers remain, so taking away a component of another kind must not mark the object as
    // one without any.
    marker->DestroyNow();
    EXPECT_EQ(drawnVertices(), 8u) << "another component gone";
    first->DestroyNow();
    EXPECT_EQ(drawnVertices(), 4u);
    // Unlike DestroyNow, this takes effect only once a frame has ended: the next frame still draws
    // the quad, the one after does not.
    second->Destroy();
    EXPECT_EQ(drawnVertices(), 4u) << "until the end of the frame";
    EXPECT_EQ(drawnVertices(), 0u);
    // The object held no renderer in the last frame, so the walk must take it up again.
    addQuad();
    EXPECT_EQ(drawnVertices(), 4u);
    object->Copy();
    EXPECT_EQ(drawnVertices(), 8u) << "with its copy";
}

TEST_F(GraphicsTest, PaintsFromFarToNearOnBothSidesOfZeroAndTakesTheTwoZerosForOne)
{
    const auto red = AddQuad(whole, Color::Red());
    const auto green = AddQuad(whole, Color::Green());
    // The greater z is the farther and is painted first, so with -10 against 10 red ends on top.
    // Where the depths are equal, green wins as the later made. The pair of -0 and 0 is the
    // telling one: a sort by the bits of the floats could take red for the nearer and paint it
    // last.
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
            // Red counts to 255 and green carries on from there, so each quad has a colour of its
            // own by which its place in the frame is known: quad 299 has red 43 and green 1.
            const Color color(static_cast<float>(place % 256) / 255, static_cast<float>(place / 256) / 255, 0, 1);
            const Weak<MeshRenderer> quad = AddQuad(whole, color);
            // With 300 orders, 7919 shares no factor with 300, so each order from -150 to 149
            // comes up exactly once, well shuffled: quad 1 gets 119 - 150 = -31. With 3 orders,
            // the values -1, 0 and 1 go to 100 quads each.
            const int order = place * 7919 % orderCount - orderCount / 2;
            // Five depths from -2 to 2. With 3 orders, 20 quads share each pair of order and
            // depth, so that the place in the hierarchy has to decide among them.
            const auto z = static_cast<float>(place * 31 % 5) - 2;
            quad->SetSortingOrder(order);
            quad->Owner()->SetPosition({0, 0, z});
            quads.push_back(quad);
            expected.push_back({order, z, place, Pixel::From(color)});
        }
        // The negated z puts the far ones first. Since no two places are equal there are no ties,
        // and a sort that is not stable still gives one definite order.
        std::ranges::sort(expected, [](const Expected& one, const Expected& other) {
            return std::tuple(one.order, -one.z, one.place) < std::tuple(other.order, -other.z, other.place);
        });

        Step();
        const std::span<const DrawList::Vertex> vertices = Graphics::Frame().Vertices();
        ASSERT_EQ(vertices.size(), 4u * Quads);
        for (std::size_t at = 0; at < expected.size(); ++at)
            EXPECT_EQ(vertices[4 * at].color, expected[at].color) << "painted " << at << "th";
        // The next round counts on a scene without these quads: with them left it would find 2400
        // vertices instead of 1200.
        for (const Weak<MeshRenderer>& quad : quads)
            quad->Owner()->DestroyNow();
    }
}

// Each frame's sort starts from the order in which the frame before drew, which it must mend whatever changed since:
// a few depths or very many, renderers come and gone, a new sorting order that moves every other one's rank.
TEST_F(GraphicsTest, PaintsInOrderFrameAfterFrameHoweverTheOrderBeforeChanged)
{
    // What the test knows of a quad, kept beside the renderer. Whoever changes the renderer must
    // change this record too, or the expected order goes wrong.
    struct Quad
    {
        Weak<MeshRenderer> renderer;
        int order = 0;
        float z = 0;
        Pixel color;
    };
    std::vector<Quad> quads;
    // Counts on over all calls of add, so quads made later never repeat the colour of an earlier
    // one.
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
        // The index in the vector stands for the place in the hierarchy, so the vector must be
        // kept in that order through every removal and move below.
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
    // Six quads move. The half in 3.5 puts them between the whole-numbered depths of the others,
    // so they tie with none that stayed.
    for (int at = 0; at < 200; at += 37)
        moveTo(quads[at], quads[at].z + 3.5f);
    expectPaintedInOrder("a few quads moved");
    // Turns the order of depths around within each sorting order. A depth of 0 becomes -0, which
    // compares equal to 0 in the expected order as well.
    for (Quad& quad : quads)
        moveTo(quad, -quad.z);
    expectPaintedInOrder("every quad moved to the other side");
    for (int at = 0; at < 15; ++at)
    {
        // The vector shrinks with each removal, so index at * 11 hits the quads that were at 0,
        // 12, 24 and so on up to 168. Renderer and record go together, which leaves 185.
        quads[at * 11].renderer->Owner()->DestroyNow();
        quads.erase(quads.begin() + at * 11);
    }
    add(40);
    expectPaintedInOrder("quads destroyed and new ones made");
    // Orders so far run from -1 to 1. The new 5 comes after all of them and -7 before all, so quad
    // 3 is now painted first and quad 100 last, though the other quads kept their orders.
    quads[100].order = 5;
    quads[100].renderer->SetSortingOrder(5);
    quads[3].order = -7;
    quads[3].renderer->SetSortingOrder(-7);
    expectPaintedInOrder("new sorting orders");
    // Copied before the erase, which shifts the later elements down and would leave a reference on
    // another quad.
    const Quad moved = quads[10];
    quads.erase(quads.begin() + 10);
    // The largest index stands for the end of the sibling list. Adding the record at the back of
    // the vector keeps both in step.
    moved.renderer->Owner()->SetSiblingIndex(std::numeric_limits<int>::max());
    quads.push_back(moved);
    expectPaintedInOrder("a quad moved to the end of the hierarchy");
}

TEST_F(GraphicsTest, ShadersBlend)
{
    // The expected colours are over a grey of one half. Transparent Colored mixes by alpha: red at
    // 0.5 gives 0.5 + 0.25 = 0.75, or 191, and 0.25, or 64, for the others. Screen with 0.5 gives
    // 1 - 0.5 * 0.5 = 0.75, and MaskOverlay multiplies 0.5 by 0.5 to 64. Texture takes no heed of
    // the quad's colour, here wholly transparent.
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
        // Each case must blend with the plain grey, not with what the case before painted.
        quad->Owner()->DestroyNow();
    }
}

TEST_F(GraphicsTest, TexturesRepeatClampScrollAndChangeInPlace)
{
    const auto texture = New<Texture>(Image(10, 1, {255, 0, 0, 255}));
    texture->Paste(Image(5, 1, {0, 0, 255, 255}), 5, 0);
    const auto material = New<Material>("Unlit/Transparent Colored", texture);
    // Coordinates run to 2 over the quad, so column 62 samples at about 1.25. Repeating makes that
    // 0.25, in the red left half; the offset of 0.5 below makes it 0.75, in the blue right half.
    AddQuad(whole, Color::White(), material)->SetMesh(MakeQuad(whole, Color::White(), 2));
    EXPECT_THAT(PixelAt(62), IsRgb(255, 0, 0));

    material->SetTextureOffset({0.5f, 0});
    EXPECT_THAT(PixelAt(62), IsRgb(0, 0, 255));

    // With the offset kept, the sample lies at about 1.75, which clamping pulls to the last texel,
    // number 9. That one turns green after the texture was drawn, so the change must reach a
    // picture already in use.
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
    // Two columns from 3 on would need a fifth, though the first of them would fit.
    EXPECT_THROW(texture->Paste(Image(2, 2, {9, 9, 9, 255}), 3, 0), Error);
    EXPECT_THROW(texture->Paste(Image(1, 1, {9, 9, 9, 255}), -1, 0), Error);

    // Row by row in a width of 4, the patch at (2, 1) lands at 6, 7, 10 and 11. No 9 among the
    // values shows that the refused pastes wrote not even the part that fits.
    std::vector<int> reds;
    for (const Pixel& pixel : texture->GetImage().Pixels())
        reds.push_back(pixel.r);
    EXPECT_THAT(reds, testing::ElementsAre(0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 3, 4));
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
    // Reaches past the right edge and is cut there, leaving the right half of the screen. As this
    // camera clears nothing, red stays wherever it draws no green.
    upper->viewport = {0.5f, 0, 1, 1};
    EXPECT_THAT(PixelAt(75, 75), IsRgb(0, 255, 0));
    EXPECT_THAT(PixelAt(75, 25), IsRgb(255, 0, 0));
    EXPECT_THAT(PixelAt(25, 75), IsRgb(255, 0, 0));

    // Now it draws before the main camera, which paints over its green.
    upper->depth = -1;
    EXPECT_THAT(PixelAt(75, 75), IsRgb(255, 0, 0));
}

TEST_F(GraphicsTest, WhatACamerasHandlersDestroyIsLeftUndrawnByTheCamerasAfterIt)
{
    AddQuad(whole, Color::Red());
    const auto later = AddQuad(whole, Color::Green());
    later->Owner()->SetLayer(31);
    // Without a clear of its own, this camera leaves red in view once green is gone.
    AddCamera(1, MaskOfLayer(31))->clearMode = ClearMode::Nothing;
    EXPECT_THAT(PixelAt(), IsRgb(0, 255, 0));

    // Its object was the renderer's only owner, so the renderer goes with it while the frame is being drawn.
    camera->AfterRender.Subscribe([later](DrawList&) {
        // The handler runs in every frame, and from the second on the quad is already gone. The
        // weak reference tells so and keeps nothing alive itself.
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
    // An opaque fill is all that this camera paints, as no quad is on its layer.
    front->backgroundColor = Color::Blue();
    EXPECT_THAT(PixelAt(), IsRgb(0, 0, 255));
    EXPECT_EQ(device.HeldSize(*behind), Vector2Int()) << "a hidden camera drew";

    // Beside a camera that paints only a part of the screen, the one before it shows.
    front->viewport = {0.5f, 0, 0.5f, 1};
    EXPECT_THAT(PixelAt(25), IsRgb(255, 0, 0));
    EXPECT_THAT(PixelAt(75), IsRgb(0, 0, 255));
    EXPECT_EQ(device.HeldSize(*behind), Vector2Int(2, 2));
}

TEST_F(GraphicsTest, AMaskPaintedOnceKeepsDarkeningTheScreen)
{
    camera->backgroundColor = Color::White();
    // It sees no layer, so its target gets just the background and what the handler adds.
    const auto painter = AddCamera(200, 0);
    painter->targetTexture = New<RenderTexture>(32, 32);
    painter->backgroundColor = {0.25f, 0.25f, 0.25f};
    painter->AfterRender.Subscribe([painter](DrawList& list) {
        list.Add(*MakeQuad({0, 0, 50, 50}, Color::White()), Matrix(1), *New<Material>("MaskOverlay_OverlayBlob"));
        // Ends the painting after one frame; from then on the screen relies on what the target
        // still holds. Where the target is a quarter grey, white is multiplied down to 64, and
        // under the white square it stays 255.
        painter->Owner()->SetActive(false);
    });
    AddCamera(100, MaskOfLayer(1))->clearMode = ClearMode::Nothing;
    AddQuad(whole, Color::White(), New<Material>("MaskOverlay", painter->targetTexture))->Owner()->SetLayer(1);

    EXPECT_THAT(PixelAt(25, 25), IsRgb(255, 255, 255));
    EXPECT_THAT(PixelAt(25, 75), IsRgb(64, 64, 64));
    EXPECT_THAT(PixelAt(25, 25), IsRgb(255, 255, 255));
    // The main camera's pass and the mask's; the painter no longer has one.
    EXPECT_EQ(Graphics::Frame().Passes().size(), 2u);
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
    // Of the four sub-meshes, number 1 meets a null material and number 3 has none, so only 0 and
    // 2 are drawn, with three vertices each.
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
            // The frame's vertices 3 to 5 come from sub-mesh 2, which starts at 6 in the mesh, as
            // the skipped sub-mesh holds 3 to 5.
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
    // Only the child moves now; with its parent at (20, 8) it comes to (17, 13). The second check
    // of that place follows a frame in which nothing moved.
    renderer->Owner()->SetLocalPosition({-3, 5, 0});
    expectDrawnAt({17, 13, 0});
    expectDrawnAt({17, 13, 0});
}

TEST_F(GraphicsTest, ABrokenMeshIsReportedAndTheRestIsDrawn)
{
    // One vertex short of the four that a quad has. Red comes first in the hierarchy, so green is
    // drawn only if the walk goes on after the error.
    AddQuad(whole, Color::Red())->GetMesh()->vertices.pop_back();
    AddQuad(whole, Color::Green());
    EXPECT_THAT(PixelAt(), IsRgb(0, 255, 0));
    EXPECT_EQ(EngineLog::TakeEscapedErrors().size(), 1u);
}

TEST_F(GraphicsTest, CameraConvertsPointsWithinACutOffViewport)
{
    // The height of 1 from 0.5 up is cut at the top edge, leaving 50 rows. Those show world
    // heights 0 to 100, so a pixel is two units and the 100 columns span x from -50 to 150.
    camera->viewport = {0, 0.5f, 1, 1};
    EXPECT_EQ(camera->PixelRect(), (Rect{0, 50, 100, 50}));
    EXPECT_EQ(camera->WorldToScreenPoint({150, 100, 7}), Vector3(100, 100, 7));
    EXPECT_EQ(camera->ScreenToWorldPoint({0, 50, 7}), Vector3(-50, 0, 7));
    // Below the viewport's lower edge, so the result is negative, (25 - 50) / 50, and not clamped
    // to 0.
    EXPECT_EQ(camera->ScreenToViewportPoint({50, 25, 0}), Vector3(0.5f, -0.5f, 0));
    EXPECT_EQ(camera->ScreenPointToRay({50, 75}).origin, Vector3(50, 50, -300));
}

} // namespace

} // namespace fizzmere

/*
 * Builds sprite and shape widgets from JSON, lets frames pass and measures the meshes that come
 * out. Show puts a component on a 200 by 100 element, and Coverage reduces a mesh to a share of
 * that rectangle and a centre of weight, so the shape tests need not know how the triangles are
 * cut. Setters here are followed by a Step before the mesh is read, since the geometry is refilled
 * during the frame.
 */
#include "ui/widgets/sprites/SpriteVariants.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"
#include "tests/support/Widgets.h"
#include "ui/effects/UIGradient.h"
#include "ui/widgets/quads/UIRoundedRect.h"
#include "ui/widgets/sprites/UIFilledSprite.h"

#include <set>

namespace fizzmere::ui {
namespace {

using SpriteVariants = EngineTest;

Weak<SceneObject> Show(const std::string& components)
{
    const auto object = InstantiateJson(R"({"UIElement": {"size": [200, 100]}, )" + components + "}");
    EngineTest::Step(2);
    return object;
}

/// The share of the 200 x 100 rectangle that the triangles cover, and where their weight lies.
std::pair<float, Vector2> Coverage(const Mesh& mesh)
{
    // Needs a mesh with some area, because the centre is divided by it. Overlapping triangles
    // would count twice.
    float area = 0;
    Vector2 moment;
    const std::vector<int>& indices = mesh.Triangles();
    for (std::size_t i = 0; i < indices.size(); i += 3)
    {
        const Vector3 a = mesh.vertices[indices[i]], b = mesh.vertices[indices[i + 1]],
                      c = mesh.vertices[indices[i + 2]];
        const float triangle = glm::length(glm::cross(b - a, c - a)) / 2;
        area += triangle;
        // A triangle's centre is the mean of its corners, so weighting it by the area gives the
        // centre of the whole shape.
        moment += triangle * Vector2(a + b + c) / 3.f;
    }
    return {area / 20000, moment / area};
}

TEST_F(SpriteVariants, AFillCoversItsShareFromTheRightSide)
{
    using enum UIFilledSprite::FillDirection;
    const struct
    {
        UIFilledSprite::FillDirection direction;
        float fill;
        bool invert;
        // Tells apart fills of equal area. Radial90 at 0.5 leaves the triangle (-100, -50), (100,
        // -50), (100, 50), whose corners average (100 / 3, -50 / 3); inverted, it is the opposite
        // triangle.
        Vector2 center;
    } cases[]{{Horizontal, 0.25f, false, {-75, 0}},
              {Horizontal, 0.25f, true, {75, 0}},
              {Vertical, 0.5f, false, {0, -25}},
              {Radial90, 0.5f, false, {100 / 3.f, -50 / 3.f}},
              {Radial90, 0.5f, true, {-100 / 3.f, 50 / 3.f}},
              {Radial180, 0.5f, false, {0, -25}},
              {Radial180, 0.5f, true, {0, 25}},
              {Radial360, 0.25f, false, {-50, 25}},
              {Radial360, 0.125f, true, {100 / 3.f, 100 / 3.f}},
              {Radial360, 1, false, {0, 0}}};
    const auto sprite = Show(R"("UIFilledSprite": {"spriteName": "white"})")->GetComponent<UIFilledSprite>();
    for (const auto& [direction, fill, invert, center] : cases)
    {
        sprite->SetDirection(direction);
        sprite->SetFillAmount(fill);
        sprite->SetInvert(invert);
        Step();
        EXPECT_NEAR(Coverage(*sprite->GetMesh()).first, fill, 1e-4f) << static_cast<int>(direction);
        EXPECT_THAT(Coverage(*sprite->GetMesh()).second, IsAt(center.x, center.y)) << static_cast<int>(direction);
    }
    // A negative amount acts as an empty fill. The vertices are counted because Coverage has no
    // centre to give for an empty mesh.
    sprite->SetFillAmount(-0.2f);
    Step();
    EXPECT_EQ(sprite->GetMesh()->VertexCount(), 0);
}

TEST_F(SpriteVariants, TheLastTileIsCutNotSqueezed)
{
    const auto sprite = Show(R"("UITiledSprite": {"spriteName": "coin"})")->GetComponent<UISprite>();
    // The size of one tile in units: the inner rectangle's share of the texture, times the
    // texture's pixels, times the units per pixel.
    const Vector2 tile = sprite->InnerUV().Size() * sprite->MainTexture()->Size() * sprite->Atlas()->PixelSize();
    sprite->SetSize(tile * Vector2(2.5f, 1));
    Step();
    const Mesh& mesh = *sprite->GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 12);
    // At 2.5 tiles wide the third quad gets half a tile, and its picture ends at the middle of the
    // inner rectangle instead of being squeezed in whole.
    EXPECT_NEAR(QuadOf(mesh, 2).width, tile.x / 2, 0.01f);
    EXPECT_NEAR(mesh.uvs[8].x, sprite->InnerUV().Center().x, 1e-5f);
}

TEST_F(SpriteVariants, TaperedAndRoundedShapesHaveTheirAreas)
{
    const auto tapered = Show(R"("UITaperedSprite": {"spriteName": "coin", "TaperAmount": 1})");
    EXPECT_NEAR(Coverage(*tapered->GetComponent<UIWidget>()->GetMesh()).first, 0.5f, 1e-3f);

    const auto rounded = Show(R"("UIRoundedRect": {"cornerSize": 10, "cornerSegments": 16, "material": {}})");
    // The corners lie outside the 200 by 100 rectangle: 20000, plus 6000 for strips 10 wide along
    // the four sides, plus a circle of radius 10 in quarters. The tolerance of 1 covers arcs made
    // of straight segments.
    EXPECT_NEAR(Coverage(*rounded->GetComponent<UIWidget>()->GetMesh()).first * 20000, 26000 + 100 * pi, 1);
}

TEST_F(SpriteVariants, AGradientSurvivesAChangeOfAlpha)
{
    const auto sprite =
        Show(R"("UISprite": {"spriteName": "coin"}, "UIGradient": {"Color1": "#FF0000", "Color2": "#0000FF"})")
            ->GetComponent<UISprite>();
    sprite->SetAlpha(0.5f);
    Step();
    const Mesh& mesh = *sprite->GetMesh();
    ASSERT_GT(mesh.VertexCount(), 0);
    for (int i = 0; i < mesh.VertexCount(); ++i)
        EXPECT_EQ(mesh.colors[i], mesh.vertices[i].y > 0 ? Color::Red() : Color::Blue());

    // Writing what it has already, as a tween's last step does each frame, rebuilds nothing.
    const auto gradient = sprite->Owner()->GetComponent<UIGradient>();
    // This alpha is a different float from 1, so the setter has to compare with a tolerance.
    gradient->SetColor1(Color(1, 0, 0, 1.000001f));
    gradient->SetColor2(Color::Blue());
    gradient->SetDirection(UIGradient::GradientDirection::Vertical);
    EXPECT_FALSE(sprite->IsMarkedForChange());
    // The real change comes last, because the mark stays until a frame clears it.
    gradient->SetDirection(UIGradient::GradientDirection::Horizontal);
    EXPECT_TRUE(sprite->IsMarkedForChange());
}

TEST_F(SpriteVariants, AFlipBookLoopsThroughItsPrefix)
{
    const auto sprite =
        Show(
            R"("UISprite": {"spriteName": "coins-1"}, "UISpriteAnimation": {"namePrefix": "coins-", "framesPerSecond": 10})")
            ->GetComponent<UISprite>();
    std::string seen;
    // The name is read before time moves on. At 10 frames a second each step shows the next
    // picture, and the sixth reading is back at the first.
    for (int i = 0; i < 6; ++i, StepSeconds(0.1f))
        seen += sprite->SpriteName().back();
    EXPECT_EQ(seen, "123451");
}

} // namespace
} // namespace fizzmere::ui

#include "runtime/tools/Geometry.h"

#include "engine/render/Mesh.h"
#include "runtime/tools/Bezier.h"
#include "runtime/tools/MeshBuilder.h"

#include <gmock/gmock.h>

namespace fizzmere::runtime {
namespace {

using testing::ElementsAre;

TEST(Geometry, DirectionsTurnCounterClockwise)
{
    EXPECT_FLOAT_EQ(MathExtensions::DirectionToDegrees({0, -1}), 270);
    EXPECT_EQ(Vector2Extensions::GetNormal({2, 0}), Vector2(0, 1));
    EXPECT_EQ(Vector2Extensions::GetNormal({0, 0}), Vector2(0, 0));
    EXPECT_EQ(Bezier::CalculateBezierPoint({0, 0, 0}, {8, 0, 0}, 4, 1, 0.5f), Vector3(4, -3, 0));
    EXPECT_EQ(RectUtils::GetBounds(std::vector<Rect>{{1, 1, 1, 1}, {3, 0.5f, 1, 1}}), (Rect{1, 0.5f, 3, 1.5f}));
}

TEST(MeshBuilder, OffsetsTheIndicesOfEverythingThatIsAdded)
{
    const Matrix identity(1);
    MeshBuilder builder;
    builder.AddQuad(identity, {1, 2}, {0, 0, 1, 1}, Color::White());
    MeshBuilder flipped;
    flipped.AddQuad(identity, {1, 1}, {0, 0, 1, 1}, Color::White(), true);
    builder.Combine(flipped);

    const auto mesh = New<Mesh>();
    builder.ApplyToMesh(*mesh);
    EXPECT_THAT(mesh->Triangles(), ElementsAre(0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7));
    EXPECT_EQ(mesh->vertices[3], Vector3(-1, 2, 0));
    EXPECT_EQ(mesh->uvs[3], Vector2(0, 1));

    builder.Clear();
    builder.AddInsetQuad(identity, {2, 2}, {}, Color::White(), Color::Black(), 0.5f);
    builder.ApplyToMesh(*mesh);
    EXPECT_EQ(mesh->Triangles().size(), 30u);
    EXPECT_EQ(mesh->colors[3], Color::Black());
    EXPECT_EQ(mesh->vertices[4], Vector3(-1, -1, 0));
}

} // namespace
} // namespace fizzmere::runtime

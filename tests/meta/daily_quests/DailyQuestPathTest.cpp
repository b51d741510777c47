/*
 * Builds small paths of scene objects and checks what DailyQuestSpline makes of them: the ribbon
 * mesh, curved or straight, and the nodes copied from a template. PathThrough lays out the points
 * and returns the component. A test then sets its options, calls UpdateMesh or CreateNodes, and
 * reads the result back from the mesh or the children.
 */
#include "meta/daily_quests/DailyQuestPath.h"

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

#include <cmath>

namespace fizzmere::meta {
namespace {

class DailyQuestPathTest : public EngineTest
{
protected:
    /// A path through these points, each a marked child; an unmarked child lies between the first two.
    Weak<DailyQuestSpline> PathThrough(std::initializer_list<Vector2> points)
    {
        const Weak<SceneObject> root = SceneObject::Create("Path");
        // The root stands away from the origin, so a mesh built in world coordinates would miss
        // the positions expected below.
        root->SetPosition({100, 50, 0});
        const auto spline = root->AddComponent<DailyQuestSpline>();
        spline->meshFilter = root->AddComponent<MeshRenderer>();
        spline->width = 5;
        bool first = true;
        for (const Vector2& point : points)
        {
            const Weak<SceneObject> child = SceneObject::Create("Point", root);
            child->SetLocalPosition({point, 0});
            child->AddComponent<DailyQuestSplineNode>();
            // The exchange yields true for the first point alone, so the decoration becomes the
            // second child. With no points it is not made at all.
            if (std::exchange(first, false))
                SceneObject::Create("Decoration", root)->SetLocalPosition({500, 500, 0});
        }
        return spline;
    }
};

TEST_F(DailyQuestPathTest, TheCurvedRibbonHasTwoVerticesASegmentAndFollowsTheMarkedPoints)
{
    const auto spline = PathThrough({{0, 0}, {100, 0}, {100, 100}});
    spline->StartMargin = 0;
    spline->EndMargin = 0;
    spline->UpdateMesh();

    const Ref<Mesh>& mesh = spline->GetMesh();
    ASSERT_TRUE(mesh);
    // 64 steps have 65 cross sections of two vertices, which gives 130. Each step is two
    // triangles, hence 128 times three indices.
    EXPECT_EQ(mesh->VertexCount(), 130);
    EXPECT_EQ(mesh->Triangles().size(), 128u * 3);
    EXPECT_EQ(spline->meshFilter->GetMesh(), mesh);
    EXPECT_FLOAT_EQ(spline->GetLength(), 200);

    // In the path's own space, the decoration at (500, 500) left out; the ribbon stands `width` either side.
    const Vector3 start = (mesh->vertices[0] + mesh->vertices[1]) / 2.f;
    EXPECT_NEAR(start.x, 0, 0.01f);
    EXPECT_NEAR(start.y, 0, 0.01f);
    EXPECT_NEAR(glm::length(mesh->vertices[0] - mesh->vertices[1]), 10, 0.01f);
    EXPECT_FLOAT_EQ(mesh->vertices[0].z, 0.1f);
    const Vector3 end = (mesh->vertices[128] + mesh->vertices[129]) / 2.f;
    EXPECT_NEAR(end.x, 100, 0.01f);
    EXPECT_NEAR(end.y, 100, 0.01f);
    EXPECT_FLOAT_EQ(mesh->uvs[129].y, 1);

    // A segment count of zero must not empty the ribbon: the 130 vertices remain.
    spline->segments = 0;
    spline->UpdateMesh();
    EXPECT_EQ(mesh->VertexCount(), 130);
}

TEST_F(DailyQuestPathTest, TheStraightRibbonGivesAQuadOfNoWidthForCoincidentPoints)
{
    const auto spline = PathThrough({{0, 0}, {0, 0}, {0, 40}});
    spline->linear = true;
    spline->flipUVOnOppositeX = true;
    spline->UpdateMesh();

    const Ref<Mesh>& mesh = spline->GetMesh();
    // Each of the two legs has a quad of its own, four vertices and six indices, and shares no
    // corners with the next.
    ASSERT_EQ(mesh->VertexCount(), 8);
    EXPECT_EQ(mesh->Triangles().size(), 12u);
    // The first leg has no length, so normalising its direction would divide zero by zero. Its
    // four corners must collapse onto the point instead of becoming NaN.
    for (int index = 0; index < 4; ++index)
    {
        EXPECT_FALSE(std::isnan(mesh->vertices[index].x));
        EXPECT_EQ(Vector2(mesh->vertices[index]), Vector2(0, 0));
    }
    // The second leg runs straight up, so its width of 5 goes to either side along x.
    EXPECT_EQ(mesh->vertices[4], Vector3(-5, 0, 0.1f));
    EXPECT_EQ(mesh->vertices[5], Vector3(5, 0, 0.1f));
    EXPECT_EQ(mesh->uvs[4], Vector2(0.05f, 0));
    EXPECT_EQ(mesh->colors[4], spline->color);
}

TEST_F(DailyQuestPathTest, MadePointsReplaceTheEarlierOnesAndTheFirstStaysHidden)
{
    const auto spline = PathThrough({});
    const Ref<SceneObject> point = SceneObject::CreateTemplate("Point");
    spline->CreateNodes(point, 3);
    spline->CreateNodes(point, 2);
    Step();

    ASSERT_EQ(spline->nodes.size(), 2u);
    EXPECT_FALSE(spline->nodes[0]->Owner()->IsActiveSelf());
    EXPECT_TRUE(spline->nodes[1]->Owner()->IsActiveSelf());
    // Inactive nodes are counted too, since the first one is hidden. Finding two, not five, shows
    // that the first three are gone.
    EXPECT_EQ(spline->Owner()->GetComponentsInChildren<DailyQuestSplineNode>(Inactive::Include).size(), 2u);
}

} // namespace
} // namespace fizzmere::meta

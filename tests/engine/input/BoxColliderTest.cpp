/*
 * Casts rays along z through small stacks of named boxes and joins the names of those hit into one
 * string, so that a test compares both which boxes were hit and in what order.
 */
#include "engine/input/BoxCollider.h"

#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace fizzmere {
namespace {

class BoxColliderTest : public EngineTest
{
protected:
    static Weak<SceneObject> AddBox(std::string name, float z, const Weak<SceneObject>& parent = {})
    {
        const auto object = SceneObject::Create(std::move(name), parent);
        object->SetPosition({0, 0, z});
        object->AddComponent<BoxCollider>()->size = {100, 10, 1};
        return object;
    }

    static std::string HitsAt(Vector2 point, LayerMask layers = AllLayers)
    {
        const Ray ray{{point, -300}};
        const auto hits = RaycastAll(ray, 600, layers);
        // The single-hit query must agree with the first entry of the full list.
        if (!hits.empty())
            EXPECT_EQ(Raycast(ray, 600, layers)->collider, hits.front().collider);

        std::string names;
        for (const RayHit& hit : hits)
            names += hit.collider->Owner()->Name();
        return names;
    }
};

TEST_F(BoxColliderTest, HitsComeNearestFirstAndThenTopmostFirst)
{
    // The ray runs from z -300 to 300, so e, whose front lies at 300.5, is past its end and f is
    // behind its start. At equal depth a later sibling comes before an earlier one, and a child
    // before its parent.
    const auto a = AddBox("a", 0);
    AddBox("b", 0)->SetLayer(31);
    AddBox("c", 0, a);
    AddBox("d", -1)->SetSiblingIndex(0);
    AddBox("e", 301);
    AddBox("f", -302);
    AddBox("g", -5)->SetActive(false);

    EXPECT_EQ(HitsAt({}), "dbca");
    EXPECT_EQ(HitsAt({}, MaskOfLayer(31)), "b");
}

TEST_F(BoxColliderTest, FollowsItsObjectsTransform)
{
    const auto box = AddBox("a", 0);
    EXPECT_EQ(HitsAt({49, 0}), "a");
    EXPECT_EQ(HitsAt({0, 6}), "");

    box->SetLocalEulerAngles({0, 0, 90});
    box->SetLocalScale({-2, 1, 0});
    // The box now stands upright and reaches 100 up but still 5 to the side, despite the mirrored
    // x and the flat z.
    EXPECT_EQ(HitsAt({0, 99}), "a");
    EXPECT_EQ(HitsAt({6, 0}), "");

    box->SetLocalScale({0, 0, 1});
    EXPECT_EQ(HitsAt({}), "");
}

} // namespace
} // namespace fizzmere

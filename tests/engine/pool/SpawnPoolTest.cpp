#include "engine/pool/SpawnPool.h"

#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace fizzmere {
namespace {

struct Listener : Component, IDespawnListener
{
    void OnDespawned() override { ++notices; }
    int notices = 0;
};

using SpawnPoolTest = EngineTest;

TEST_F(SpawnPoolTest, RecyclesCopiesAndTellsTheirDescendants)
{
    TypeRegistry::Global().Module("Test").Add<Listener>("Listener").Base<Component>();
    const Ref<SceneObject> original = SceneObject::CreateTemplate("Spark");
    SceneObject::Create("Inner", original)->AddComponent<Listener>();
    const Weak<SpawnPool> pool = SpawnPool::Create("Pool");
    pool->Preload(original, 2);

    const Weak<SceneObject> first = pool->Spawn(original, {1, 2, 3});
    const Weak<SceneObject> second = pool->Spawn(original);
    EXPECT_EQ(pool->Owner()->ChildCount(), 2);
    EXPECT_EQ(first->Position(), Vector3(1, 2, 3));
    EXPECT_TRUE(pool->TemplateOf(first) == original);

    first->SetLocalScale(Vector3(5));
    first->SetParent(second);
    pool->Despawn(first);
    pool->Despawn(first);
    EXPECT_EQ(first->GetComponentInChildren<Listener>(Inactive::Include)->notices, 1);
    EXPECT_FALSE(first->IsActiveSelf());

    second->DestroyNow();
    EXPECT_TRUE(pool->Spawned().empty());
    EXPECT_TRUE(pool->Spawn(original) == first);
    EXPECT_EQ(first->LocalScale(), Vector3(1));
    EXPECT_FALSE(pool->Spawn(original) == first);
}

TEST_F(SpawnPoolTest, ShrinksToTheIdleCopiesItIsToldToKeepAndLeavesThoseOut)
{
    const Ref<SceneObject> original = SceneObject::CreateTemplate("Spark");
    const Weak<SpawnPool> pool = SpawnPool::Create("Pool");
    std::vector<Weak<SceneObject>> busy;
    for (int i = 0; i < 4; ++i)
        busy.push_back(pool->Spawn(original));
    for (int i = 0; i < 3; ++i)
        pool->Despawn(busy[i]);

    pool->Shrink(original, 1);
    pool->Shrink(SceneObject::CreateTemplate("Other"), 0);
    Step();
    EXPECT_EQ(pool->Owner()->ChildCount(), 2);
    EXPECT_TRUE(busy[3] && busy[3]->IsActiveSelf());
    EXPECT_TRUE(pool->Spawn(original) == busy[0]);
}

TEST_F(SpawnPoolTest, PreloadingLaterMakesAFewCopiesAFrameUntilEnoughWaitAndStopsWhenShrunk)
{
    const Ref<SceneObject> spark = SceneObject::CreateTemplate("Spark");
    const Ref<SceneObject> smoke = SceneObject::CreateTemplate("Smoke");
    const Weak<SpawnPool> pool = SpawnPool::Create("Pool");
    pool->PreloadLater(spark, 3);
    pool->PreloadLater(smoke, 4);
    pool->PreloadLater(spark, 2);
    EXPECT_EQ(pool->Owner()->ChildCount(), 0);

    std::vector<int> children;
    for (int frame = 0; frame < 4; ++frame)
    {
        Step();
        children.push_back(pool->Owner()->ChildCount());
    }
    EXPECT_THAT(children, testing::ElementsAre(2, 4, 6, 7));

    // What a spawn takes meanwhile is made again; a copy that someone destroyed too.
    pool->PreloadLater(spark, 3);
    const Weak<SceneObject> taken = pool->Spawn(spark);
    EXPECT_TRUE(taken->IsActiveSelf());
    pool->Owner()->Child(0)->DestroyNow();
    Step();
    EXPECT_EQ(pool->Owner()->ChildCount(), 8);
    for (const Ref<SceneObject>& child : pool->Owner()->ChildList())
        EXPECT_EQ(child->IsActiveSelf(), child == taken);

    pool->PreloadLater(smoke, 9);
    pool->Shrink(smoke, 1);
    Step(3);
    EXPECT_EQ(pool->Owner()->ChildCount(), 5);
}

} // namespace
} // namespace fizzmere

/*
 * Checks a pool that lends copies of a template and takes them back. The copies are children of
 * the pool's owner, so the tests read much of its state from the child count and order. Preload
 * and Reserve make copies at once; PreloadLater and ReserveLater leave the work to later frames,
 * so it shows only after Step. Idle copies are lent newest first, and a spawn turns to the reserve
 * once none is idle. Shrink cuts down both and cancels what is still to be made.
 */
#include "engine/pool/SpawnPool.h"

#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "tests/support/EngineTest.h"

#include <array>

namespace fizzmere {
namespace {

// Sits on a child of the copy, not on the copy itself, so a notice shows that Despawn tells the
// components further down too.
struct Listener : Component, IDespawnListener
{
    void OnDespawned() override { ++notices; }
    int notices = 0;
};

/// Draws a number as it starts, as a ribbon picks where its texture begins, and another each time it is enabled.
struct Shimmer : Component
{
    void OnCreated() override { shade = Random::Value(); }
    // The result is dropped, but the draw still moves the shared sequence on, so enabling a copy
    // at another moment changes later draws.
    void OnEnabled() override { Random::Value(); }
    float shade = -1;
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
    // Below another lent copy, this one would be destroyed along with it unless Despawn moves it
    // back under the pool.
    first->SetParent(second);
    pool->Despawn(first);
    // A second return must do nothing. Were it counted, notices would be 2, and the last two
    // spawns could both get this copy.
    pool->Despawn(first);
    EXPECT_EQ(first->GetComponentInChildren<Listener>(Inactive::Include)->notices, 1);
    EXPECT_FALSE(first->IsActiveSelf());

    second->DestroyNow();
    EXPECT_TRUE(pool->Spawned().empty());
    EXPECT_TRUE(pool->Spawn(original) == first);
    // The next borrower finds the template's scale again, not the 5 that the last one set.
    EXPECT_EQ(first->LocalScale(), Vector3(1));
    EXPECT_FALSE(pool->Spawn(original) == first);
}

TEST_F(SpawnPoolTest, NeverLendsACopyThatOthersDestroyed)
{
    const Ref<SceneObject> original = SceneObject::CreateTemplate("Spark");
    const Weak<SpawnPool> pool = SpawnPool::Create("Pool");
    pool->Preload(original, 4);
    // Strong references keep the destroyed copies in memory, so a new copy cannot get the address
    // of an old one and mislead the search below.
    const std::vector<Ref<SceneObject>> copies = pool->Owner()->ChildList();
    // Takes effect only with the Step below, so this copy is still a child while the pool spawns.
    // As the newest it would be lent first; the pool has to pass over it and the two destroyed at
    // once to reach copies[0].
    copies[3]->Destroy();
    copies[1]->DestroyNow();
    copies[2]->DestroyNow();

    EXPECT_TRUE(pool->Spawn(original) == copies[0]);
    const Weak<SceneObject> made = pool->Spawn(original);
    EXPECT_TRUE(made && made->IsActiveSelf());
    EXPECT_TRUE(std::ranges::find(copies, made.Get(), &Ref<SceneObject>::Get) == copies.end());
    Step();
    EXPECT_EQ(pool->Owner()->ChildCount(), 2);
    EXPECT_EQ(pool->Spawned().size(), 2u);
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

    // Three copies are idle and one is lent. Keeping one idle copy destroys two, so 4 - 2 = 2
    // children remain; the lent copy does not count towards the one. The copy that was returned
    // first is kept.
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
    // A smaller ask for the same template neither adds to the 3 nor lowers it: 3 sparks and 4
    // smokes make 7, at two a frame, which leaves one for the fourth.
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
    // Three sparks were idle, so there was nothing to make until this spawn took one and the next
    // line but one destroys another. One Step replaces both: 7 - 1 + 2 = 8.
    const Weak<SceneObject> taken = pool->Spawn(spark);
    EXPECT_TRUE(taken->IsActiveSelf());
    pool->Owner()->Child(0)->DestroyNow();
    Step();
    EXPECT_EQ(pool->Owner()->ChildCount(), 8);
    for (const Ref<SceneObject>& child : pool->Owner()->ChildList())
        EXPECT_EQ(child->IsActiveSelf(), child == taken);

    pool->PreloadLater(smoke, 9);
    // Drops three of the four idle smokes and cancels the five still owed, so the next frames make
    // nothing: 4 sparks and 1 smoke are left.
    pool->Shrink(smoke, 1);
    Step(3);
    EXPECT_EQ(pool->Owner()->ChildCount(), 5);
}

TEST_F(SpawnPoolTest, AReservedCopyIsTakenOnlyWhenNoneIsIdleAndStandsWhereACopyMadeThenWould)
{
    const Ref<SceneObject> spark = SceneObject::CreateTemplate("Spark");
    const Ref<SceneObject> smoke = SceneObject::CreateTemplate("Smoke");
    const Weak<SpawnPool> pool = SpawnPool::Create("Pool");
    const SceneObject& children = *pool->Owner();
    pool->Preload(spark, 1);
    pool->ReserveLater(spark, 3);
    pool->PreloadLater(smoke, 2);
    pool->ReserveLater(spark, 2);
    std::vector<int> counts;
    for (int frame = 0; frame < 3; ++frame)
    {
        Step();
        counts.push_back(children.ChildCount());
    }
    // The preloads come first; the reserve counts the idle copy, and a smaller ask changes nothing.
    EXPECT_THAT(counts, testing::ElementsAre(3, 5, 5));
    pool->Preload(smoke, 3);
    std::vector<Weak<SceneObject>> before;
    for (const Ref<SceneObject>& child : children.ChildList())
        before.push_back(child);

    // Children: spark, smoke, smoke, reserved, reserved, smoke.
    EXPECT_TRUE(pool->Spawn(spark) == before[0]);
    const Weak<SceneObject> smoked = pool->Spawn(smoke);
    // No spark is idle now, so the reserve gives its newest first. Each copy taken moves behind
    // all its siblings, which gives the order 0, 1, 2, 5, 4, 3 below.
    EXPECT_TRUE(pool->Spawn(spark) == before[4]);
    EXPECT_TRUE(pool->Spawn(spark) == before[3]);
    std::vector<Weak<SceneObject>> after;
    for (const Ref<SceneObject>& child : children.ChildList())
        after.push_back(child);
    EXPECT_EQ(after, (std::vector{before[0], before[1], before[2], before[5], before[4], before[3]}));
    const Weak<SceneObject> made = pool->Spawn(spark);
    EXPECT_EQ(children.ChildCount(), 7);
    EXPECT_TRUE(children.Child(6) == made);

    // What the reserve still holds goes when the pool shrinks, and what it would have made is not made.
    pool->ReserveLater(smoke, 6);
    // Two smokes are idle, so a reserve up to 6 owes 4 more, and the first frame makes 2 of them.
    Step();
    EXPECT_EQ(children.ChildCount(), 9);
    // Removes both reserved smokes and one of the two idle ones: 9 - 3 = 6. The two still owed
    // must be forgotten, or the next frames would add them.
    pool->Shrink(smoke, 1);
    Step(3);
    EXPECT_EQ(children.ChildCount(), 6);
    EXPECT_TRUE(smoked && smoked->IsActiveSelf());
}

TEST_F(SpawnPoolTest, AReserveMadeAtOnceCountsTheIdleCopiesAndIsTakenOnlyOnceNoneIsIdle)
{
    const Ref<SceneObject> spark = SceneObject::CreateTemplate("Spark");
    const Weak<SpawnPool> pool = SpawnPool::Create("Pool");
    const SceneObject& children = *pool->Owner();
    pool->Preload(spark, 1);
    // The idle copy counts towards the 3, so two are made here, without a Step; the smaller ask
    // after it makes none.
    pool->Reserve(spark, 3);
    pool->Reserve(spark, 2);
    ASSERT_EQ(children.ChildCount(), 3);
    const Weak<SceneObject> idle = children.Child(0);
    const Weak<SceneObject> last = children.Child(2);

    EXPECT_TRUE(pool->Spawn(spark) == idle);
    EXPECT_TRUE(pool->Spawn(spark) == last);
    EXPECT_TRUE(children.Child(2) == last) << "behind the others, as a copy made then";
    Step(3);
    EXPECT_EQ(children.ChildCount(), 3) << "nothing made later";
    pool->Shrink(spark, 0);
    Step();
    EXPECT_EQ(children.ChildCount(), 2);
}

TEST_F(SpawnPoolTest, APreloadTakesTheReserveFirstAndPutsItWhereItWouldPutANewCopy)
{
    const Ref<SceneObject> spark = SceneObject::CreateTemplate("Spark");
    const Ref<SceneObject> smoke = SceneObject::CreateTemplate("Smoke");
    const Weak<SpawnPool> pool = SpawnPool::Create("Pool");
    const SceneObject& children = *pool->Owner();
    pool->ReserveLater(spark, 2);
    Step();
    const std::vector<Ref<SceneObject>> reserved = children.ChildList();
    ASSERT_EQ(reserved.size(), 2u);
    pool->Preload(smoke, 1);
    const Weak<SceneObject> smoked = children.Child(2);

    // Two a frame, as it makes them.
    pool->PreloadLater(spark, 3);
    // Moving a copy out of the reserve uses up the frame's allowance just as making one does, so
    // the third spark comes a frame later.
    Step();
    EXPECT_EQ(children.ChildList(), (std::vector{smoked.Lock(), reserved[1], reserved[0]}));
    Step();
    ASSERT_EQ(children.ChildCount(), 4);
    const Weak<SceneObject> made = children.Child(3);

    EXPECT_TRUE(pool->Spawn(spark) == made);
    EXPECT_TRUE(pool->Spawn(spark) == reserved[0]);
    EXPECT_TRUE(pool->Spawn(spark) == reserved[1]);
    pool->Spawn(spark);
    EXPECT_EQ(children.ChildCount(), 5);
}

TEST_F(SpawnPoolTest, AReservedCopyThatStartsWhenTakenDrawsTheNumbersThatACopyMadeThenWould)
{
    TypeRegistry::Global().Module("Test").Add<Shimmer>("Shimmer").Base<Component>();
    const Ref<SceneObject> ray = SceneObject::CreateTemplate("Ray");
    // Added before the sequence is first seeded, so a number drawn while the template is set up
    // cannot affect the comparison.
    ray->AddComponent<Shimmer>();
    // Of the second spawn's copy, and the number that is drawn after it.
    const auto spawnTwice = [&](SpawnPool& pool) {
        pool.Preload(ray, 1);
        const float first = pool.Spawn(ray)->GetComponent<Shimmer>()->shade;
        Random::Value();
        const float second = pool.Spawn(ray)->GetComponent<Shimmer>()->shade;
        return std::array{first, second, Random::Value()};
    };
    Random::Seed(7);
    const auto madeInPlay = spawnTwice(*SpawnPool::Create("Made in play"));

    for (const bool startsWhenTaken : {true, false})
    {
        // Starts from the same point of the sequence as the run without a reserve, so the results
        // differ only if a copy draws at another moment.
        Random::Seed(7);
        const Weak<SpawnPool> pool = SpawnPool::Create("Reserved");
        pool->ReserveLater(ray, 1, startsWhenTaken);
        Step();
        ASSERT_EQ(pool->Owner()->ChildCount(), 1);
        const auto taken = spawnTwice(*pool);
        EXPECT_EQ(pool->Owner()->ChildCount(), 2) << "the second spawn takes the reserved copy";
        if (startsWhenTaken)
            EXPECT_EQ(taken, madeInPlay);
        else
            EXPECT_NE(taken, madeInPlay) << "a copy that started when it was made drew its numbers then";
    }
}

} // namespace
} // namespace fizzmere

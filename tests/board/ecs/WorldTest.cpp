/*
 * Pins down when a world tells its systems about entities, and in which order. Changes to an
 * entity's components wait in a queue that World::Update runs before the systems take their step,
 * and a system hears of an entity once all the components it needs are enabled. The recording
 * systems write down each hook they hear, and most can run a one-time action from inside a hook or
 * a step, which is how the tests change the world in the middle of a pass. Several tests also
 * compare counts of live objects, to see that nothing outlives its last reference.
 */
#include "board/ecs/World.h"

#include "board/ecs/EngineBehaviourSystem.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Hittable.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <stdexcept>

namespace fizzmere::board {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes each hook down as text together with the entity's hitpoints, which serve as its name in
// the expected lists. They are read at the moment of the hook, so health must still be there when
// a leave is heard.
struct Recorder : EntityCollector<Health, Gravity>
{
    std::vector<std::string> calls;
    std::function<void()> onUpdate;

    void EntityAdded(Entity& entity) override { Record("added", entity); }
    void EntityRemoved(Entity& entity) override { Record("removed", entity); }
    void WorldCleared() override { calls.push_back("cleared"); }
    void Update(float) override
    {
        // The member is emptied before the action runs, so the action happens in one step only and
        // may itself set a new one.
        if (const auto once = std::exchange(onUpdate, nullptr))
            once();
    }

    void Record(const std::string& what, const Entity& entity)
    {
        calls.push_back(what + " " + std::to_string(entity.Get<Health>().Hitpoints()));
    }
};

struct WorldTest : testing::Test
{
    // The world has to be declared before the recorder, whose initializer uses it. The recorder is
    // thereby the first system in every test of this fixture.
    Ref<World> world = New<World>();
    Ref<Recorder> recorder = world->CreateSystem<Recorder>();

    // Queues health before gravity; the tests on queue order count on that. Outside a running
    // pass, no system hears of the entity until the next Update.
    Ref<Entity> Create(int hitpoints)
    {
        const Ref<Entity> entity = world->CreateEntity();
        entity->AddComponent<Health>().SetHitpoints(hitpoints);
        entity->AddComponent<Gravity>();
        return entity;
    }
};

TEST_F(WorldTest, AnEntityRemovedBeforeItJoinedStillJoinsAndLeaves)
{
    const Ref<Entity> entity = Create(7);
    entity->Remove();
    // The second call must change nothing: the log below holds a single "removed 7".
    entity->Remove();
    EXPECT_TRUE(entity->IsRemoved());
    EXPECT_THAT(recorder->calls, IsEmpty());
    // Remove only marks the entity for now. It stays in the world's list until the queue has run.
    EXPECT_EQ(world->Entities().size(), 1u);

    // The queued components are enabled before the leave is handled, so the recorder gets a
    // matching pair of calls within one pass.
    world->Update(0);
    EXPECT_THAT(recorder->calls, ElementsAre("added 7", "removed 7"));
    EXPECT_THAT(world->Entities(), IsEmpty());
    EXPECT_FALSE(entity->Has<Health>());
}

TEST_F(WorldTest, AnEntityThatOnlyItsQueuedChangesHoldLivesUntilTheLastHasRun)
{
    Weak<Entity> watched;
    {
        // Of the world, but not in its list: the queue alone keeps it once this goes.
        const auto loose = New<Entity>(world);
        loose->AddComponent<Health>().SetHitpoints(4);
        loose->AddComponent<Gravity>();
        // Gravity goes first, so health is still there to be read when the recorder hears of the
        // leave.
        loose->RemoveComponent<Gravity>();
        loose->RemoveComponent<Health>();
        watched = loose;
    }
    ASSERT_TRUE(watched);
    world->Update(0);
    EXPECT_THAT(recorder->calls, ElementsAre("added 4", "removed 4"));
    // The removal of health is the last queued change. Once it has run, nothing refers to the
    // entity and it is freed.
    EXPECT_FALSE(watched);
}

TEST_F(WorldTest, MembershipNeedsEveryComponentEnabledAndChangesOnlyBetweenSteps)
{
    Ref<Entity> entity;
    // By the time a system takes its step, the queue of this Update has already run, so the new
    // entity waits for the next one.
    recorder->onUpdate = [&] { entity = Create(1); };
    world->Update(0);
    EXPECT_TRUE(world->IsJoining<Health>());
    EXPECT_THAT(recorder->Entities(), IsEmpty());

    // Together with the two slots queued by Create, these changes run one after another: gravity
    // on joins, off leaves, on joins again, and its removal leaves for good. That makes two pairs
    // of calls, not one net result.
    entity->SetComponentEnabled<Gravity>(false);
    entity->SetComponentEnabled<Gravity>(true);
    // Health is there already, so adding it again causes no extra leave or join. The new value is
    // set before the queue runs, which is why even the first call reads 2.
    entity->AddComponent<Health>().SetHitpoints(2);
    entity->RemoveComponent<Gravity>();
    world->Update(0);
    EXPECT_THAT(recorder->calls, ElementsAre("added 2", "removed 2", "added 2", "removed 2"));
    EXPECT_TRUE(entity->IsComponentEnabled<Health>());
    EXPECT_FALSE(entity->Has<Gravity>());
}

TEST_F(WorldTest, WhatIsAddedDuringAPassTakesPartInIt)
{
    std::vector<int> order;
    // The inner action goes to the back of the queue, behind the one that records 1, and still
    // runs in this Update.
    world->ScheduleAction([&] { world->ScheduleAction([&] { order.push_back(2); }); });
    world->ScheduleAction([&] { order.push_back(1); });
    // The new system joins the end of the list while the systems are being updated, and gets its
    // own step in the same pass.
    recorder->onUpdate = [&] { world->CreateSystem<Recorder>()->onUpdate = [&] { order.push_back(3); }; };
    world->Update(0);
    EXPECT_THAT(order, ElementsAre(1, 2, 3));

    // Two recorders exist by now, and the lookup gives the earlier one.
    EXPECT_EQ(world->GetSystem<Recorder>(), recorder);
    // This moves the first system of the type, the fixture's recorder, behind the one made during
    // the step.
    world->MoveSystemToEnd<Recorder>();
    EXPECT_EQ(world->Systems().back(), recorder);
}

/// Hears only of entities with health, so that gravity alone lets it neither in nor out.
struct HealthRecorder : Recorder
{
    std::function<void()> onAdded;
    std::function<void()> onRemoved;

    // Takes the place of the base's list, so health alone decides membership here.
    void SetComponentTypes(ComponentList& types) override { types.Add<Health>(); }
    void EntityAdded(Entity& entity) override
    {
        // Logged before the action runs, so the call is on record even when the action throws.
        Recorder::EntityAdded(entity);
        if (const auto once = std::exchange(onAdded, nullptr))
            once();
    }
    void EntityRemoved(Entity& entity) override
    {
        Recorder::EntityRemoved(entity);
        if (const auto once = std::exchange(onRemoved, nullptr))
            once();
    }
    // Hands out the list itself, not a copy, so that a test can reorder it from inside a hook.
    EntityList& Members() { return entities; }
};

TEST_F(WorldTest, OnlyTheSystemsThatNeedAComponentHearOfItInUpdateOrder)
{
    const Ref<HealthRecorder> first = world->CreateSystem<HealthRecorder>();
    const Ref<HealthRecorder> second = world->CreateSystem<HealthRecorder>();
    Ref<HealthRecorder> joining;
    // A system that a joining entity makes hears of it in the same pass.
    second->onAdded = [&] { joining = world->CreateSystem<HealthRecorder>(); };
    const Ref<Entity> entity = Create(4);
    world->Update(0);
    ASSERT_TRUE(joining);
    EXPECT_THAT(joining->calls, ElementsAre("added 4"));

    // The recorder needs gravity and lets the entity go. The health recorders do not, so they must
    // hear nothing.
    entity->SetComponentEnabled<Gravity>(false);
    world->Update(0);
    EXPECT_THAT(recorder->calls, ElementsAre("added 4", "removed 4"));
    EXPECT_THAT(first->calls, ElementsAre("added 4"));

    // After a move the moved system hears last.
    std::vector<std::string> order;
    first->onRemoved = [&] { order.push_back("first"); };
    second->onRemoved = [&] { order.push_back("second"); };
    // Of the three health recorders, the one that stands first is moved, which puts it behind both
    // the second and the joining one.
    world->MoveSystemToEnd<HealthRecorder>();
    // Disabling a component ends membership just as removing it does, though the entity stays in
    // the world.
    entity->SetComponentEnabled<Health>(false);
    world->Update(0);
    EXPECT_THAT(order, ElementsAre("second", "first"));
    EXPECT_THAT(second->Members(), IsEmpty());
}

// A system hears of an entity when the last slot that it needs is enabled, in the order in which the slots were
// queued; the systems that still miss a slot are passed over. A hook sees the slots that wait behind its own, and a
// throwing one leaves them for the next run.
TEST_F(WorldTest, SystemsHearOfAnEntityWhenItsLastNeededSlotIsEnabledInQueueOrder)
{
    const Ref<HealthRecorder> health = world->CreateSystem<HealthRecorder>();
    const Ref<Entity> first = world->CreateEntity();
    first->AddComponent<Health>().SetHitpoints(1);
    const Ref<Entity> second = Create(2);
    // The queue now reads: first's health, second's health, second's gravity, first's gravity. The
    // second entity is therefore complete before the first.
    first->AddComponent<Gravity>();
    Ref<Entity> third;
    // Runs when the first entity joins, so the third one's two slots line up behind everything
    // queued so far.
    health->onAdded = [&] { third = Create(3); };
    world->Update(0);
    // The first entity's gravity waited behind the second entity, and the third came after both.
    EXPECT_THAT(health->calls, ElementsAre("added 1", "added 2", "added 3"));
    EXPECT_THAT(recorder->calls, ElementsAre("added 2", "added 1", "added 3"));

    std::vector<bool> joining;
    health->onAdded = [&] {
        // The slot whose hook is running has already left the queue, so health reads false while
        // the fourth entity's gravity still waits.
        joining = {world->IsJoining<Health>(), world->IsJoining<Gravity>()};
        throw std::runtime_error("hook");
    };
    const Ref<Entity> fourth = Create(4);
    EXPECT_THROW(world->Update(0), std::runtime_error);
    EXPECT_THAT(joining, ElementsAre(false, true));
    EXPECT_TRUE(world->IsJoining<Gravity>());
    // The run resumes with gravity. Health is not heard again, so "added 4" appears just once in
    // each log.
    world->Update(0);
    EXPECT_FALSE(world->IsJoining<Gravity>());
    EXPECT_THAT(health->calls, ElementsAre("added 1", "added 2", "added 3", "added 4"));
    EXPECT_THAT(recorder->calls, ElementsAre("added 2", "added 1", "added 3", "added 4"));
}

/// Tells a shared list when it hears of a leaving entity, and whether the entity still had its gravity then.
template <class... Needed>
struct LeaveRecorder : EntityCollector<Needed...>
{
    // Has to point at the test's list before an entity can leave, since the hook writes through it
    // unchecked.
    std::vector<std::string>* heard = nullptr;
    std::string name;

    void EntityRemoved(Entity& entity) override
    {
        heard->push_back(name + (entity.Has<Gravity>() ? " with gravity" : " without"));
    }
};

// Gravity's slot comes before health's: a system hears when the first slot that it needs is emptied.
TEST_F(WorldTest, ARemovedEntityLeavesItsSystemsSlotBySlotAndEachSlotsInUpdateOrder)
{
    std::vector<std::string> heard;
    // The type_identity argument carries the system's type into the lambda, which lets the
    // template parameter be deduced from an ordinary call.
    const auto add = [&]<class System>(std::type_identity<System>, std::string name) {
        const Ref<System> system = world->CreateSystem<System>();
        system->heard = &heard;
        system->name = std::move(name);
    };
    // The order of creation is the update order, and thus the order in which systems that share a
    // slot are told.
    add(std::type_identity<LeaveRecorder<Health>>(), "health");
    add(std::type_identity<LeaveRecorder<Health, Gravity>>(), "both");
    add(std::type_identity<LeaveRecorder<Gravity>>(), "gravity");
    const Ref<Entity> entity = Create(5);
    world->Update(0);

    entity->Remove();
    world->Update(0);
    // Emptying gravity's slot tells "both" and then "gravity", while the component can still be
    // seen. Only then does health's slot go, which leaves "health" to be told; "both" has left
    // already and is not told twice.
    EXPECT_THAT(heard, ElementsAre("both with gravity", "gravity with gravity", "health without"));
    EXPECT_THAT(recorder->calls, ElementsAre("added 5", "removed 5"));
}

// A leaving entity's slots are emptied in order, including one that a system fills as it hears of the leave, when
// that slot comes later; one before the slot that is going stays filled.
TEST_F(WorldTest, ASlotFilledWhileTheEntityLeavesIsEmptiedWhenItComesLater)
{
    const Ref<HealthRecorder> health = world->CreateSystem<HealthRecorder>();
    const Ref<Entity> entity = Create(3);
    world->Update(0);
    // The test needs one component whose slot lies before health's and one whose slot lies after
    // it. Should the ids change, the build stops here instead of the test checking something else.
    static_assert(ComponentHelper::Id<CellLayer> < ComponentHelper::Id<Health>);
    static_assert(ComponentHelper::Id<Health> < ComponentHelper::Id<Hittable>);
    // Runs while health's slot is being emptied: the pass has already gone by CellLayer's slot and
    // has yet to reach Hittable's.
    health->onRemoved = [&] {
        entity->AddComponent<CellLayer>();
        entity->AddComponent<Hittable>();
    };
    entity->Remove();
    world->Update(0);
    EXPECT_THAT(health->calls, ElementsAre("added 3", "removed 3"));
    EXPECT_FALSE(entity->Has<Hittable>());
    EXPECT_FALSE(entity->Has<Health>());
    EXPECT_TRUE(entity->Has<CellLayer>());
    EXPECT_THAT(world->Entities(), IsEmpty());
}

TEST_F(WorldTest, AnEntityLeavesEvenWhenTheSystemReordersItsMembersAsItHears)
{
    const Ref<HealthRecorder> health = world->CreateSystem<HealthRecorder>();
    const Ref<Entity> one = Create(1);
    const Ref<Entity> two = Create(2);
    const Ref<Entity> three = Create(3);
    world->Update(0);
    // Moves the first member to the back, so a place in the list that was noted before the hook no
    // longer fits. What remains is three, then one.
    health->onRemoved = [&] { std::ranges::rotate(health->Members(), health->Members().begin() + 1); };
    two->Remove();
    world->Update(0);
    EXPECT_THAT(health->Members(), ElementsAre(three, one));
}

TEST_F(WorldTest, AnEntityLeavingFromAnyPlaceKeepsTheOthersInOrderAndIsFreed)
{
    // Covers the first, the middle and the last of five members.
    for (const int leaving : {0, 2, 4})
    {
        SCOPED_TRACE(leaving);
        // Taken anew in each round, before anything is created, so that a leak shows up in the
        // round that caused it.
        const auto before = Object::LiveCount();
        {
            std::vector<Ref<Entity>> staying;
            for (int hitpoints = 1; hitpoints <= 5; ++hitpoints)
                staying.push_back(Create(hitpoints));
            world->Update(0);
            // Weak, so that the test does not itself keep the entity alive once it is erased from
            // the list of those staying.
            const Weak<Entity> gone = staying[leaving];
            gone->Remove();
            staying.erase(staying.begin() + leaving);
            world->Update(0);
            EXPECT_FALSE(gone);
            EXPECT_THAT(recorder->Entities(), testing::ElementsAreArray(staying));
            for (const Ref<Entity>& entity : recorder->Entities())
                EXPECT_FALSE(entity->IsRemoved());
        }
        // Comes after the scope that held the references, so clearing the world frees the last of
        // the entities before the count is compared.
        world->Clear();
        EXPECT_THAT(recorder->Entities(), IsEmpty());
        EXPECT_EQ(Object::LiveCount(), before);
    }
}

// The lists that an entity leaves hold others as well, in other numbers before and after it.
TEST_F(WorldTest, AnEntityLeavesEveryListThatHoldsItWhereverItStandsInEach)
{
    const Ref<EntityCollector<Health>> healthy = world->CreateSystem<EntityCollector<Health>>();
    for (int leaving = 0; leaving < 8; ++leaving)
    {
        SCOPED_TRACE(leaving);
        std::vector<Ref<Entity>> both;
        std::vector<Ref<Entity>> all;
        for (int hitpoints = 1; hitpoints <= 8; ++hitpoints)
        {
            // Later ones come with more that have health alone.
            for (int i = 0; i < hitpoints / 2; ++i)
            {
                all.push_back(world->CreateEntity());
                all.back()->AddComponent<Health>();
            }
            // The same entity goes into both lists. Over eight rounds 0+1+1+2+2+3+3+4 = 16 with
            // health alone come in between, so one entity stands at different places in lists of 8
            // and 24.
            all.push_back(both.emplace_back(Create(hitpoints)));
        }
        world->Update(0);
        both[leaving]->Remove();
        // Has to come before the erase below, after which both[leaving] would name another entity
        // or none.
        std::erase(all, both[leaving]);
        both.erase(both.begin() + leaving);
        world->Update(0);
        EXPECT_THAT(recorder->Entities(), testing::ElementsAreArray(both));
        EXPECT_THAT(healthy->Entities(), testing::ElementsAreArray(all));
        world->Clear();
    }
}

// A leaving entity is looked for outward from where it stood in the list before; a wrong guess only costs time.
TEST_F(WorldTest, AGuessedSearchFindsEveryEntryWhateverTheGuess)
{
    const Ref<Entity> stranger = world->CreateEntity();
    for (int size = 0; size <= 6; ++size)
    {
        EntityList list;
        for (int i = 0; i < size; ++i)
            list.push_back(world->CreateEntity());
        // The guess runs to 8 although the longest list has 6 entries, so it also points to places
        // that the list does not have.
        for (std::size_t laterOnes = 0; laterOnes <= 8; ++laterOnes)
        {
            SCOPED_TRACE(testing::Message() << "size " << size << ", " << laterOnes << " later");
            for (int place = 0; place < size; ++place)
                EXPECT_EQ(FindEntity(list, *list[place], laterOnes) - list.begin(), place);
            // An entity that is not in the list gives end(), for the empty list too.
            EXPECT_EQ(FindEntity(list, *stranger, laterOnes), list.end());
        }
    }
}

TEST_F(WorldTest, TheFoundSystemFollowsTheListOfSystems)
{
    EXPECT_FALSE(world->GetSystem<HealthRecorder>());
    const Ref<HealthRecorder> first = world->CreateSystem<HealthRecorder>();
    EXPECT_EQ(world->GetSystem<HealthRecorder>(), first);
    EXPECT_EQ(world->GetSystem<Recorder>(), recorder);

    const Ref<HealthRecorder> second = world->CreateSystem<HealthRecorder>();
    EXPECT_EQ(world->GetSystem<HealthRecorder>(), first);
    // The lookup gives the first system of its type in the current order, so moving that one to
    // the end makes the second the answer.
    world->MoveSystemToEnd<HealthRecorder>();
    EXPECT_EQ(world->GetSystem<HealthRecorder>(), second);

    world->Destroy();
    EXPECT_FALSE(world->GetSystem<Recorder>());
}

TEST_F(WorldTest, ALateSystemHearsNothingOfEarlierEntities)
{
    Create(1);
    world->Update(0);
    // Created after the entity has joined. It is not told of the entity afterwards, nor of its
    // leaving, but does hear that the world was cleared.
    const Ref<Recorder> late = world->CreateSystem<Recorder>();
    world->Clear();
    EXPECT_THAT(recorder->calls, ElementsAre("added 1", "removed 1", "cleared"));
    EXPECT_THAT(late->calls, ElementsAre("cleared"));
}

TEST_F(WorldTest, AHeldComponentOutlivesItsEntitysRemoval)
{
    const auto before = Object::LiveCount();
    // Only the component is held from here on; the reference to the entity ends with this
    // statement.
    Ref<Health> health = &Create(3)->Get<Health>();
    world->Clear();
    // The component still reaches its entity after the world has let go of it, so holding a
    // component keeps its entity alive as well.
    EXPECT_TRUE(health->GetEntity().IsRemoved());
    health = nullptr;
    EXPECT_EQ(Object::LiveCount(), before);
}

// Notes how many members it has at each step, which shows whether an entity has joined by the time
// the step runs.
struct Counter : EngineBehaviourSystem
{
    std::vector<std::size_t> sizes;

    void SetComponentTypes(ComponentList& types) override { types.Add<Health>(); }
    void Step(float) override { sizes.push_back(Entities().size()); }
};

using BehaviourSystemTest = EngineTest;

TEST_F(BehaviourSystemTest, ItActsAsASystemUntilItIsDestroyed)
{
    const auto world = New<World>();
    const Weak<Counter> counter = SceneObject::Create()->AddComponent<Counter>();
    counter->AddToWorld(*world);
    world->CreateEntity()->AddComponent<Health>();
    world->Update(0);
    // One step was taken, and the entity added just before that Update already counted in it.
    EXPECT_THAT(counter->sizes, ElementsAre(1));

    // The component goes while the world still exists, so the world's own teardown must cope with
    // a system that is already destroyed.
    counter->DestroyNow();
    EXPECT_NO_THROW(world->Destroy());
}

} // namespace
} // namespace fizzmere::board

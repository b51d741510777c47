/*
 * Checks the scene through components that write a word into one shared string whenever a hook or
 * message reaches them. Tests build objects, run frames with Step and compare the string, so both
 * the order and the number of calls count. Taking the string empties it, which is how a test drops
 * the words of its preparations. A Probe can also run a function once from inside a hook, to
 * change the scene while the engine is going through it. The fixture describes the classes that
 * are copied or sent messages, as those features work from the described fields and methods.
 */
#include "engine/scene/Scene.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "engine/EngineLog.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <ranges>

namespace fizzmere {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Shared by all components here, so that the order of calls between different ones can be seen.
std::string calls;

std::string TakeCalls()
{
    return std::exchange(calls, "");
}

/// The numbers in the tags of the probes that updated since the calls were last taken, in the order of their updates.
std::vector<int> TakeUpdatedNumbers()
{
    std::vector<int> updated;
    // Tags must be a number and a dot, or stoi throws. "12.enabled 12.update 7.update " gives 12
    // and 7, and the empty part after the last space is passed over.
    for (const auto part : std::views::split(TakeCalls(), ' '))
        if (const std::string_view call(part.begin(), part.end()); call.ends_with(".update"))
            updated.push_back(std::stoi(std::string(call.substr(0, call.find('.')))));
    return updated;
}

// Puts a reference inside a described struct within a list, where a copy has to find it too.
struct Link
{
    Weak<SceneObject> target;
};

struct Probe : Component
{
    // Serves the hooks below and is also the handler that messages named "Note" reach, with their
    // text in place of the hook.
    void Note(const std::string& hook) { calls += tag + hook + " "; }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override
    {
        Note("enabled");
        // Cleared before it runs, so it happens once, even if it leads to this hook being called
        // again.
        if (onEnabled)
            std::exchange(onEnabled, nullptr)();
    }
    void OnStarted() override { Note("started"); }
    void LateUpdate() override { Note("late"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnPause(bool) override { Note("pause"); }
    void OnQuit() override { Note("quit"); }
    int UpdateOrder() const override { return order; }
    void Update() override
    {
        Note("update");
        // The function may destroy this very component. It runs from a temporary, and nothing of
        // the probe is touched after it.
        if (onUpdate)
            std::exchange(onUpdate, nullptr)();
    }

    std::string tag;
    // Described as Transient, so a copy starts again from 0.
    int order = 0;
    Weak<Probe> peer;
    std::vector<Link> links;
    std::function<void()> onUpdate;
    std::function<void()> onEnabled;
};

// Adds nothing to Probe. It lets tests check that searches for the base class find it and that
// messages reach the inherited handler.
struct LoudProbe : Probe
{};

/// Registered only once the test has sent it a message.
struct LateProbe : Probe
{};

/// Leaves both per-frame hooks to the defaults.
struct Quiet : Component
{
    void OnStarted() override { calls += tag + "started "; }

    std::string tag;
};

// Derives from Quiet but does update, so what is learnt about Quiet's hooks must not be applied to
// it.
struct Ticking : Quiet
{
    void Update() override { calls += tag + "update "; }
};

struct LateOnly : Component
{
    void LateUpdate() override { calls += tag + "late "; }

    std::string tag;
};

/// Its copy copies a tree of its own as it is made, as a component that keeps a pool may.
struct Nester : Component
{
    void CopyStateFrom(const Component& original) override
    {
        const auto& nester = static_cast<const Nester&>(original);
        // Filled only in the copy, whose own "inside" stays null. The copying happens here, in the
        // midst of copying the outer tree.
        copiedInside = nester.inside ? nester.inside->CopyAsTemplate() : nullptr;
    }

    Ref<SceneObject> inside;
    Ref<SceneObject> copiedInside;
};

/// On its first message it adds a child to the root and broadcasts from another object, as a view's handler may.
struct Grower : Component
{
    void Note(const std::string& hook)
    {
        calls += "grower." + hook + " ";
        // The flag is set before the tree grows, so a message that arrives meanwhile is noted and
        // does nothing more.
        if (std::exchange(hasGrown, true))
            return;
        // The hooks run within AddComponent, before the tag is set, so the log shows a bare
        // "created enabled".
        SceneObject::Create("Late", root)->AddComponent<Probe>()->tag = "late.";
        echo->BroadcastMessage("Note", std::string("echo"));
    }

    // Both must be set before the first message, unless hasGrown is set by hand.
    Weak<SceneObject> root;
    Weak<SceneObject> echo;
    bool hasGrown = false;
};

class SceneTest : public EngineTest
{
protected:
    SceneTest()
    {
        TypeModule& module = types.Module("Test");
        module.Add<Link>("Link").Field("target", &Link::target);
        // A copy takes over the described fields and turns references among them to its own parts,
        // so peer and links have to be listed here.
        module.Add<Probe>("Probe")
            .Base<Component>()
            .Field("tag", &Probe::tag)
            .Field("order", &Probe::order, Transient{})
            .Field("peer", &Probe::peer)
            .Field("links", &Probe::links)
            .Method("Note", &Probe::Note);
        module.Add<LoudProbe>("LoudProbe").Base<Probe>();
        module.Add<Nester>("Nester").Base<Component>();
        module.Add<Grower>("Grower").Base<Component>().Method("Note", &Grower::Note);
    }

    /// A tree of components of that many orders, which start together.
    void ExpectManyStartedInOrder(int orders);

    TypeRegistry types;
};

TEST_F(SceneTest, HooksFollowTheLifeOfAComponent)
{
    const auto parent = SceneObject::Create();
    // Under an inactive parent not even OnCreated runs, so the log stays empty until the parent is
    // switched on.
    parent->SetActive(false);
    const auto probe = SceneObject::Create("", parent)->AddComponent<Probe>();
    Step();
    EXPECT_EQ(TakeCalls(), "");

    parent->SetActive(true);
    EXPECT_EQ(TakeCalls(), "created enabled ");
    Step();
    probe->SetEnabled(false);
    Step();
    probe->SetEnabled(true);
    Engine::SetPaused(true);
    // The frame while the probe was off adds nothing, and switching it on again brings "enabled"
    // but no second "started".
    EXPECT_EQ(TakeCalls(), "started update late disabled enabled pause ");

    parent->Destroy();
    // Asking twice must not run the closing hooks twice.
    parent->Destroy();
    EXPECT_TRUE(probe->Owner()->IsDoomed());
    Step();
    // A doomed component still gets its full last frame. The destruction follows at the end of it.
    EXPECT_EQ(TakeCalls(), "update late disabled destroyed ");
    EXPECT_FALSE(probe);
}

// A hook may switch other objects, or destroy a component that the switch has yet to reach; the switch goes on over
// the rest of its own tree as it found it.
TEST_F(SceneTest, HooksThatSwitchOtherObjectsLetTheSwitchGoOn)
{
    const auto make = [](const std::string& tag, const Weak<SceneObject>& parent) {
        const auto probe = SceneObject::Create("", parent)->AddComponent<Probe>();
        // Set after AddComponent, so probes made under an active parent log their first hooks
        // without a tag. TakeCalls below drops those words.
        probe->tag = tag;
        return probe;
    };
    const auto root = SceneObject::Create();
    root->SetActive(false);
    // The tree is the root with a and c, and a with b and x.
    const auto first = make("a.", root);
    const auto second = make("b.", first->Owner());
    const auto doomed = make("x.", first->Owner());
    const auto third = make("c.", root);
    const auto other = SceneObject::Create();
    const auto elsewhere = make("o.", other);
    make("p.", other);
    other->SetActive(false);
    TakeCalls();

    // Runs while the root is being switched on, after a's turn and before b's and x's.
    first->onEnabled = [&] {
        other->SetActive(true);
        doomed->DestroyNow();
    };
    second->onEnabled = [&] { other->SetActive(false); };
    root->SetActive(true);
    // The words of o and p fall in between, where a's and b's hooks switch them. Nothing is logged
    // for x, which goes before its turn, and c is still reached.
    EXPECT_EQ(TakeCalls(),
              "a.created a.enabled o.enabled p.enabled b.created b.enabled o.disabled p.disabled c.created c.enabled ");
    EXPECT_TRUE(third->IsActiveAndEnabled());
    EXPECT_FALSE(elsewhere->IsActiveAndEnabled());
}

TEST_F(SceneTest, AComponentMadeDuringUpdatesOnlyGetsThatFramesLateUpdate)
{
    const auto object = SceneObject::Create();
    object->AddComponent<Probe>()->onUpdate = [&] {
        const auto late = SceneObject::Create();
        // Switched off first, so that tag and order are in place before the hooks run and the
        // component joins a list.
        late->SetActive(false);
        const auto probe = late->AddComponent<Probe>();
        probe->tag = "b.";
        // Lower than the running probe's 0, so in the late update it comes first, as "b.late late"
        // shows. Its own update still waits for the next frame.
        probe->order = -1;
        late->SetActive(true);
    };
    Step();
    EXPECT_EQ(TakeCalls(), "created enabled started update b.created b.enabled b.started b.late late ");
}

// Once a class's defaults have run, its later components skip the lists; a class derived from it, or one that keeps
// the other hook, is not taken for it.
TEST_F(SceneTest, TheHooksThatAClassLeavesAloneAreLearntForThatClassAlone)
{
    // The type is passed as an argument, because a lambda's template parameter is awkward to name
    // in a call.
    const auto add = []<class T>(std::type_identity<T>, const std::string& tag) {
        const auto component = SceneObject::Create()->AddComponent<T>();
        component->tag = tag;
        return component;
    };
    add(std::type_identity<Quiet>(), "q1.");
    add(std::type_identity<LateOnly>(), "l1.");
    // The first frame calls the default hooks of Quiet and LateOnly, from which the engine can
    // learn that they do nothing.
    Step();
    EXPECT_EQ(TakeCalls(), "q1.started l1.late ");

    const auto quiet = add(std::type_identity<Quiet>(), "q2.");
    add(std::type_identity<Ticking>(), "t.");
    add(std::type_identity<LateOnly>(), "l2.");
    Step();
    // Ticking must update although its base Quiet does not, and the second LateOnly still gets the
    // hook that its class keeps.
    EXPECT_EQ(TakeCalls(), "q2.started t.started t.update l1.late l2.late ");

    // Switching a component off and on makes it join again, which must bring neither hooks that
    // its class lacks nor a second start.
    quiet->SetEnabled(false);
    quiet->SetEnabled(true);
    add(std::type_identity<Ticking>(), "u.");
    Step();
    EXPECT_EQ(TakeCalls(), "u.started t.update u.update l1.late l2.late ");
}

TEST_F(SceneTest, ComponentsThatStartTogetherJoinByTheirOrderAfterTheRunningOnesOfTheirOrder)
{
    const auto add = [](const std::string& tag, int order) {
        const auto object = SceneObject::Create();
        object->SetActive(false);
        const auto probe = object->AddComponent<Probe>();
        probe->tag = tag;
        probe->order = order;
        object->SetActive(true);
    };
    add("a", 1);
    add("b", 0);
    Step();
    add("c", 1);
    add("d", 0);
    // Order -1 goes before all the running ones. Then b, which already runs, leads d and g in
    // order 0, and a leads c and f in order 1: "ebdgacf".
    add("e", -1);
    add("f", 1);
    add("g", 0);
    TakeCalls();
    Step();

    std::string updates;
    for (const std::string_view call : std::views::split(TakeCalls(), ' ') | std::views::transform([](auto part) {
                                           return std::string_view(part.begin(), part.end());
                                       }))
        if (call.ends_with("update"))
            updates += call.front();
    EXPECT_EQ(updates, "ebdgacf");
}

// A level's board starts hundreds of components of a few orders, mixed, in one frame; other trees may bring many.
TEST_F(SceneTest, ManyComponentsThatStartTogetherInMixedOrdersJoinByOrderThenInTheOrderTheyStarted)
{
    // Each call clears up after itself, so the runs do not mix.
    for (const int orders : {4, 16, 17, 40})
        ExpectManyStartedInOrder(orders);
}

void SceneTest::ExpectManyStartedInOrder(int orders)
{
    // The orders run from -orders / 2 upwards. With 4 of them, indices 0 and 4 both get -2 and
    // index 1 gets 1, while index / 50 shifts the pattern now and then.
    constexpr int Count = 301;
    // Mixed, with equals far apart.
    const auto orderOf = [&](int index) { return (index * 7 + index / 50) % orders - orders / 2; };
    const auto parent = SceneObject::Create();
    parent->SetActive(false);
    for (int index = 0; index < Count; ++index)
    {
        const auto probe = SceneObject::Create("", parent)->AddComponent<Probe>();
        probe->tag = std::to_string(index) + ".";
        probe->order = orderOf(index);
    }
    // A single switch enables all of them, so they start together in the next frame, in the order
    // of their indices.
    parent->SetActive(true);
    TakeCalls();
    Step();

    const std::vector<int> updated = TakeUpdatedNumbers();
    std::vector<int> expected(Count);
    std::iota(expected.begin(), expected.end(), 0);
    // Stable, so that equal orders keep the sequence of their indices, which is the one they
    // started in.
    std::ranges::stable_sort(expected, {}, orderOf);
    EXPECT_EQ(updated, expected) << orders << " orders";
    // The probes must be gone before the next number of orders is tried, or they would update
    // along with the new ones.
    parent->DestroyNow();
    Step();
    TakeCalls();
}

// Switched off and on again over a few frames, fewer than the scheduler tidies its lists for: each running component
// still updates once a frame, and a stopped one not at all.
TEST_F(SceneTest, ComponentsSwitchedOffAndOnAgainUpdateOnceAFrame)
{
    constexpr int Count = 120;
    std::vector<Weak<Probe>> probes;
    for (int index = 0; index < Count; ++index)
    {
        const auto object = SceneObject::Create();
        object->SetActive(false);
        const auto probe = object->AddComponent<Probe>();
        probe->tag = std::to_string(index) + ".";
        // Three orders, so that switching also has to find the right place between neighbours of
        // other orders.
        probe->order = index % 3;
        object->SetActive(true);
        probes.push_back(probe);
    }
    Step();

    // What each frame switches; a negative number is switched twice more within the frame.
    const std::vector<std::vector<int>> switches{{3, 50, 77},  {3, 20, -60}, {50, 90, 20},
                                                 {77, 3, -61}, {5, 6},       {5, 90}};
    std::vector<bool> isOn(Count, true);
    for (std::size_t frame = 0; frame < switches.size(); ++frame)
    {
        for (const int each : switches[frame])
        {
            const int index = std::abs(each);
            // Three switches end where one would, but pass through two other states: probe 60 goes
            // off, on and off again before the frame runs.
            for (int time = 0; time < (each < 0 ? 3 : 1); ++time)
            {
                isOn[index] = !isOn[index];
                probes[index]->SetEnabled(isOn[index]);
            }
        }
        // In the first round this drops the updates of the Step before the loop, which would
        // otherwise count as this frame's.
        TakeCalls();
        Step();
        std::vector<int> updated = TakeUpdatedNumbers();
        // Checks the sequence of the orders alone, before the list is sorted by number for the
        // comparison below.
        EXPECT_TRUE(std::ranges::is_sorted(updated, {}, [](int index) { return index % 3; })) << "frame " << frame;
        // Within an order, those switched on again come after those that kept running: only the set is fixed here.
        std::ranges::sort(updated);
        std::vector<int> running;
        for (int index = 0; index < Count; ++index)
            if (isOn[index])
                running.push_back(index);
        // The sorted list keeps duplicates, so a probe that updated twice fails here just as a
        // missing one does.
        EXPECT_EQ(updated, running) << "frame " << frame;
    }
}

TEST_F(SceneTest, AnEscapedErrorIsAnnouncedAndTheFrameGoesOn)
{
    std::vector<EngineLogKind> logged;
    EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) { logged.push_back(entry.kind); });
    const auto object = SceneObject::Create();
    object->AddComponent<Probe>()->onUpdate = [&] {
        // Destroys the object whose update is running and then throws, so the engine has to cope
        // with both in one call.
        object->DestroyNow();
        throw Error("broken");
    };
    SceneObject::Create()->AddComponent<Probe>()->tag = "b.";

    Step();
    // The first probe gets no late update, as it is gone by then, while b goes through its whole
    // frame.
    EXPECT_THAT(TakeCalls(), testing::EndsWith("update disabled destroyed b.update b.late "));
    EXPECT_THAT(logged, ElementsAre(EngineLogKind::Exception));
    EXPECT_THAT(EngineLog::TakeEscapedErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(SceneTest, ACopyPointsIntoItselfAndLeavesNothingBehind)
{
    const auto outside = SceneObject::Create("Outside");
    const auto original = SceneObject::CreateTemplate("Root");
    const auto child = SceneObject::Create("Child", original);
    const auto probe = original->AddComponent<Probe>();
    probe->tag = "a.";
    probe->order = 5;
    probe->peer = child->AddComponent<LoudProbe>();
    // A switched-off component stays so in a copy: the log below has "created" for it but no
    // "enabled".
    probe->peer->SetEnabled(false);
    // One target inside the tree and one outside. The copy must turn the first to its own child
    // and leave the second as it is.
    probe->links = {{child}, {outside}};
    // Parts of a template run no hooks.
    EXPECT_EQ(TakeCalls(), "");

    // Counted before the copy, so that the last check shows whether any of its objects outlive it.
    const auto objectsBefore = Object::LiveCount();
    // Copies the whole tree although it is given a component, and answers with the matching
    // component of the copy.
    const Weak<Probe> copy = Instantiate(probe);
    EXPECT_EQ(TakeCalls(), "a.created a.enabled created ");
    EXPECT_EQ(copy->order, 0);
    EXPECT_TRUE(copy->peer == copy->Owner()->Find("Child")->GetComponent<LoudProbe>());
    EXPECT_TRUE(copy->links[0].target == copy->peer->Owner());
    EXPECT_TRUE(copy->links[1].target == outside);

    const Weak<Probe> peer = copy->peer;
    copy->Owner()->Destroy();
    Step();
    EXPECT_FALSE(copy || peer);
    EXPECT_EQ(Object::LiveCount(), objectsBefore);
}

// The inner copy is made while the outer one still has references to point into itself.
TEST_F(SceneTest, ACopyMadeWhileATreeIsCopiedPointsIntoItselfAsTheOuterOneDoes)
{
    // Gives both trees the same shape and names, with a reference from Child to Other that a copy
    // has to turn to itself.
    const auto fill = [](const Ref<SceneObject>& root) {
        const auto probe = SceneObject::Create("Child", root)->AddComponent<Probe>();
        probe->peer = SceneObject::Create("Other", root)->AddComponent<LoudProbe>();
        return root;
    };
    // The nester comes first, so that the outer copy remaps the probe's peer after the inner copy is made.
    const auto original = SceneObject::CreateTemplate("Outer");
    original->AddComponent<Nester>()->inside = fill(SceneObject::CreateTemplate("Inner"));
    fill(original);

    const auto copy = original->CopyAsTemplate();
    const auto nester = copy->GetComponent<Nester>();
    ASSERT_TRUE(nester && nester->copiedInside);
    // A mix-up between the two copies would leave a peer pointing into the other tree or into an
    // original.
    for (const Ref<SceneObject>& tree : {copy, nester->copiedInside})
        EXPECT_TRUE(tree->Find("Child")->GetComponent<Probe>()->peer == tree->Find("Other")->GetComponent<LoudProbe>())
            << tree->Name();
    TakeCalls();
}

TEST_F(SceneTest, DelayedDestructionTakesTheChildrenOfThatMoment)
{
    const auto parent = SceneObject::Create();
    const auto leaver = SceneObject::Create("", parent);
    parent->Destroy(0.5f);
    // Three steps of 0.125 come to 0.375, short of the 0.5 asked for, so the parent still stands.
    // The step after them reaches 0.5 exactly, as these fractions are exact in binary.
    Step(3, 0.125f);
    leaver->SetParent(nullptr);
    // Joins after the call to Destroy but before the time is up, and so goes with its parent. The
    // leaver, which had been a child at the call, stays.
    const auto joiner = SceneObject::Create("", parent);
    Step(1, 0.125f);
    EXPECT_FALSE(parent || joiner);
    EXPECT_TRUE(leaver);
}

// An object that is not turned takes a shorter way to its matrix; turned or not, negative zeros and scales included,
// the matrix must be the bits that the rotation's own matrix, scaled, gives under its parent's.
TEST_F(SceneTest, TheMatrixOfAnObjectIsThatOfItsRotationAndScaleUnderItsParentsToTheBit)
{
    const Quaternion turned = FromEulerAngles({0, 0, 37});
    // The fourth rotation turns nothing although its w is -1. The last is almost no turn, yet it
    // leaves about 2e-30 in the matrix, which would be lost if it were taken for none.
    const struct
    {
        Quaternion rotation;
        Vector3 scale;
    } cases[] = {
        {Quaternion(1, 0, 0, 0), {1, 1, 1}},
        {Quaternion(1, 0, 0, 0), {-2, 0.5f, 0}},
        {Quaternion(1, -0.f, 0, -0.f), {-1, 3, 1}},
        {Quaternion(-1, 0, 0, 0), {1, 2, 3}},
        {turned, {1.5f, -1, 1}},
        {Quaternion(1, 0, 0, 1e-30f), {1, 1, 1}},
    };
    const auto parent = SceneObject::Create();
    parent->SetLocalPosition({3, -4, 5});
    parent->SetLocalRotation(turned);
    parent->SetLocalScale({2, -0.5f, 1});
    for (const auto& each : cases)
    {
        SCOPED_TRACE(testing::Message() << "rotation " << each.rotation.w << " " << each.rotation.x << " "
                                        << each.rotation.y << " " << each.rotation.z << ", scale " << each.scale.x
                                        << " " << each.scale.y << " " << each.scale.z);
        const auto child = SceneObject::Create("", parent);
        child->SetLocalPosition({7, 0.25f, -1});
        child->SetLocalRotation(each.rotation);
        child->SetLocalScale(each.scale);

        // Rotation first, then scale on its columns, then the position as the last column. Another
        // sequence of operations could round differently.
        Matrix local = glm::scale(glm::mat4_cast(each.rotation), each.scale);
        local[3] = Vector4(7, 0.25f, -1, 1);
        Matrix parentMatrix = glm::scale(glm::mat4_cast(turned), Vector3(2, -0.5f, 1));
        parentMatrix[3] = Vector4(3, -4, 5, 1);
        const Matrix expected = parentMatrix * local;
        // Compared as bytes, because == takes 0 and -0 for equal.
        EXPECT_EQ(std::memcmp(&child->LocalToWorld(), &expected, sizeof expected), 0);
        child->DestroyNow();
    }
}

TEST_F(SceneTest, ReparentingKeepsWorldValuesAndSurvivesScaleZero)
{
    const auto parent = SceneObject::Create();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 2});
    const auto child = SceneObject::Create();
    child->SetPosition({10, 4, 0});

    child->SetParent(parent);
    // The child lies 4 above the parent. Turned back by 90 degrees that is 4 along x, and halved
    // by the scale of 2 it is 2.
    EXPECT_LT(glm::distance(child->LocalPosition(), {2, 0, 0}), 1e-4f);
    // No turn in the world less the parent's 90 is -90, which is given as 270.
    EXPECT_NEAR(child->LocalEulerAngles().z, 270, 1e-3f);
    EXPECT_EQ(child->LocalScale(), Vector3(0.5f));
    EXPECT_LT(glm::length(Vector3(child->WorldToLocal() * Vector4(10, 4, 0, 1))), 1e-4f);
    // Would make the parent a descendant of its own child.
    EXPECT_THROW(parent->SetParent(child), Error);

    // A scale of zero cannot be undone, so the wanted position is out of reach and the child stays
    // at the parent's own.
    parent->SetLocalScale(Vector3(0));
    child->SetPosition({1, 2, 3});
    EXPECT_EQ(child->Position(), Vector3(10, 0, 0));
    EXPECT_LT(glm::distance(ToEulerAngles(FromEulerAngles({20, 200, 310})), {20, 200, 310}), 1e-2f);
}

TEST_F(SceneTest, SearchesAndMessagesSkipInactiveObjects)
{
    const auto root = SceneObject::Create("Root");
    SceneObject::Create("On", root)->AddComponent<LoudProbe>();
    const auto off = SceneObject::Create("Off", root);
    off->AddComponent<Probe>();
    off->SetActive(false);
    TakeCalls();

    // Finds the LoudProbe through its base class and passes over the probe that is switched off,
    // which Inactive::Include brings back below.
    EXPECT_EQ(Scene::FindComponents<Probe>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(Inactive::Include).size(), 2u);
    EXPECT_TRUE(Scene::Find("On") && !Scene::Find("Off"));
    // SendMessage asks only the object itself, and the root has no component. The broadcast goes
    // down the tree and reaches the active child.
    EXPECT_FALSE(root->SendMessage("Note", "hello"));
    EXPECT_TRUE(root->BroadcastMessage("Note", "hello"));
    EXPECT_EQ(TakeCalls(), "hello ");
}

TEST_F(SceneTest, AMessageReachesTheClassesThatDescribeItWhateverWasSentBeforeAndClassesRegisteredLater)
{
    const auto root = SceneObject::Create("Root");
    root->AddComponent<Probe>()->tag = "probe.";
    // Marked as grown, so it only notes its messages and never uses root and echo, which are not
    // set here.
    SceneObject::Create("Child", root)->AddComponent<Grower>()->hasGrown = true;
    // It inherits Note in C++, but its class is not described yet, so the messages before the
    // registration pass it by.
    SceneObject::Create("Late", root)->AddComponent<LateProbe>()->tag = "late.";
    TakeCalls();

    EXPECT_TRUE(root->BroadcastMessage("Note", std::string("a")));
    EXPECT_FALSE(root->BroadcastMessage("Unheard"));
    EXPECT_TRUE(root->SendMessage("Note", std::string("b")));
    // "Late" is the name of an object, not of a method.
    EXPECT_FALSE(root->SendMessage("Late"));
    EXPECT_EQ(TakeCalls(), "probe.a grower.a probe.b ");

    types.Module("Later").Add<LateProbe>("LateProbe").Base<Probe>();
    // The same message was sent before the registration, so what was found out then about its
    // receivers must not be relied on now.
    EXPECT_TRUE(root->BroadcastMessage("Note", std::string("c")));
    EXPECT_EQ(TakeCalls(), "probe.c grower.c late.c ");
}

TEST_F(SceneTest, ABroadcastReachesTheTreeAsItWasInOrderThoughItsHandlersChangeItOrBroadcastAgain)
{
    const auto tagged = [](std::string name, const Weak<SceneObject>& parent, std::string tag) {
        const auto object = SceneObject::Create(std::move(name), parent);
        object->AddComponent<Probe>()->tag = std::move(tag);
        return object;
    };
    const auto root = tagged("Root", nullptr, "root.");
    const auto first = tagged("First", root, "first.");
    const auto grower = first->AddComponent<Grower>();
    tagged("Inner", first, "inner.");
    const auto second = tagged("Second", root, "second.");
    tagged("Deep", second, "deep.");
    // Switches off the object named Off, the parent of the new one, so neither of the two should
    // hear a broadcast.
    tagged("Hidden", tagged("Off", root, "off."), "hidden.")->Parent()->SetActive(false);
    grower->root = root;
    grower->echo = second;
    TakeCalls();

    EXPECT_TRUE(root->BroadcastMessage("Note", std::string("hello")));
    // The new child is created in the midst of the broadcast and left out of it. The echo reaches
    // Second and Deep before their own hello, and Inner still gets its turn afterwards.
    EXPECT_EQ(TakeCalls(), "root.hello first.hello grower.hello created enabled second.echo deep.echo "
                           "inner.hello second.hello deep.hello ");
    EXPECT_TRUE(root->BroadcastMessage("Note", std::string("again")));
    // The growth happens once, and now the new child is part of the tree and comes last.
    EXPECT_EQ(TakeCalls(), "root.again first.again grower.again inner.again second.again deep.again late.again ");
    // A broadcast that starts at an inactive object reaches nothing and says so.
    EXPECT_FALSE(root->Find("Off")->BroadcastMessage("Note", std::string("unheard")));
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(SceneTest, KeptObjectsOutliveTheSceneUntilShutdown)
{
    const auto kept = SceneObject::Create();
    kept->KeepAcrossScenes();
    kept->AddComponent<Probe>();
    const auto other = SceneObject::Create();
    Time::SetScale(0.5f);
    Step(2, 1);
    Scene::Unload();
    Step(1, 1);
    EXPECT_FALSE(other);
    // Three frames of one second at half speed make 1.5 seconds of game time. One of them came
    // after the scene was unloaded, hence 0.5 since then, while real time ignores the scale.
    EXPECT_EQ(Time::GameTime(), 1.5f);
    EXPECT_EQ(Time::TimeSinceSceneLoad(), 0.5f);
    EXPECT_EQ(Time::RealTime(), 3);

    TakeCalls();
    Engine::Shutdown();
    // The kept probe lives until here and hears of the quitting before it is taken down.
    EXPECT_EQ(TakeCalls(), "quit disabled destroyed ");
}

} // namespace
} // namespace fizzmere

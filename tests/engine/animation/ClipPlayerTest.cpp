/*
 * Steps a clip player through frames and checks the poses, events and errors that result. The
 * fixture's clip moves a child object and a component's field by curves, and calls that
 * component's methods by name. Tests alter this clip in place, each on a fixture of its own.
 */
#include "engine/animation/ClipPlayer.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/Allocations.h"
#include "tests/support/EngineTest.h"

namespace fizzmere {
namespace {

using testing::ElementsAre;

struct Lamp : Component
{
    void Say(std::string word) { said.push_back(word); }
    void Restart() { Owner()->GetComponent<ClipPlayer>()->Play(); }

    float glow = 0;
    std::vector<std::string> said;
};

class ClipPlayerTest : public EngineTest
{
protected:
    ClipPlayerTest()
    {
        // The clip names its targets as text, so the field and methods are registered under the
        // names its curves and events use.
        TypeRegistry::Global()
            .Module("Test")
            .Add<Lamp>("Lamp")
            .Base<Component>()
            .Field("glow", &Lamp::glow)
            .Method("Say", &Lamp::Say)
            .Method("Restart", &Lamp::Restart);
        // No object is called Gone, so playing has to pass over that curve. The events are listed
        // end first but expected in order of time.
        player->clips = {{.name = "Wave",
                          .curves = {{"Arm:position.y", AnimationCurve::Linear(0, 0, 1, 100)},
                                     {"Gone:scale", AnimationCurve::Linear(0, 0, 1, 1)},
                                     {"Lamp.glow", AnimationCurve::Linear(0, 1, 1, 3)}},
                          .events = {{1, "Say", "end"}, {0, "Say", "start"}}}};
    }

    // Members are initialised in the order declared, and the three below are all made from root.
    Weak<SceneObject> root = SceneObject::Create("Root");
    Weak<SceneObject> arm = SceneObject::Create("Arm", root);
    Weak<Lamp> lamp = root->AddComponent<Lamp>();
    Weak<ClipPlayer> player = root->AddComponent<ClipPlayer>();
};

TEST_F(ClipPlayerTest, PlaysOnceAndEndsOnItsLastPose)
{
    player->Play("Wave");
    // A quarter of the way, 0 to 100 gives 25 and 1 to 3 gives 1 + 0.25 * 2 = 1.5.
    Step(1, 0.25f);
    EXPECT_EQ(arm->LocalPosition().y, 25);
    EXPECT_EQ(lamp->glow, 1.5f);

    StepSeconds(2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(arm->LocalPosition().y, 100);
    EXPECT_THAT(lamp->said, ElementsAre("start", "end"));
    EXPECT_THROW(player->Play("Bow"), Error);
}

TEST_F(ClipPlayerTest, SamplesWithoutAFrameAndKeepsThePoseWhenStopped)
{
    player->Play();
    player->SetClipTime(0.5f);
    // Writes the pose at once, with no step; the steps after Stop neither move it nor fire the
    // event at 0.
    player->Sample();
    player->Stop();
    Step(5);
    EXPECT_EQ(arm->LocalPosition().y, 50);
    EXPECT_TRUE(lamp->said.empty());

    // A part that position lacks is an error, unlike a missing object.
    player->clips[0].curves["Arm:position.w"] = {};
    EXPECT_THROW(player->clips[0].Sample(*root, 0), Error);
}

TEST_F(ClipPlayerTest, ALoopRepeatsItsEventsAndAnEventMayRestartTheClip)
{
    player->clips[0].wrap = WrapMode::Loop;
    player->Play();
    // Nine steps make 2.25 seconds: starts at 0, 1 and 2, ends at 1 and 2, and a pose a quarter
    // into the third round.
    Step(9, 0.25f);
    EXPECT_EQ(arm->LocalPosition().y, 25);
    EXPECT_THAT(lamp->said, ElementsAre("start", "end", "start", "end", "start"));

    player->clips[0].wrap = WrapMode::Clamp;
    player->clips[0].events = {{1, "Restart"}};
    player->Play();
    // The clip would end at 1 second, but the event there plays it anew, leaving it about half a
    // second in.
    StepSeconds(1.5f);
    EXPECT_TRUE(player->IsPlaying());
}

// A map keeps a few clips looping on its buttons in every frame.
TEST_F(ClipPlayerTest, LoopingClipsAdvanceWithoutTakingMemory)
{
    const Weak<SceneObject> other = SceneObject::Create("Other");
    const Weak<ClipPlayer> second = other->AddComponent<ClipPlayer>();
    second->clips = {{.name = "Spin", .curves = {{"position.x", AnimationCurve::Linear(0, 0, 1, 10)}}}};
    for (const Weak<ClipPlayer>& each : {player, second})
    {
        each->clips[0].wrap = WrapMode::Loop;
        each->clips[0].events.clear();
        each->Play();
    }
    // Kept outside the count, so the first frame's setup is not measured; its length is the
    // FrameSeconds added to 0.75 below.
    Step();

    const std::optional<int> allocations = CountAllocations([&] { Step(3, 0.25f); });
    EXPECT_EQ(allocations.value_or(0), 0);
    EXPECT_NEAR(arm->LocalPosition().y, 100 * (0.75f + Engine::FrameSeconds), 1e-3f);
    EXPECT_TRUE(second->IsPlaying());
}

} // namespace
} // namespace fizzmere

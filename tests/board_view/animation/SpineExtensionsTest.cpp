/*
 * Checks the helpers that find events in a skeleton animation and play or wait by them. The single
 * animation moves a bone evenly, so a pose tells the time at which the animation stands. Helpers
 * that take time are run as fibers, either to their end or step by step, and tests then look for
 * handlers left behind on the player or its track.
 */
#include "board_view/animation/SpineExtensions.h"

#include "foundation/fibers/Fiber.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"

namespace fizzmere::board_view {
namespace {

using namespace SpineExtensions;

/// The bone's x is a hundred times the animation's time.
class SpineExtensionsTest : public EngineTest
{
protected:
    float Pose() const { return spine->GetSkeleton().FindBone("a")->local.position.x; }

    Weak<SkeletonPlayer> spine = InstantiateJson(R"({"SkeletonPlayer": {"data": {"bones": {"a": {}}, "animations": {
      "Walk": {"translate": {"a": [[0, 0, "Linear"], [1, [100, 0]]]},
               "events": [[0.2, "step"], [0.25, "idle_start"], [0.5, "step"], [0.6, "jump_end"], [0.75, "idle_end"]]}}}}})")
                                     ->GetComponent<SkeletonPlayer>();
};

TEST_F(SpineExtensionsTest, LooksEventsUp)
{
    EXPECT_THAT(GetEventTimings(*spine, "Walk", "step"), testing::ElementsAre(0.2f, 0.5f));
    EXPECT_EQ(GetEventTime(*spine, "Fly", "step"), NotFound);
    // The name occurs at 0.2 and 0.5, and playing starts from the later one. The pose is applied
    // at once, without a step.
    EXPECT_EQ(PlayStartingFromEvent(*spine, "Walk", "step"), 0.5f);
    EXPECT_EQ(Pose(), 50);
    // There is only one event with this ending, so the random choice is certain.
    EXPECT_EQ(GetRandomStartOfLoopEventName(*spine, "Walk"), "idle_start");
    EXPECT_EQ(GetEndOfLoopEventName(*spine, "Walk", "idle_start"), "idle_end");
    // The case of the name matters, and no match gives an empty text.
    EXPECT_EQ(GetEndOfLoopEventName(*spine, "Walk", "Idle_Start"), "");
}

TEST_F(SpineExtensionsTest, ALoopStaysInItsSpanUntilItIsTerminated)
{
    const auto fiber = New<Fiber>(PlayLoopBetweenEvents(spine, "Walk", "idle_start", "idle_end"));
    for (int frame = 0; frame < 100; ++frame, Step())
        ASSERT_THAT(Pose(), testing::AllOf(testing::Ge(25), testing::Le(75)));

    fiber->Terminate();
    EXPECT_FALSE(spine->UpdatingLocals.HasSubscribers());
    // Once the loop is let go, the animation runs on beyond idle_end at 75 and then wraps round to
    // its beginning.
    EXPECT_TRUE(StepUntil([&] { return Pose() > 90; }, 1));
    EXPECT_TRUE(StepUntil([&] { return Pose() < 10; }, 1));
    EXPECT_EQ(RunToEnd(PlayLoopBetweenEvents(spine, "Walk", "step", "step")), 0);
}

TEST_F(SpineExtensionsTest, ATimelineRepeatsOrRunsBackwardsAndEndsOnItsLastPose)
{
    // The span runs backwards from 75 to 25 in 4 seconds, which the repeats share. After one
    // second a single run has done a quarter, 75 - 12.5; with three runs the first has done three
    // quarters, 75 - 37.5.
    for (const auto& [repeats, midway, last] : {std::tuple(1, 62.5f, 25), {3, 37.5f, 75}})
    {
        const auto fiber =
            New<Fiber>(PlayTimeline(spine, "Walk", "idle_end", "idle_start", 4, repeats), FiberBucket::Manual);
        Step(1, 1);
        fiber->Step();
        fiber->Step();
        // Advancing the player must not move the pose, as the timeline alone sets it.
        spine->Advance(0.3f);
        EXPECT_EQ(Pose(), midway);
        fiber->StepUntilTerminated();
        EXPECT_EQ(Pose(), last);
    }
}

TEST_F(SpineExtensionsTest, WaitsForEventsAndLeavesNoHandler)
{
    // Nothing plays yet, so there is no event to wait for and the wait ends at once.
    EXPECT_EQ(RunToEnd(WaitForEvent(spine, "step")), 0);
    // The event at 0.6 seconds is reached after 36 frames at 60 a second.
    EXPECT_NEAR(RunToEnd(PlayUntilEvent(spine, "Walk", "jump_end")), 36, 1);
    EXPECT_FALSE(spine->Tracks().Current(0)->EventPassed.HasSubscribers());

    float left = 0;
    EXPECT_EQ(RunToEnd(WaitUntilEvent(spine, "Walk", "step", [&](float seconds) { left = seconds; })), 0);
    // The track stands just after 0.6 and the last "step" was at 0.5, so the time left is negative
    // and the wait is over.
    EXPECT_NEAR(left, -0.1f, 0.04f);
}

} // namespace
} // namespace fizzmere::board_view

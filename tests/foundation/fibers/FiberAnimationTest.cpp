/*
 * Plays curve animations and a position shake frame by frame and compares the values passed to the
 * callback or the object's position. Values collects one whole animation; the other tests hold a
 * Fiber to look at it midway.
 */
#include "foundation/fibers/FiberAnimation.h"

#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "tests/support/EngineTest.h"

namespace fizzmere {
namespace {

using namespace FiberAnimation;
using testing::ElementsAre;

struct FiberAnimationTest : EngineTest
{
    static std::vector<float> Values(float duration, AnimationCurve curve, float frameSeconds, bool clamp = false)
    {
        std::vector<float> values;
        // Sets the frame time before the animation starts, so that its first frame is no different
        // from the later ones.
        Step(1, frameSeconds);
        RunToEnd(Animate(duration, curve, [&](float value) { values.push_back(value); }, clamp), frameSeconds);
        return values;
    }
};

TEST_F(FiberAnimationTest, PlaysTheWholeCurveOverTheDuration)
{
    const auto curve = AnimationCurve::Linear(0, 0, 0.5f, 8);
    EXPECT_THAT(Values(0, {}, 0.125f), ElementsAre(0, 0.5f, 1, 1));
    // Duration 0 keeps the curve's own 0.5 s, four steps of 2 at 0.125 s; 0.25 s squeezes it into
    // two steps of 4. The end value comes twice.
    EXPECT_THAT(Values(0, curve, 0.125f), ElementsAre(0, 2, 4, 6, 8, 8));
    EXPECT_THAT(Values(0.25f, curve, 0.125f), ElementsAre(0, 4, 8, 8));
    EXPECT_FLOAT_EQ(Values(1, {}, 0.1f, true)[1], 0.0333f);
}

TEST_F(FiberAnimationTest, FastForwardsOneAnimationEvenWhenTimeStandsStill)
{
    SetFastForwardNextAnimation(true);
    EXPECT_THAT(Values(1, {}, 0), ElementsAre(0, 1));
    // The request is used up by the first animation, so this one is still running.
    EXPECT_FALSE(New<Fiber>(Animate(1, [](float) {}))->IsTerminated());
}

TEST_F(FiberAnimationTest, AShakeIsUndoneWhenTerminatedAndOutlivesItsObject)
{
    const Vector3 home(1, 2, 3);
    const auto object = SceneObject::Create();
    object->SetLocalPosition(home);

    const auto fiber = New<Fiber>(ShakeDecreasingLocalPosition(object));
    EXPECT_NE(object->LocalPosition(), home);
    fiber->Terminate();
    EXPECT_EQ(object->LocalPosition(), home);

    object->Destroy();
    RunToEnd(ShakeDecreasingLocalPosition(object));
}

} // namespace
} // namespace fizzmere

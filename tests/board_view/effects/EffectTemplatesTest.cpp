/*
 * Spawns effects from their real templates and looks at the rendered picture to see whether they
 * show and whether they disappear again. The fixture sets up a small square screen and a camera
 * with a plain blue background, so one red pixel is enough to prove that an effect was drawn. The
 * first test runs a list of effects by name, and the second steers the replay finger through a
 * parameter object it shares with the effect.
 */
#include "board_view/effects/EffectNames.h"
#include "board_view/effects/EffectPool.h"
#include "board_view/effects/FlightEffects.h"
#include "board_view/effects/ReplayFingerEffect.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"

namespace fizzmere::board_view {
namespace {

class EffectTemplatesTest : public EngineTest
{
protected:
    static constexpr int Side = 200;

    EffectTemplatesTest()
    {
        Screen::Resize(Side, Side);
        InstantiateJson(R"({"z": -500, "Camera": {"orthographicSize": 320, "backgroundColor": "#0000FF"}})");
    }

    /// The background has no red in it, and every effect has some.
    bool IsAnythingDrawn()
    {
        // Captures the frame stepped last, so a test has to step after a change before it asks.
        const Image image = device.Capture(Graphics::Frame());
        for (int y = 0; y < Side; ++y)
        {
            for (int x = 0; x < Side; ++x)
            {
                if (image.At(x, y).r > 0)
                    return true;
            }
        }
        return false;
    }

    GraphicsDevice device;
    Ref<EffectPool> pool = EffectPool::CreateInstance(false);
};

TEST_F(EffectTemplatesTest, TextsAndTrailsShowAndLeaveNothingBehindOnEveryUse)
{
    const AftermathMovesTrailEffect::Parameters flight{{-200, 200, -20}, {200, -100, -20}, 0.05f};
    const std::pair<std::string_view, EffectParameters> cases[] = {
        {EffectNames::DriftingPoints, {std::string("1200")}},
        {EffectNames::CollectEffect, {}},
        {EffectNames::AftermathMovesTrailEffect, {Any(flight)}},
        {EffectNames::GameMessage, {std::string("Extra moves")}},
        {EffectNames::HotStreakEffect, {}},
    };
    for (const auto& [name, parameters] : cases)
    {
        SCOPED_TRACE(name);
        // The second round starts after the first has ended, so it also shows that a used effect
        // can appear again.
        for (int use = 0; use < 2; ++use)
        {
            ASSERT_TRUE(pool->SpawnEffect(name, {}, 0, parameters));
            StepSeconds(0.35f);
            EXPECT_TRUE(IsAnythingDrawn());

            EXPECT_TRUE(StepUntil([&] { return !pool->AnyEffectsPlaying(); }, 2));
            // The effect may have been drawn in the very frame in which it ended, so one more
            // frame is needed for a clean picture.
            Step();
            EXPECT_FALSE(IsAnythingDrawn());
        }
    }
}

TEST_F(EffectTemplatesTest, TheReplayFingerFollowsAndTapsUntilItIsDisabled)
{
    // The effect and the test hold the same object: what is written here later reaches the running
    // finger.
    const auto controls = New<ReplayFingerEffect::Parameters>();
    const auto finger = pool->SpawnEffect(EffectNames::ReplayFingerEffect, {}, 0, {Any(controls)})
                            ->Owner()
                            ->GetComponentInChildren<SkeletonPlayer>();
    controls->position = {120, -40, 77};
    Step(2);
    // The finger takes x and y from the controls but not their z of 77; it keeps the depth of -10.
    EXPECT_EQ(finger->Owner()->Position(), Vector3(120, -40, -10));
    EXPECT_FALSE(finger->Tracks().Current(0));
    EXPECT_TRUE(IsAnythingDrawn());

    controls->Click();
    StepSeconds(0.42f);
    EXPECT_TRUE(finger->Tracks().Current(0));

    StepSeconds(0.5f);
    // Disabling ends the effect itself, after which a click on the old controls must not start an
    // animation.
    controls->enabled = false;
    Step(2);
    EXPECT_FALSE(pool->AnyEffectsPlaying());
    controls->Click();
    EXPECT_FALSE(finger->Tracks().Current(0));
}

} // namespace
} // namespace fizzmere::board_view

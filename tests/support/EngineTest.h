#pragma once

#include "core/routine/Routine.h"
#include "engine/Engine.h"

#include <gmock/gmock.h>

#include <functional>

namespace fizzmere {

/// A headless engine on a simulated clock that starts at 2026-01-15 12:00:00 UTC, with a seeded random source and all
/// of the game's types. The registry is not frozen, so a test may add its own. An error that escapes a hook fails the
/// test, unless the test takes it with EngineLog::TakeEscapedErrors(). Workers and requests run in lockstep
/// with the frames; see BackgroundOperation::SetLockstep for a test whose server never answers.
class EngineTest : public testing::Test
{
public:
    static void Step(int frames = 1, float frameSeconds = Engine::FrameSeconds);
    static void StepSeconds(float seconds);

    /// Steps until the condition holds; false when that takes more than `seconds` of simulated time.
    [[nodiscard]] static bool StepUntil(const std::function<bool()>& condition, float seconds = 30);

    /// Runs the routine on a fiber until it ends and returns the number of frames that took, 0 if it never yields one.
    /// What it throws is thrown here, and so is an error when it needs more than `seconds` of simulated time.
    static int RunToEnd(Routine routine, float frameSeconds = Engine::FrameSeconds, float seconds = 120);

protected:
    EngineTest();
    ~EngineTest() override;

    /// Shuts the engine down while the fixture's members are still there.
    void TearDown() override;
};

} // namespace fizzmere

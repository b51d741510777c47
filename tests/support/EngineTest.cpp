/*
 * Sets up a repeatable engine for each test and moves it on frame by frame. The constructor fixes
 * the types, clock, random source and worker pace first. The stepping helpers all come down to
 * Engine::RunFrame, and the destructor turns errors left in the log into test failures.
 */
#include "tests/support/EngineTest.h"

#include "core/Error.h"
#include "engine/EngineLog.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/workers/BackgroundOperation.h"
#include "foundation/fibers/Fiber.h"
#include "game/RegisterTypes.h"

#include <cmath>

namespace fizzmere {

namespace {

int FramesIn(float seconds)
{
    return static_cast<int>(std::lround(seconds * Engine::FramesPerSecond));
}

} // namespace

EngineTest::EngineTest()
{
    using namespace std::chrono;
    game::RegisterAllTypes();
    Time::Simulate(sys_days(2026y / January / 15) + 12h);
    Random::Seed(1);
    BackgroundOperation::SetLockstep(BackgroundOperation::usualPatience);
}

EngineTest::~EngineTest()
{
    // Covers a derived fixture whose constructor threw, since TearDown does not run then. Errors
    // are taken afterwards, so those of the shutdown count too.
    Engine::Shutdown();
    for (const std::string& error : EngineLog::TakeEscapedErrors())
        ADD_FAILURE() << "An error escaped: " << error;
}

void EngineTest::TearDown()
{
    Engine::Shutdown();
}

void EngineTest::Step(int frames, float frameSeconds)
{
    for (int i = 0; i < frames; ++i)
        Engine::RunFrame(frameSeconds);
}

void EngineTest::StepSeconds(float seconds)
{
    Step(FramesIn(seconds));
}

bool EngineTest::StepUntil(const std::function<bool()>& condition, float seconds)
{
    // The condition is tested before each frame and once after the last, so 0 seconds means one
    // test and no frame.
    for (int framesLeft = FramesIn(seconds); !condition(); --framesLeft)
    {
        if (framesLeft == 0)
            return false;
        Step();
    }
    return true;
}

int EngineTest::RunToEnd(Routine routine, float frameSeconds, float seconds)
{
    const auto fiber = New<Fiber>(std::move(routine), FiberBucket::Manual);
    int frames = 0;
    for (; fiber->Step(); ++frames)
    {
        // Frames of length 0 count as Engine::FrameSeconds, or an endless routine would never
        // reach the limit. With frames of 0.5 and a limit of 120, the check passes at 240 frames
        // and throws at 241.
        if (frames * static_cast<double>(frameSeconds > 0 ? frameSeconds : Engine::FrameSeconds) > seconds)
            throw Error(ErrorKind::Timeout, "The routine does not end:\n" + fiber->ToString());
        Step(1, frameSeconds);
    }
    return frames;
}

} // namespace fizzmere

/*
 * Keeps frame time, which BeginFrame alone advances, apart from the real and wall clocks, which
 * follow the system until Simulate replaces them with stored values. Once simulated, those clocks
 * move by Skip, which BeginFrame calls for each frame. The simulated values are atomic for readers
 * on other threads; the frame values are plain variables.
 */
#include "engine/time/Time.h"

#include "core/Error.h"

#include <algorithm>
#include <atomic>

namespace fizzmere {

namespace {

using SystemClock = std::chrono::system_clock;
using Seconds = std::chrono::duration<double>;

const auto processStart = std::chrono::steady_clock::now();

float timeScale = 1;
float unscaledDelta = 0;
float delta = 0;
double gameTime = 0;
double sceneLoadTime = 0;
int frameCount = 0;

std::atomic<bool> simulated = false;
std::atomic<double> simulatedRealTime = 0;
std::atomic<SystemClock::time_point> simulatedWallClock;

} // namespace

float Time::DeltaTime()
{
    return delta;
}

float Time::UnscaledDeltaTime()
{
    return unscaledDelta;
}

float Time::GameTime()
{
    return static_cast<float>(gameTime);
}

double Time::PreciseGameTime()
{
    return gameTime;
}

float Time::TimeSinceSceneLoad()
{
    return static_cast<float>(gameTime - sceneLoadTime);
}

double Time::RealTime()
{
    return simulated ? simulatedRealTime.load() : Seconds(std::chrono::steady_clock::now() - processStart).count();
}

SystemClock::time_point Time::WallClock()
{
    return simulated ? simulatedWallClock.load() : SystemClock::now();
}

void Time::SetScale(float scale)
{
    timeScale = std::max(0.0f, scale);
}

int Time::FrameCount()
{
    return frameCount;
}

void Time::Simulate(SystemClock::time_point wallClock)
{
    // Stored before the flag, so that a thread that sees the flag set also sees this date.
    simulatedWallClock = wallClock;
    simulated = true;
}

void Time::Skip(double seconds)
{
    if (!simulated)
        throw Error(ErrorKind::InvalidOperation, "Only simulated time can be skipped");
    // Only the wall clock can go back: Skip(-5) takes five seconds off the date and leaves the
    // real time as it was.
    simulatedRealTime = simulatedRealTime + std::max(0.0, seconds);
    simulatedWallClock = simulatedWallClock.load() + std::chrono::round<SystemClock::duration>(Seconds(seconds));
}

void Time::BeginFrame(float seconds)
{
    ++frameCount;
    unscaledDelta = seconds;
    delta = seconds * timeScale;
    gameTime += delta;
    // Takes the unscaled length: at scale 0 the game time stands still, yet a frame of 0.02 still
    // moves the simulated clocks by 0.02.
    if (simulated)
        Skip(seconds);
}

void Time::MarkSceneLoad()
{
    sceneLoadTime = gameTime;
}

} // namespace fizzmere

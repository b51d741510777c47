#pragma once

#include <chrono>

namespace fizzmere {

/// The engine's clocks, in seconds. The real and the wall clock may be read from any thread.
class Time
{
public:
    /// The length of this frame, with and without the scale.
    static float DeltaTime();
    static float UnscaledDeltaTime();

    /// The sum of the frames so far, with and without the scale.
    static float GameTime();
    static double PreciseGameTime();
    static float TimeSinceSceneLoad();

    /// Since the start of the process. It also runs within a frame and while the game is paused.
    static double RealTime();

    /// The wall clock; engine/time/Clock.h gives it as a date.
    static std::chrono::system_clock::time_point WallClock();

    static void SetScale(float scale);
    static int FrameCount();

    /// From now on the real and the wall clock move only with the frames and with Skip. Call again to set the date.
    static void Simulate(std::chrono::system_clock::time_point wallClock);

    /// Moves the simulated real and wall clock without a frame, as a stay in the background does.
    static void Skip(double seconds);

private:
    friend class Engine;
    friend class Scene;

    static void BeginFrame(float seconds);
    static void MarkSceneLoad();
};

} // namespace fizzmere

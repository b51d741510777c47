#pragma once

#include "core/object/Event.h"

#include <functional>

namespace fizzmere {

/// Where the engine's services run. Component updates come after Input and late updates after Clips; deferred
/// destruction comes after Draw.
enum class FramePhase
{
    Input,
    Clips,
    Meshes,
    Draw,
    End,
};

/// The frame and the life of the process. A host (the window, the driver, a test) calls it; it knows none of them.
class Engine
{
public:
    static constexpr int FramesPerSecond = 60;
    static constexpr float FrameSeconds = 1.0f / FramesPerSecond;

    static void RunFrame(float seconds = FrameSeconds);

    /// Runs `step` in every frame from now on. A service adds its steps when it is first used.
    static void AddFrameStep(FramePhase phase, std::function<void()> step);

    /// Each tells the components of a change. PauseChanged follows their hooks.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    static bool IsPaused();
    static bool IsFocused();
    static Event<bool>& PauseChanged();

    /// Asks the host to stop after this frame.
    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    static int ExitCode();

    /// Runs the quit hooks, destroys the scene, then runs the shutdown steps, the latest first. Only the first call
    /// acts.
    static void Shutdown();
    static bool IsShuttingDown();
    static void AddShutdownStep(std::function<void()> step);
};

} // namespace fizzmere

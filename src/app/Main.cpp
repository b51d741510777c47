/*
 * Opens the window, starts the game and runs frames until a quit is requested. Each turn handles
 * events until the next frame is due, then runs the frames that are due and shows only the last.
 * While the engine is paused, no frames run and sound is suspended.
 */
#include "app/Window.h"
#include "engine/Engine.h"
#include "engine/audio/SoundOutput.h"
#include "engine/time/Time.h"
#include "game/Game.h"
#include "platform/host/FramePacer.h"
#include "platform/host/Heap.h"
#include "platform/host/Launch.h"

#include <cmath>

namespace fizzmere::app {

namespace {

void WaitWhileMinimised(Window& window)
{
    constexpr int patienceMilliseconds = 250;
    SoundOutput::SetSuspended(true);
    while (Engine::IsPaused() && !Engine::IsQuitRequested())
        window.PumpEvents(patienceMilliseconds);
    SoundOutput::SetSuspended(false);
}

void RunFrames(Window& window)
{
    platform::FramePacer pacer(Time::RealTime());
    while (!Engine::IsQuitRequested())
    {
        // Rounded up, so 4.2 milliseconds wait as 5; rounded down, the wait could end before the
        // frame is due.
        window.PumpEvents(static_cast<int>(std::ceil(1000 * pacer.SecondsToNextFrame(Time::RealTime()))));
        if (Engine::IsPaused())
            WaitWhileMinimised(window);

        // With 3 due, two are skipped and the third is shown.
        for (int due = pacer.TakeDueFrames(Time::RealTime()); due > 0 && !Engine::IsQuitRequested(); --due)
        {
            Engine::RunFrame();
            due == 1 ? window.Show() : window.SkipFrame();
        }
    }
}

int Play(const platform::LaunchOptions& options)
{
    Window window(options.size);
    if (!options.mute)
        SoundOutput::Open();

    game::StartGame();
    RunFrames(window);
    Engine::Shutdown();
    SoundOutput::Close();
    return Engine::ExitCode();
}

} // namespace

} // namespace fizzmere::app

int main(int argc, char** argv)
{
    fizzmere::platform::KeepFreedLargeBlocksOutOfTheHeap();
    return fizzmere::platform::Launch(
        {"fizzmere", "Fizzmere, a puzzle game about cats and wafers.", {}, fizzmere::app::Play}, argc, argv);
}

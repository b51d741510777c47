#include "engine/Engine.h"

#include "engine/EngineLog.h"
#include "engine/net/Http.h"
#include "engine/scene/HookScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StorageError.h"
#include "engine/time/Time.h"
#include "engine/workers/Workers.h"

#include <cstdlib>
#include <deque>
#include <optional>

namespace fizzmere {

namespace {

struct EngineState
{
    /// Deques, because a running step may add another.
    std::array<std::deque<std::function<void()>>, static_cast<int>(FramePhase::End) + 1> frameSteps;
    std::vector<std::function<void()>> shutdownSteps;
    Event<bool> pauseChanged;
    std::optional<int> exitCode;
    bool paused = false;
    bool focused = true;
    bool shuttingDown = false;
};

EngineState& State()
{
    static auto& state = *new EngineState();
    return state;
}

void RunPhase(FramePhase phase)
{
    const auto& steps = State().frameSteps[static_cast<int>(phase)];
    for (std::size_t i = 0; i < steps.size(); ++i)
        EngineLog::Guard(steps[i]);
}

/// The last chance to save the game, so a run in which it fails must not end as a success. Closed, the store leaves
/// no log of its last writes beside its file.
void FlushStoreAtExit()
{
    try
    {
        KeyValueStore::Flush();
        KeyValueStore::Close();
    }
    catch (const std::exception&)
    {
        Engine::Quit(EXIT_FAILURE);
        throw;
    }
}

/// A store that cannot be written (a full disk, a locked file) keeps its changes for the next write.
void FlushStoreOnPause()
{
    try
    {
        KeyValueStore::Flush();
    }
    catch (const StorageError& error)
    {
        EngineLog::Warning(error.Message());
    }
}

} // namespace

void Engine::RunFrame(float seconds)
{
    HookScheduler& hooks = HookScheduler::Instance();
    Time::BeginFrame(seconds);

    RunPhase(FramePhase::Input);
    hooks.RunUpdates();
    RunPhase(FramePhase::Clips);
    hooks.RunLateUpdates();
    RunPhase(FramePhase::Meshes);
    RunPhase(FramePhase::Draw);
    hooks.RunDestructions();
    RunPhase(FramePhase::End);
}

void Engine::AddFrameStep(FramePhase phase, std::function<void()> step)
{
    State().frameSteps[static_cast<int>(phase)].push_back(std::move(step));
}

void Engine::SetPaused(bool paused)
{
    if (std::exchange(State().paused, paused) == paused)
        return;
    HookScheduler::AnnouncePause(paused);
    EngineLog::Guard([paused] { PauseChanged().Raise(paused); });
    if (paused)
        EngineLog::Guard(FlushStoreOnPause);
}

void Engine::SetFocused(bool focused)
{
    if (std::exchange(State().focused, focused) != focused)
        HookScheduler::AnnounceFocus(focused);
}

bool Engine::IsPaused()
{
    return State().paused;
}

bool Engine::IsFocused()
{
    return State().focused;
}

Event<bool>& Engine::PauseChanged()
{
    return State().pauseChanged;
}

void Engine::Quit(int exitCode)
{
    if (ExitCode() == 0)
        State().exitCode = exitCode;
}

bool Engine::IsQuitRequested()
{
    return State().exitCode.has_value();
}

int Engine::ExitCode()
{
    return State().exitCode.value_or(0);
}

void Engine::Shutdown()
{
    if (std::exchange(State().shuttingDown, true))
        return;

    HookScheduler::AnnounceQuit();
    Scene::DestroyEverything();
    for (auto& steps = State().shutdownSteps; !steps.empty();)
    {
        const auto step = std::move(steps.back());
        steps.pop_back();
        EngineLog::Guard(step);
    }
    EngineLog::Guard(FlushStoreAtExit);

    // In this order, because a worker may be waiting for an answer.
    Http::Shutdown();
    Workers::Join();
}

bool Engine::IsShuttingDown()
{
    return State().shuttingDown;
}

void Engine::AddShutdownStep(std::function<void()> step)
{
    State().shutdownSteps.push_back(std::move(step));
}

} // namespace fizzmere

/*
 * Keeps posted actions in one list behind a mutex, which a step in the engine's input phase
 * empties and runs.
 */
#include "platform/google_sign_in/MainThreadDispatcher.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace fizzmere::platform {

namespace {

std::mutex mutex;
std::vector<std::function<void()>> queued;
std::atomic<bool> isEnabled = false;

void RunQueued()
{
    std::vector<std::function<void()>> due;
    {
        // Only the swap happens under the lock: an action that calls Post would otherwise
        // deadlock, and what it posts waits for the next run.
        const std::lock_guard lock(mutex);
        due.swap(queued);
    }
    for (const std::function<void()>& action : due)
        EngineLog::Guard(action);
}

} // namespace

void MainThreadDispatcher::Enable()
{
    if (isEnabled.exchange(true))
        return;
    Engine::AddFrameStep(FramePhase::Input, RunQueued);
}

bool MainThreadDispatcher::IsEnabled()
{
    return isEnabled;
}

void MainThreadDispatcher::Post(std::function<void()> action)
{
    const std::lock_guard lock(mutex);
    queued.push_back(std::move(action));
}

} // namespace fizzmere::platform

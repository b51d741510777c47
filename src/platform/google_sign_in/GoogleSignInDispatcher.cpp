/*
 * Collects actions under a mutex and runs them in a frame step of the input phase; the mutex
 * guards the list alone.
 */
#include "platform/google_sign_in/GoogleSignInDispatcher.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"

#include <mutex>
#include <utility>
#include <vector>

namespace fizzmere::platform {
namespace {

std::mutex postedMutex;
std::vector<std::function<void()>> posted;
bool isOn = false;

void RunPosted()
{
    std::vector<std::function<void()>> due;
    {
        // The lock covers just the swap, so an action may itself call Post without a deadlock.
        // What it posts runs in the next frame.
        const std::lock_guard lock(postedMutex);
        due.swap(posted);
    }
    for (const std::function<void()>& action : due)
        EngineLog::Guard(action);
}

} // namespace

void GoogleSignInDispatcher::SwitchOn()
{
    if (std::exchange(isOn, true))
        return;
    Engine::AddFrameStep(FramePhase::Input, RunPosted);
}

bool GoogleSignInDispatcher::IsOn()
{
    return isOn;
}

void GoogleSignInDispatcher::Post(std::function<void()> action)
{
    const std::lock_guard lock(postedMutex);
    posted.push_back(std::move(action));
}

} // namespace fizzmere::platform

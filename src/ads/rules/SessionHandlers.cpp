/*
 * Forwards pushes and pops to ActivityManager without keeping state of its own, and has the
 * factory create this Android handler rather than the null one.
 */
#include "ads/rules/SessionHandlers.h"

#include "device/activity/ActivityManager.h"

namespace fizzmere::ads {

void AndroidSessionHandler::PushIgnoreNextOnResumeEventIfNoNewIntent()
{
    device::ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
}

void AndroidSessionHandler::PopIgnoreNextOnResumeEventIfNoNewIntent()
{
    device::ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent();
}

Ref<ISessionHandler> SessionHandlerFactory::Create()
{
    return New<AndroidSessionHandler>();
}

} // namespace fizzmere::ads

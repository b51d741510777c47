#include "platform/device/Activity.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"

namespace fizzmere::platform {

void Activity::MoveToBackground()
{
    SetFocused(false);
    Engine::SetPaused(true);
}

void Activity::MoveToForeground()
{
    if (!Engine::IsPaused())
        return;
    Engine::SetPaused(false);
    EngineLog::Guard([] { Resumed.Raise(); });
    SetFocused(true);
}

void Activity::SetFocused(bool focused)
{
    if (Engine::IsPaused() || Engine::IsFocused() == focused)
        return;
    Engine::SetFocused(focused);
    EngineLog::Guard([focused] { FocusChanged.Raise(focused); });
}

} // namespace fizzmere::platform

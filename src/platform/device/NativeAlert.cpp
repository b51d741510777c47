/*
 * Queues alerts and answers them in a frame step of the input phase, through the presenter or,
 * without one, the log.
 */
#include "platform/device/NativeAlert.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"

#include <fmt/format.h>

namespace fizzmere::platform {
namespace {

NativeAlert::Presenter currentPresenter;
std::vector<Alert> waiting;

std::optional<std::string> Present(const Alert& alert)
{
    if (currentPresenter)
        return currentPresenter(alert);
    EngineLog::Info(fmt::format("Alert: {}: {}", alert.title, alert.message));
    return alert.positiveButton;
}

void PresentWaiting()
{
    // The queue is emptied before the first alert is presented, so an alert shown by a subscriber
    // waits for the next frame and can't disturb this loop.
    for (const Alert& alert : std::exchange(waiting, {}))
    {
        if (const std::optional<std::string> pressed = Present(alert))
            NativeAlert::ButtonClicked.Raise(*pressed);
        else
            NativeAlert::Cancelled.Raise();
    }
}

} // namespace

void NativeAlert::Show(Alert alert)
{
    // The first Show adds the frame step, and later ones must not, or it would run several times a
    // frame.
    static bool hasFrameStep = false;
    if (!std::exchange(hasFrameStep, true))
        Engine::AddFrameStep(FramePhase::Input, PresentWaiting);
    waiting.push_back(std::move(alert));
}

void NativeAlert::SetPresenter(Presenter presenter)
{
    currentPresenter = std::move(presenter);
}

} // namespace fizzmere::platform

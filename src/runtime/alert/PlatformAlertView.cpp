/*
 * Opens a native alert and holds a routine until the answer arrives by event. Each Show makes a
 * fresh view, whose WaitForAnswer subscribes, opens the dialog and then checks buttonPressed once
 * a frame. The handlers just store the answer, so the callback runs from the routine and not
 * inside the event.
 */
#include "runtime/alert/PlatformAlertView.h"

#include "engine/EngineLog.h"
#include "foundation/fibers/Fiber.h"
#include "platform/device/NativeAlert.h"

namespace fizzmere::runtime {

using platform::NativeAlert;

Routine PlatformAlertView::Show(std::string title, std::string message, std::string button0Text)
{
    return New<PlatformAlertView>()->WaitForAnswer(title, message, button0Text, std::nullopt, nullptr);
}

Routine PlatformAlertView::Show(std::string title, std::string message, std::string button0Text,
                                std::string button1Text, std::function<void(bool)> callback)
{
    // The captions trade places here: the second button becomes the positive one, which is why the
    // callback gets true for it.
    return New<PlatformAlertView>()->WaitForAnswer(title, message, button1Text, button0Text, std::move(callback));
}

Routine PlatformAlertView::WaitForAnswer(std::string title, std::string message, std::string positiveButton,
                                         std::optional<std::string> negativeButton, std::function<void(bool)> callback)
{
    // Subscribed before the dialog opens, so that even an immediate answer is caught.
    NativeAlert::ButtonClicked.Subscribe(this, &PlatformAlertView::AlertButtonClicked);
    NativeAlert::Cancelled.Subscribe(this, &PlatformAlertView::AlertButtonCancelled);
    NativeAlert::Show({title, message, positiveButton, negativeButton});
    co_yield Fiber::OnExit{[this] { StopListening(); }};

    while (!buttonPressed)
        co_yield NextFrame;
    // The answer is known by its caption. A cancel stores "__CANCELLED__", which differs from the
    // positive caption and so reports false, like the negative button.
    if (callback)
        callback(buttonPressed == positiveButton);
}

void PlatformAlertView::AlertButtonClicked(const std::string& buttonText)
{
    EngineLog::Info("[PlatformAlertView::AlertButtonClicked]: " + buttonText);
    buttonPressed = buttonText;
}

void PlatformAlertView::AlertButtonCancelled()
{
    EngineLog::Info("[PlatformAlertView::AlertButtonCancelled]");
    buttonPressed = "__CANCELLED__";
}

void PlatformAlertView::StopListening()
{
    NativeAlert::ButtonClicked.UnsubscribeAll(this);
    NativeAlert::Cancelled.UnsubscribeAll(this);
}

} // namespace fizzmere::runtime

#include "ui/forms/KeyboardHandler.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace fizzmere::ui {

void KeyboardHandler::Show(std::string input)
{
    inputText = std::move(input);
    keyboard.emplace(inputText, multiline, characterLimit);
    frameShown = Time::FrameCount();
}

void KeyboardHandler::Hide()
{
    if (keyboard)
        keyboard->Close();
}

void KeyboardHandler::Update()
{
    using Status = platform::OnScreenKeyboard::Status;
    if (!keyboard)
        return;

    // Handlers get copies, since they may show the keyboard anew.
    Input.Raise(std::string(inputText));
    if (!keyboard)
        return;
    keyboard->Update();
    inputText = keyboard->Text();
    if (const Status status = keyboard->GetStatus(); status != Status::Open)
    {
        keyboard.reset();
        (status == Status::Done ? Done : Cancelled).Raise(std::string(inputText));
    }

    // The press that opened it does not close it.
    if (fizzmere::Input::WentDown(MouseButton::Left) && Time::FrameCount() != frameShown)
        Hide();
}

} // namespace fizzmere::ui

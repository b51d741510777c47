/*
 * Holds the text being typed and steps the on-screen keyboard once a frame. Show creates the
 * keyboard, Update reports the text and reads it anew, and when the status is no longer open, the
 * keyboard is dropped and Done or Cancelled ends the showing.
 */
#include "ui/forms/KeyboardHandler.h"

#include "core/text/Unicode.h"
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
    // Just asks it to close. The keyboard stays until HandleSoftwareKeyboard sees the new status
    // and raises the final event.
    if (keyboard)
        keyboard->Close();
}

void KeyboardHandler::HandleHardwareKeyboard()
{
    for (const char32_t typed : ToCodePoints(fizzmere::Input::TypedText()))
    {
        if (typed == '\b')
        {
            // Deletes a whole code point: cutting one byte off a two-byte letter would leave
            // broken UTF-8.
            std::u32string characters = ToCodePoints(inputText);
            if (!characters.empty())
                characters.pop_back();
            inputText = ToUtf8(characters);
        }
        else if (typed == '\n' || typed == '\r')
            Done.Raise(std::string(inputText));
        else
            inputText += ToUtf8(typed);
        Input.Raise(std::string(inputText));
    }
}

void KeyboardHandler::Update()
{
    HandleSoftwareKeyboard();
    HideKeyboardOnInput();
}

void KeyboardHandler::HandleSoftwareKeyboard()
{
    using Status = platform::OnScreenKeyboard::Status;
    if (!keyboard)
        return;

    // Handlers get copies, since they may show the keyboard anew.
    Input.Raise(std::string(inputText));
    // A handler of Input may have disabled this component, which empties the optional.
    if (!keyboard)
        return;
    keyboard->Update();
    inputText = keyboard->Text();
    if (const Status status = keyboard->GetStatus(); status != Status::Open)
    {
        // Dropped before the event, so that a keyboard opened by a handler's call to Show
        // survives.
        keyboard.reset();
        (status == Status::Done ? Done : Cancelled).Raise(std::string(inputText));
    }
}

void KeyboardHandler::HideKeyboardOnInput()
{
    // The press that opened it does not close it: the desktop's keyboard gives up its focus at once.
    if (fizzmere::Input::WentDown(MouseButton::Left) && Time::FrameCount() != frameShown)
        Hide();
}

} // namespace fizzmere::ui

#pragma once

#include "core/object/Event.h"
#include "engine/scene/Component.h"
#include "platform/device/OnScreenKeyboard.h"

#include <optional>

namespace fizzmere::ui {

/// Opens the on-screen keyboard and reports what the player types. A tap anywhere closes it.
class KeyboardHandler : public Component
{
public:
    /// Raised in every frame while the keyboard is open, with the text of the frame before.
    Event<const std::string&> Input;

    // One of these ends each showing.
    Event<const std::string&> Done;
    Event<const std::string&> Cancelled;

    void Show(std::string input);
    void Hide();
    const std::string& GetInput() const { return inputText; }

    /// Reads this frame's typing on a desktop keyboard into the text, with no on-screen keyboard: Backspace deletes,
    /// Return raises Done, and each key raises Input. The handler's own frame step does not call it.
    void HandleHardwareKeyboard();

    // For the next Show.
    bool multiline = true;
    int characterLimit = 0;

private:
    void Update() override;
    void HandleSoftwareKeyboard();
    void HideKeyboardOnInput();
    // A hidden view's field loses its keyboard, as it loses its focus on a phone.
    void OnDisabled() override { keyboard.reset(); }

    std::optional<platform::OnScreenKeyboard> keyboard;
    std::string inputText;
    int frameShown = 0;
};

} // namespace fizzmere::ui

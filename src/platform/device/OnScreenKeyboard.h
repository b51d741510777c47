#pragma once

#include <string>

namespace fizzmere::platform {

/// Stands in for a phone's keyboard with what is typed on the desktop's. Return confirms and Escape cancels.
class OnScreenKeyboard
{
public:
    enum class Status
    {
        Open,
        Done,
        Cancelled,
        LostFocus,
    };

    /// A limit of 0 or less is none. With `multiline`, line feeds in pasted text are kept.
    OnScreenKeyboard(std::string text, bool multiline, int characterLimit)
        : text(std::move(text)), multiline(multiline), characterLimit(characterLimit)
    {}

    /// While one is up, the back key is the keyboard's and not the game's.
    static bool IsShowing();

    /// Takes this frame's typing and shows the text at the bottom of the screen. Call it in every frame.
    void Update();
    void Close();

    const std::string& Text() const { return text; }
    Status GetStatus() const { return status; }

private:
    std::string text;
    bool multiline;
    int characterLimit;
    Status status = Status::Open;
};

} // namespace fizzmere::platform

#include "platform/device/OnScreenKeyboard.h"

#include "core/text/Unicode.h"
#include "engine/input/Input.h"

namespace fizzmere::platform {

void OnScreenKeyboard::Update()
{
    if (status != Status::Open)
        return;

    std::u32string characters = ToCodePoints(text);
    for (const char32_t typed : ToCodePoints(Input::TypedText()))
    {
        if (typed == '\n' && (!multiline || Input::WentDown(KeyCode::Return)))
        {
            status = Status::Done;
            break;
        }
        if (typed != '\b')
            characters += typed;
        else if (!characters.empty())
            characters.pop_back();
    }
    text = ToUtf8(characters);
    if (characterLimit > 0)
        text = CutToUtf16Length(text, characterLimit);

    if (Input::WentDown(KeyCode::Escape))
        status = Status::Cancelled;
}

void OnScreenKeyboard::Close()
{
    if (status == Status::Open)
        status = Status::LostFocus;
}

} // namespace fizzmere::platform

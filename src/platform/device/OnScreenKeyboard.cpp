/*
 * Edits a text with the desktop's typed characters and draws its end in a line at the bottom of
 * the screen. Update hands the text to a shared EditLine in each frame while the status is Open.
 * The line removes itself once that stops, so closing needs no call to it.
 */
#include "platform/device/OnScreenKeyboard.h"

#include "core/text/Unicode.h"
#include "engine/input/Input.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace fizzmere::platform {

namespace {

/// The line in which a phone shows what is being edited. It goes when a frame passes without a text.
class EditLine : public Overlay
{
public:
    void Show(std::string value)
    {
        text = std::move(value);
        frameShown = Time::FrameCount();
    }

private:
    void Paint() override
    {
        constexpr float height = 56;
        constexpr float margin = 16;
        constexpr int textSize = 24;
        // Show stamps the frame, so an older stamp means that no keyboard updated in this one.
        if (frameShown != Time::FrameCount())
            return Owner()->Destroy();

        // As much of the end as fits, and the caret.
        const Vector2 screen = Screen::Size();
        // Walks back from the caret and stops at a line feed or when the width is used up, so the
        // latest typing stays in view. A screen 400 wide leaves 368 for characters.
        const std::u32string characters = ToCodePoints(text + '|');
        std::string visible;
        float width = 0;
        for (auto last = characters.rbegin(); last != characters.rend() && *last != '\n'; ++last)
        {
            const std::string character = ToUtf8(*last);
            const float advance = WidthOf(character, textSize);
            if (width + advance > screen.x - 2 * margin)
                break;
            visible.insert(0, character);
            width += advance;
        }

        const Rect line = Rect::FromPosition(-screen / 2.f, {screen.x, height});
        PaintBox(line, Color::FromRgba(0xF4F4F4FF));
        // The text is placed by its centre, so half its width is added to keep its left edge at
        // the margin.
        PaintText(visible, {line.x + margin + width / 2, line.Center().y}, {textSize, Color::FromRgba(0x202020FF)});
    }

    std::string text;
    int frameShown = 0;
};

Weak<EditLine> editLine;

} // namespace

bool OnScreenKeyboard::IsShowing()
{
    return bool(editLine);
}

void OnScreenKeyboard::Update()
{
    if (status != Status::Open)
        return;

    // Code points let a backspace remove a whole character such as "é" rather than one byte of its
    // UTF-8.
    std::u32string characters = ToCodePoints(text);
    for (const char32_t typed : ToCodePoints(Input::TypedText()))
    {
        // In multiline text, a line feed confirms only if Return went down in this frame;
        // otherwise it counts as pasted. What follows a confirming one is dropped.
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
    // The limit counts UTF-16 units, so an emoji beyond the basic plane takes two.
    if (characterLimit > 0)
        text = CutToUtf16Length(text, characterLimit);

    if (!editLine)
        editLine = SceneObject::Create("OnScreenKeyboard")->AddComponent<EditLine>();
    editLine->Show(text);

    // Checked last, so Escape wins over a Return in the same frame.
    if (Input::WentDown(KeyCode::Escape))
        status = Status::Cancelled;
}

void OnScreenKeyboard::Close()
{
    if (status == Status::Open)
        status = Status::LostFocus;
}

} // namespace fizzmere::platform

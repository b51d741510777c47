/*
 * Draws an alert with a title, a wrapped message and one or two buttons, and takes the answer from
 * the mouse. Show stores the texts and waits while closingResult is negative; Update ends that
 * wait by storing the index of the button under the pointer. Update and Paint both get their
 * rectangles from Arrange, so the areas that react are the ones drawn.
 */
#include "runtime/alert/PlatformAlertViewEngineGUI.h"

#include "core/text/Text.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace fizzmere::runtime {
namespace {

constexpr int fontSize = 18;
constexpr float lineHeight = 24;
constexpr float windowWidth = 400;
constexpr float gap = 40;
constexpr float padding = 12;
constexpr float buttonHeight = lineHeight + 2 * padding;

} // namespace

/// In pixels from the centre of the screen.
struct PlatformAlertViewEngineGUI::Layout
{
    Rect window;
    std::vector<std::string> lines;
    std::vector<Rect> buttons;
};

Routine PlatformAlertViewEngineGUI::Show(std::string newTitle, std::string newMessage, std::string button0Text,
                                         std::string button1Text)
{
    title = newTitle;
    message = newMessage;
    buttons = {button0Text};
    if (!button1Text.empty())
        buttons.push_back(button1Text);

    // Reset before the first wait, since a result of 0 or more, such as the initial 0 or an
    // earlier answer, would end the routine at once.
    closingResult = -1;
    while (closingResult < 0)
        co_yield NextFrame;
}

void PlatformAlertViewEngineGUI::Update()
{
    if (!Input::WentUp(MouseButton::Left))
        return;

    const Layout layout = Arrange();
    for (int i = 0; i < std::ssize(layout.buttons); ++i)
    {
        // The layout's origin is the centre of the screen, so half the screen size is taken off
        // the mouse position.
        if (At(layout.buttons, i).Contains(Input::MousePosition() - Screen::Size() / 2.0f))
            closingResult = i;
    }
}

PlatformAlertViewEngineGUI::Layout PlatformAlertViewEngineGUI::Arrange() const
{
    Layout layout{.lines = WrapMessage()};
    const float messageHeight = lineHeight * static_cast<float>(layout.lines.size());
    // A message of one line gives a height of 40 + 24 + 40 + 48 + 12 = 164 pixels.
    layout.window = Rect::FromCenter({}, {windowWidth, gap + messageHeight + gap + buttonHeight + padding});

    // Starting at minus one padding cancels the space added before the first button. Two buttons
    // 100 wide get x = 0 and 112 and a row width of 212; moving both left by 106 centres the row.
    float rowWidth = -padding;
    for (const std::string& caption : buttons)
    {
        const float width = WidthOf(caption, fontSize) + 4 * padding;
        layout.buttons.push_back({rowWidth + padding, layout.window.YMin() + padding, width, buttonHeight});
        rowWidth += padding + width;
    }
    for (Rect& button : layout.buttons)
        button.x -= rowWidth / 2;
    return layout;
}

std::vector<std::string> PlatformAlertViewEngineGUI::WrapMessage() const
{
    std::vector<std::string> wrapped;
    for (const std::string& paragraph : Split(message, '\n'))
    {
        // Each paragraph opens a line of its own, even when it has no words.
        wrapped.emplace_back();
        for (const std::string& word : Split(paragraph, ' ', EmptyPieces::Drop))
        {
            // The first word is taken whatever its width, so one wider than 400 - 24 = 376 pixels
            // gets a line to itself and is not broken.
            if (wrapped.back().empty())
                wrapped.back() = word;
            else if (WidthOf(wrapped.back() + " " + word, fontSize) <= windowWidth - 2 * padding)
                wrapped.back() += " " + word;
            else
                wrapped.push_back(word);
        }
    }
    return wrapped;
}

void PlatformAlertViewEngineGUI::Paint()
{
    // There are no captions until Show has run, so nothing is drawn before that.
    if (buttons.empty())
        return;

    const Layout layout = Arrange();
    const TextStyle style{.size = fontSize};
    PaintBox(layout.window, Color(0.15f, 0.15f, 0.15f));
    PaintText(title, {0, layout.window.YMax() - gap / 2}, style);
    for (float top = layout.window.YMax() - gap; const std::string& line : layout.lines)
    {
        PaintText(line, {0, top - lineHeight / 2}, style);
        top -= lineHeight;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        PaintBox(layout.buttons[i], Color(0.35f, 0.35f, 0.35f));
        PaintText(buttons[i], layout.buttons[i].Center(), style);
    }
}

} // namespace fizzmere::runtime

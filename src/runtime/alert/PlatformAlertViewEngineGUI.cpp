#include "runtime/alert/PlatformAlertViewEngineGUI.h"

#include "core/text/Text.h"
#include "core/text/Unicode.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::runtime {
namespace {

constexpr const char* systemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int fontSize = 18;
constexpr float lineHeight = 24;
constexpr float windowWidth = 400;
constexpr float gap = 40;
constexpr float padding = 12;
constexpr float buttonHeight = lineHeight + 2 * padding;
constexpr float topmostDepth = 10000;

float WidthOf(Font& font, std::string_view text)
{
    int width = 0;
    for (const char16_t character : ToUtf16(text))
        width += font.FindGlyph(character, fontSize).value_or(Glyph()).advance;
    return static_cast<float>(width);
}

std::vector<std::string> WrapLines(Font& font, std::string_view text)
{
    std::vector<std::string> lines;
    for (const std::string& paragraph : Split(text, '\n'))
    {
        lines.emplace_back();
        for (const std::string& word : Split(paragraph, ' ', EmptyPieces::Drop))
        {
            if (lines.back().empty())
                lines.back() = word;
            else if (WidthOf(font, lines.back() + " " + word) <= windowWidth - 2 * padding)
                lines.back() += " " + word;
            else
                lines.push_back(word);
        }
    }
    return lines;
}

void AddBox(Mesh& mesh, const Rect& box, const Rect& textureRect, Color color)
{
    mesh.AddQuad(Vector3(box.Center(), 0), {box.width, 0}, {0, box.height}, textureRect, color);
}

void AddLine(Mesh& mesh, Font& font, std::string_view text, Vector2 center)
{
    Vector2 pen = glm::round(center - Vector2(WidthOf(font, text) / 2, fontSize / 3.0f));
    for (const char16_t character : ToUtf16(text))
    {
        const Glyph glyph = font.FindGlyph(character, fontSize).value_or(Glyph());
        AddBox(mesh, Rect::FromMinMax(pen + Vector2(glyph.min), pen + Vector2(glyph.max)), glyph.uv, Color::White());
        pen.x += static_cast<float>(glyph.advance);
    }
}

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

    closingResult = -1;
    while (closingResult < 0)
        co_yield NextFrame;
}

void PlatformAlertViewEngineGUI::OnCreated()
{
    font = New<Font>(std::vector<std::filesystem::path>{systemFontFile});

    // Outside the owner's tree, so that the owner's transform does not move the window.
    const Weak<SceneObject> eye = SceneObject::Create("AlertCamera");
    eye->KeepAcrossScenes();
    eye->SetPosition({0, 0, -1});
    camera = eye->AddComponent<Camera>();
    camera->depth = topmostDepth;
    camera->cullingMask = {};
    camera->clearMode = ClearMode::Nothing;
    camera->AfterRender.Subscribe(this, &PlatformAlertViewEngineGUI::Draw);
}

void PlatformAlertViewEngineGUI::OnDestroyed()
{
    if (camera)
        camera->Owner()->Destroy();
}

void PlatformAlertViewEngineGUI::Update()
{
    camera->orthographicSize = Screen::Size().y / 2;
    if (!Input::WentUp(MouseButton::Left))
        return;

    const Layout layout = Arrange();
    for (int i = 0; i < std::ssize(layout.buttons); ++i)
    {
        if (At(layout.buttons, i).Contains(Input::MousePosition() - Screen::Size() / 2.0f))
            closingResult = i;
    }
}

PlatformAlertViewEngineGUI::Layout PlatformAlertViewEngineGUI::Arrange() const
{
    Layout layout{.lines = WrapLines(*font, message)};
    const float messageHeight = lineHeight * static_cast<float>(layout.lines.size());
    layout.window = Rect::FromCenter({}, {windowWidth, gap + messageHeight + gap + buttonHeight + padding});

    float rowWidth = -padding;
    for (const std::string& caption : buttons)
    {
        const float width = WidthOf(*font, caption) + 4 * padding;
        layout.buttons.push_back({rowWidth + padding, layout.window.YMin() + padding, width, buttonHeight});
        rowWidth += padding + width;
    }
    for (Rect& button : layout.buttons)
        button.x -= rowWidth / 2;
    return layout;
}

void PlatformAlertViewEngineGUI::Draw(DrawList& list) const
{
    if (!IsActiveAndEnabled() || buttons.empty())
        return;

    const Layout layout = Arrange();
    const auto boxes = New<Mesh>();
    const auto texts = New<Mesh>();
    font->RequestCharacters(ToUtf16(title + message + Join(buttons, "")), fontSize);

    AddBox(*boxes, layout.window, {}, Color(0.15f, 0.15f, 0.15f));
    AddLine(*texts, *font, title, {0, layout.window.YMax() - gap / 2});
    for (float top = layout.window.YMax() - gap; const std::string& line : layout.lines)
    {
        AddLine(*texts, *font, line, {0, top - lineHeight / 2});
        top -= lineHeight;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        AddBox(*boxes, layout.buttons[i], {}, Color(0.35f, 0.35f, 0.35f));
        AddLine(*texts, *font, buttons[i], layout.buttons[i].Center());
    }

    list.Add(*boxes, Matrix(1), *New<Material>());
    list.Add(*texts, Matrix(1), *New<Material>("Unlit/Font", font->GetTexture()));
}

} // namespace fizzmere::runtime

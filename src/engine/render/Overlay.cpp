/*
 * Draws boxes and text over the rest of the picture through a camera of its own, whose AfterRender
 * event calls Draw. Draw empties both lists, lets the subclass fill them in Paint, and turns them
 * into one mesh of boxes and one of text. The camera is made in OnEnabled and destroyed in
 * OnDisabled.
 */
#include "engine/render/Overlay.h"

#include "core/text/Unicode.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere {

namespace {

constexpr const char* systemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float topmostDepth = 10000;

void AddBox(Mesh& mesh, const Rect& box, const Rect& textureRect, Color color)
{
    mesh.AddQuad(Vector3(box.Center(), 0), {box.width, 0}, {0, box.height}, textureRect, color);
}

void AddLine(Mesh& mesh, Font& font, std::string_view text, int size, Vector2 pen, Color color)
{
    for (const char16_t character : ToUtf16(text))
    {
        const Glyph glyph = font.FindGlyph(character, size).value_or(Glyph());
        AddBox(mesh, Rect::FromMinMax(pen + Vector2(glyph.min), pen + Vector2(glyph.max)), glyph.uv, color);
        // WidthOf rounds each advance in the same way; if the two differed, centred text would
        // drift to one side.
        pen.x += std::round(glyph.advance);
    }
}

} // namespace

void Overlay::PaintBox(const Rect& box, Color color)
{
    boxes.emplace_back(box, color);
}

void Overlay::PaintText(std::string text, Vector2 center, TextStyle style)
{
    lines.push_back({std::move(text), center, style});
}

float Overlay::WidthOf(std::string_view text, int size) const
{
    float width = 0;
    for (const char16_t character : ToUtf16(text))
        width += std::round(SystemFont().FindGlyph(character, size).value_or(Glyph()).advance);
    return width;
}

void Overlay::OnEnabled()
{
    // Outside the owner's tree, so that the owner's transform does not move the picture.
    const Weak<SceneObject> eye = SceneObject::Create("OverlayCamera");
    eye->KeepAcrossScenes();
    eye->SetPosition({0, 0, -1});
    camera = eye->AddComponent<Camera>();
    camera->depth = topmostDepth;
    camera->cullingMask = {};
    camera->clearMode = ClearMode::Nothing;
    // Half the window's height makes one unit one pixel: 540 for a height of 1080. LateUpdate sets
    // it again, as the window may change size.
    camera->orthographicSize = Screen::Size().y / 2;
    camera->AfterRender.Subscribe(this, &Overlay::Draw);
}

void Overlay::OnDisabled()
{
    // The camera is held weakly, so it may be gone before the overlay is disabled.
    if (!camera)
        return;
    camera->AfterRender.UnsubscribeAll(this);
    camera->Owner()->Destroy();
}

void Overlay::LateUpdate()
{
    camera->orthographicSize = Screen::Size().y / 2;
}

void Overlay::Draw(DrawList& list)
{
    boxes.clear();
    lines.clear();
    Paint();
    // When nothing was painted, no mesh or material is made.
    if (boxes.empty() && lines.empty())
        return;

    const auto boxMesh = New<Mesh>();
    for (const auto& [box, color] : boxes)
        AddBox(*boxMesh, box, {}, color);

    // All of them first, since a request may move the glyphs of an earlier one.
    for (const Line& line : lines)
        SystemFont().RequestCharacters(ToUtf16(line.text), line.style.size);

    const auto textMesh = New<Mesh>();
    for (const auto& [text, center, style] : lines)
    {
        // Text 40 pixels wide at size 18, centred on (0, 0), starts at (-20, -6). Rounding puts
        // the pen on whole pixels.
        const Vector2 pen =
            glm::round(center - Vector2(WidthOf(text, style.size) / 2, static_cast<float>(style.size) / 3));
        AddLine(*textMesh, SystemFont(), text, style.size, pen, style.color);
        // Bold is the same line drawn a second time, one pixel to the right.
        if (style.isBold)
            AddLine(*textMesh, SystemFont(), text, style.size, pen + Vector2(1, 0), style.color);
    }

    // Boxes are added first, so that the text comes over them. The default material has no texture
    // and leaves the boxes in their own colours.
    list.Add(*boxMesh, Matrix(1), *New<Material>());
    list.Add(*textMesh, Matrix(1), *New<Material>("Unlit/Font", SystemFont().GetTexture()));
}

Font& Overlay::SystemFont() const
{
    // Loaded at the first use, which may come from the const WidthOf; hence the mutable member.
    if (!font)
        font = New<Font>(std::vector<std::filesystem::path>{systemFontFile});
    return *font;
}

} // namespace fizzmere

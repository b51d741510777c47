#include "tools/drive/TextLayout.h"

#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "ui/text/UIFontStyle.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIProjectSettings.h"
#include "ui/widgets/UIWidget.h"
#include "ui/widgets/sprites/UISprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace fizzmere::drive {

using ui::UILabel;
using ui::UIView;

Bounds BoxInView(const UIView& view, const SceneObject& object, Vector2 size)
{
    const Vector3 half(size / 2.f, 0);
    return Bounds{-half, half}.Transformed(view.Owner()->WorldToLocal() * object.LocalToWorld());
}

namespace {

bool Overlap(const Bounds& a, const Bounds& b)
{
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

/// Along the scrolling, which is upwards in every list and map of the game.
bool WithinHeight(const Bounds& inner, const Bounds& outer)
{
    return inner.min.y >= outer.min.y && inner.max.y <= outer.max.y;
}

/// The box of the list or map whose scrolling content holds the object, if any: what scrolls out of it lies under the
/// covers that its view draws above and below it, or off the screen.
std::optional<Bounds> ScrollingBoxAbout(const UIView& view, const SceneObject& object)
{
    for (Weak<SceneObject> at = object.Parent(); at && at.Get() != view.Owner().Get(); at = at->Parent())
        if (at->Name() == "ScrollRoot")
            if (const Weak<SceneObject> list = at->Parent())
                if (const Weak<ui::UIElement> element = list->GetComponent<ui::UIElement>())
                    return BoxInView(view, *list, element->Size());
    return std::nullopt;
}

/// Whether a one-line text that has shrunk to fit its box is now smaller than a player can read: about 12 pixels on the
/// narrowest phone. How far it shrank shows in its width against the width that it would take at its own size.
bool ShrunkPastReading(const UIView& view, const UILabel& label, const Bounds& drawn)
{
    constexpr float Smallest = 14; // In the view's units.
    constexpr float Shrunk = 0.9f; // Ink is a little narrower than the advance that the font measures.
    if (label.MultiLine() || label.TextHeight() <= 0)
        return false;
    const float natural = label.MeasurePrint(label.Text(), label.TextHeight()).x;
    const Bounds unit = BoxInView(view, *label.Owner(), {1, 1});
    const float toView = unit.max.y - unit.min.y;
    const float printed = drawn.max.x - drawn.min.x;
    if (natural <= 0 || printed >= Shrunk * natural * toView)
        return false;
    return label.TextHeight() * printed / natural < Smallest;
}

bool Whitish(const Color& color)
{
    constexpr float Light = 0.9f;
    return color.r >= Light && color.g >= Light && color.b >= Light;
}

/// The default atlas's sprites of cream paper: dialogs, their sunken panels, raised cards and bubbles.
bool IsCreamPaper(const ui::UISprite& sprite)
{
    static constexpr std::string_view Paper[] = {"dialog", "panel", "card", "card-highlight", "bubble"};
    const Ref<ui::UIAtlas> atlas = ui::UIProjectSettings::Get()->defaultAtlas;
    return (!sprite.Atlas() || sprite.Atlas() == atlas) && Whitish(sprite.GetColor()) &&
           std::ranges::find(Paper, sprite.SpriteName()) != std::end(Paper);
}

/// Whether a text is the plain white of coloured ground, outlined in caramel or not at all. Gradients and outlines in
/// other colours are the artist's lettering, which stands on cream too.
bool PlainWhite(const UILabel& label)
{
    static const Ref<ui::UIFontStyle> white = Resources::Require<ui::UIFontStyle>("UI/Styles/White");
    if (label.UseGradient() || !Whitish(label.GetColor()))
        return false;
    return label.EffectStyle() == ui::UILabel::Effect::None || label.StrokeColor() == white->strokeColor;
}

/// Whether a plain white text stands straight on cream paper, where it is pale however it is outlined: its ground is
/// the smallest sprite or drawn mesh of the view under the middle of its ink. A text over an icon or a piece, as a
/// badge, stands on that.
bool WhiteOnCream(const UIView& view, const UILabel& label, const Bounds& drawn)
{
    if (!PlainWhite(label))
        return false;
    const Vector3 middle = (drawn.min + drawn.max) / 2.f;
    std::optional<float> groundArea;
    bool onPaper = false;
    const auto consider = [&](const Bounds& box, bool paper) {
        if (middle.x < box.min.x || middle.x > box.max.x || middle.y < box.min.y || middle.y > box.max.y)
            return;
        const float area = (box.max.x - box.min.x) * (box.max.y - box.min.y);
        if (!groundArea || area < *groundArea)
        {
            groundArea = area;
            onPaper = paper;
        }
    };
    for (const Weak<ui::UISprite>& sprite : view.Owner()->GetComponentsInChildren<ui::UISprite>())
    {
        const Weak<ui::UIElement> element = sprite->Owner()->GetComponent<ui::UIElement>();
        if (element && sprite->Owner()->IsActiveInHierarchy() && sprite->GetColor().a >= 0.5f &&
            !sprite->SpriteName().empty())
            consider(BoxInView(view, *sprite->Owner(), element->Size()), IsCreamPaper(*sprite));
    }
    const Matrix toView = view.Owner()->WorldToLocal();
    // The meshes of the board's pieces and of skeletons; a widget's own mesh is its sprite's or its text's.
    for (const Weak<Renderer>& renderer : view.Owner()->GetComponentsInChildren<Renderer>())
        if (renderer->Owner()->IsActiveInHierarchy() && !renderer->Owner()->GetComponent<ui::UIWidget>() &&
            renderer->MeshToDraw())
            consider(renderer->WorldBounds().Transformed(toView), false);
    return onPaper;
}

} // namespace

std::vector<DrawnText> TextsOf(const Weak<UIView>& view)
{
    std::vector<DrawnText> texts;
    const Matrix toView = view->Owner()->WorldToLocal();
    for (const Weak<UILabel>& label : view->Owner()->GetComponentsInChildren<UILabel>())
    {
        if (label->Text().empty() || !label->Owner()->IsActiveInHierarchy())
            continue;
        const Bounds drawn = label->GetMesh()->CalculateBounds().Transformed(toView * label->Owner()->LocalToWorld());
        if (const std::optional<Bounds> scrolling = ScrollingBoxAbout(*view, *label->Owner());
            scrolling && !WithinHeight(drawn, *scrolling))
            continue;
        texts.push_back({label->Owner()->Path(), BoxInView(*view, *label->Owner(), label->Size()), drawn,
                         ShrunkPastReading(*view, *label, drawn), WhiteOnCream(*view, *label, drawn)});
    }
    return texts;
}

std::vector<std::string> TextFaults(const Weak<UIView>& view, bool scrolls)
{
    constexpr float Overhang = 10; // Outlines, shadows and descenders.
    std::vector<std::string> faults;
    const Vector2 screen = view->GetElementSize() / 2.f;
    const std::vector<DrawnText> texts = TextsOf(view);
    for (const DrawnText& text : texts)
    {
        const Vector2 excess = glm::max(Vector2(text.box.min - text.drawn.min), Vector2(text.drawn.max - text.box.max));
        if (std::max(excess.x, excess.y) >= Overhang)
            faults.push_back(text.path + " runs out of its box");
        if (text.tooSmall)
            faults.push_back(text.path + " shrinks too small to read");
        if (text.pale)
            faults.push_back(text.path + " is white on cream paper");
        if (!scrolls && !(text.drawn.min.x > -screen.x && text.drawn.max.x < screen.x && text.drawn.min.y > -screen.y &&
                          text.drawn.max.y < screen.y))
            faults.push_back(text.path + " is off the screen");
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (Overlap(texts[i].drawn, texts[j].drawn))
                faults.push_back(fmt::format("{} crosses {}", texts[i].path, texts[j].path));
    return faults;
}

} // namespace fizzmere::drive

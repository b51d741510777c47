/*
 * Draws a developers' label with the clock offset and switches it by the checker's events. The
 * controller passes an offset to the view, which stores it in an overlay component on a scene
 * object of its own; activating that object shows the label.
 */
#include "liveops/debug_tools/TimeTravelView.h"

#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "liveops/debug_tools/TimeChecker.h"

#include <fmt/format.h>

namespace fizzmere::liveops {

class SimpleTimeTravelView::Label : public Overlay
{
public:
    Vector2 drawPosition;
    int offset = 0;

private:
    void Paint() override
    {
        // Turns a position measured down from the top left corner into one measured up from the
        // screen's centre. On a 1000 by 600 screen, (500, 25) becomes (0, 275).
        const Vector2 center(drawPosition.x - Screen::Size().x / 2, Screen::Size().y / 2 - drawPosition.y);
        PaintBox(Rect::FromCenter(center, {150, 25}), Color(0, 0, 0, 0.6f));
        PaintText("Offset: " + FormatOffset(offset), center, {.size = 14, .color = Color(1, 0, 0)});
    }
};

SimpleTimeTravelView::SimpleTimeTravelView(Vector2 drawPosition)
{
    const Weak<SceneObject> object = SceneObject::Create("OnGuiCallback");
    object->KeepAcrossScenes();
    object->SetActive(false);
    label = object->AddComponent<Label>();
    label->drawPosition = drawPosition;
}

void SimpleTimeTravelView::SetDrawing(bool draw)
{
    label->Owner()->SetActive(draw);
}

void SimpleTimeTravelView::SetOffset(int offsetInMilliseconds)
{
    label->offset = offsetInMilliseconds;
}

std::string SimpleTimeTravelView::FormatOffset(int milliseconds)
{
    // Ordered from largest to smallest, because the first unit with a nonzero count wins. Division
    // drops the remainder towards zero: 90,000 gives "1 m", -90,000 gives "-1 m", and 999 reaches
    // the "ms" line below.
    constexpr std::pair<int, std::string_view> units[] = {
        {86'400'000, "d"}, {3'600'000, "h"}, {60'000, "m"}, {1000, "s"}};
    for (const auto& [length, name] : units)
    {
        if (const int count = milliseconds / length; count != 0)
            return fmt::format("{} {}", count, name);
    }
    return fmt::format("{} ms", milliseconds);
}

void TimeTravelViewController::Register()
{
    checker->OffsetDetected.Subscribe(this, &TimeTravelViewController::OnOffsetDetected);
    checker->OffsetStopped.Subscribe(this, &TimeTravelViewController::OnOffsetStopped);
}

void TimeTravelViewController::OnOffsetDetected(int offset)
{
    // Sets the flag and tests its old value in one step. The checker repeats its event at every
    // server time, so later offsets end here and the first stays on the label.
    if (std::exchange(isDrawing, true))
        return;
    view->SetOffset(offset);
    view->SetDrawing(true);
}

void TimeTravelViewController::OnOffsetStopped()
{
    if (std::exchange(isDrawing, false))
        view->SetDrawing(false);
}

} // namespace fizzmere::liveops

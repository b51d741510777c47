#pragma once

#include "core/math/Color.h"
#include "core/math/Rect.h"
#include "core/object/Event.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace fizzmere {

class Camera;
class DrawList;
class Font;

/// Plain boxes and lines of text over everything else, for dialogs and developer aids that must work without assets
/// and UI. A subclass paints them anew in every frame, in pixels from the centre of the screen with y up.
class Overlay : public Component
{
protected:
    struct TextStyle
    {
        int size = 18;
        Color color = Color::White();
        bool isBold = false;
    };

    virtual void Paint() = 0;

    // For Paint. All text lies over all boxes.
    void PaintBox(const Rect& box, Color color);
    void PaintText(std::string text, Vector2 center, TextStyle style);

    float WidthOf(std::string_view text, int size) const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Line
    {
        std::string text;
        Vector2 center;
        TextStyle style;
    };

    void LateUpdate() override;
    void Draw(DrawList& list);
    Font& SystemFont() const;

    mutable Ref<Font> font;
    Weak<Camera> camera;
    std::vector<std::pair<Rect, Color>> boxes;
    std::vector<Line> lines;
};

} // namespace fizzmere

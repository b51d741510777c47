#pragma once

#include "core/math/Vector.h"
#include "ui/widgets/modifiers/UIWidgetModifier.h"

namespace fizzmere::popups {

/// Stretches a part of a widget's picture over the whole widget. The corners are fractions of that picture.
class UITextureCoordRectangle : public ui::UIWidgetModifier
{
public:
    Vector2 StartCoord() const { return startCoord; }
    void SetStartCoord(Vector2 value) { MoveCorner(startCoord, value); }
    Vector2 EndCoord() const { return endCoord; }
    void SetEndCoord(Vector2 value) { MoveCorner(endCoord, value); }

    static void Describe(TypeBuilder<UITextureCoordRectangle>& type);

private:
    void MoveCorner(Vector2& corner, Vector2 value);
    void Modify(ui::MeshData& data) override;

    Vector2 startCoord{0};
    Vector2 endCoord{1};
};

} // namespace fizzmere::popups

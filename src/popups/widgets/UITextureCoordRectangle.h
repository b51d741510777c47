#pragma once

#include "core/math/Vector.h"
#include "ui/widgets/modifiers/UIWidgetModifier.h"

namespace fizzmere::popups {

/// Stretches a part of a widget's picture over the whole widget. The corners are fractions of that picture.
class UITextureCoordRectangle : public ui::UIWidgetModifier
{
public:
    Vector2 StartCoord() const { return startCoord; }
    Vector2 EndCoord() const { return endCoord; }

    static void Describe(TypeBuilder<UITextureCoordRectangle>& type);

private:
    void Modify(ui::MeshData& data) override;

    Vector2 startCoord{0};
    Vector2 endCoord{1};
};

} // namespace fizzmere::popups

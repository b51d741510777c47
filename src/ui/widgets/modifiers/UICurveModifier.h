#pragma once

#include "ui/widgets/modifiers/UIWidgetModifier.h"

namespace fizzmere::ui {

/// Bows the widget along half a sine wave.
class UICurveModifier : public UIWidgetModifier
{
public:
    /// How far the middle rises.
    float Height() const { return height; }
    void SetHeight(float value) { Change(height, value); }

    /// The span of the bow; 0 takes that of the mesh.
    float Width() const { return width; }
    void SetWidth(float value) { Change(width, value); }

    static void Describe(TypeBuilder<UICurveModifier>& type);

private:
    void Modify(MeshData& data) override;

    float height = 0;
    float width = 0;
};

} // namespace fizzmere::ui

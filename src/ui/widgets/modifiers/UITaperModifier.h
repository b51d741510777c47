#pragma once

#include "ui/widgets/modifiers/UIWidgetModifier.h"

namespace fizzmere::ui {

/// Narrows the widget towards its bottom.
class UITaperModifier : public UIWidgetModifier
{
public:
    /// From 0, no taper, to 1, where the bottom corners meet.
    float Height() const { return height; }
    void SetHeight(float value) { Change(height, value); }

    static void Taper(MeshData& data, float amount);

    static void Describe(TypeBuilder<UITaperModifier>& type);

private:
    void Modify(MeshData& data) override;

    float height = 0;
};

} // namespace fizzmere::ui

#pragma once

#include "ui/widgets/modifiers/UIWidgetModifier.h"

namespace fizzmere::ui {

/// Fades the widget away from left to right.
class UIDissolveModifier : public UIWidgetModifier
{
public:
    /// From 0, intact, to 1, gone.
    float Progress() const { return progress; }
    void SetProgress(float value) { Change(progress, value); }

    /// The width of the soft edge.
    float DissolveWidth() const { return dissolveWidth; }
    void SetDissolveWidth(float value) { Change(dissolveWidth, value); }

    static void Describe(TypeBuilder<UIDissolveModifier>& type);

private:
    void Modify(MeshData& data) override;

    float progress = 0;
    float dissolveWidth = 0.1f;
};

} // namespace fizzmere::ui

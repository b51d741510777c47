#pragma once

#include "engine/scene/Component.h"
#include "ui/effects/ColorPulse.h"

namespace fizzmere::ui {

class UIWidget;

/// Pulses the widget on its object between the colour that it had when enabled and `colorB`. Without a widget it does
/// nothing.
class ColorPulsator : public Component, public ColorPulse
{
public:
    static void Describe(TypeBuilder<ColorPulsator>& type);

private:
    void OnEnabled() override;
    void Update() override;
    void OnDisabled() override;

    Weak<UIWidget> widget;
    Color startColor;
    float elapsed = 0;
};

} // namespace fizzmere::ui

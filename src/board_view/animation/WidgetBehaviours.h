#pragma once

#include "core/math/Color.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

#include <string>

// Small animations of widgets: glowing, cycling texts and fixed colours.

namespace fizzmere::ui {
class UILabel;
class UIWidget;
} // namespace fizzmere::ui

namespace fizzmere::board_view {

/// Pulses the colour of its object's widget, in real time.
class ColorGlow : public Component
{
public:
    static void Describe(TypeBuilder<ColorGlow>& type);

    float speed = 1;
    float power = 1;
    Color colorA{1, 1, 1, 1};
    Color colorB{1, 1, 1, 0};

private:
    void OnEnabled() override;
    void Update() override;

    float phase = 0;
    Weak<ui::UIWidget> widget;
};

/// Cycles a label through texts. The curve turns the share of the duration into a share of the list.
class TextAnimation : public Component
{
public:
    static void Describe(TypeBuilder<TextAnimation>& type);

    float duration = 0;
    std::vector<std::string> texts;
    AnimationCurve curve;
    Weak<ui::UILabel> label;

private:
    void Update() override;

    float time = 0;
};

/// Holds a widget at one colour.
class WidgetColorer : public Component
{
public:
    static void Describe(TypeBuilder<WidgetColorer>& type);

    Weak<ui::UIWidget> widget;
    Color color;

private:
    void Update() override;
};

} // namespace fizzmere::board_view

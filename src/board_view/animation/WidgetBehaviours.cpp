#include "board_view/animation/WidgetBehaviours.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "ui/text/UILabel.h"

namespace fizzmere::board_view {

void ColorGlow::Describe(TypeBuilder<ColorGlow>& type)
{
    type.Name("ColorGlow")
        .Base<Component>()
        .Field("speed", &ColorGlow::speed)
        .Field("power", &ColorGlow::power)
        .Field("colorA", &ColorGlow::colorA)
        .Field("colorB", &ColorGlow::colorB);
}

void ColorGlow::OnEnabled()
{
    phase = Random::Value() * 2 * pi;
    widget = Owner()->GetComponent<ui::UIWidget>();
}

void ColorGlow::Update()
{
    if (!widget)
        return;
    const auto wave = static_cast<float>(std::sin(speed * (phase + 2 * pi * Time::RealTime())));
    widget->SetColor(Lerp(colorA, colorB, std::pow(0.5f * wave + 0.5f, power)));
}

void TextAnimation::Describe(TypeBuilder<TextAnimation>& type)
{
    type.Name("TextAnimation")
        .Base<Component>()
        .Field("duration", &TextAnimation::duration)
        .Field("texts", &TextAnimation::texts)
        .Field("curve", &TextAnimation::curve)
        .Field("label", &TextAnimation::label);
}

void TextAnimation::Update()
{
    if (texts.empty() || duration <= 0)
        return;
    time += Time::DeltaTime();
    const int count = static_cast<int>(texts.size());
    const int index = FloorToInt(curve.Evaluate(Repeat(time, duration) / duration) * static_cast<float>(count));
    label->SetText(texts[Clamp(index, 0, count - 1)]);
}

void WidgetColorer::Describe(TypeBuilder<WidgetColorer>& type)
{
    type.Name("WidgetColorer")
        .Base<Component>()
        .Field("Widget", &WidgetColorer::widget)
        .Field("Color", &WidgetColorer::color);
}

void WidgetColorer::Update()
{
    if (widget)
        widget->SetColor(color);
}

} // namespace fizzmere::board_view

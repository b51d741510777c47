/*
 * Writes a pulsing colour to a widget each frame. Enabling takes the widget's current colour both
 * as one end of the pulse and as the colour that disabling restores.
 */
#include "ui/effects/ColorPulsator.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "ui/widgets/UIWidget.h"

namespace fizzmere::ui {

void ColorPulsator::Describe(TypeBuilder<ColorPulsator>& type)
{
    type.Name("GannetUI.ColorPulsator").Base<Component>();
    DescribeMembers(type);
}

void ColorPulsator::OnEnabled()
{
    widget = Owner()->GetComponent<UIWidget>();
    if (widget)
        colorA = startColor = widget->GetColor();
    elapsed = 0;
}

void ColorPulsator::Update()
{
    if (!widget)
        return;
    // Set before the time advances, so the first frame shows the pulse at 0.
    widget->SetColor(At(elapsed));
    elapsed += Time::DeltaTime();
}

void ColorPulsator::OnDisabled()
{
    if (widget)
        widget->SetColor(startColor);
}

} // namespace fizzmere::ui

/*
 * Ties a modifier to the fills of its widget by subscribing Modify to OnPostFill while it is
 * enabled.
 */
#include "ui/widgets/modifiers/UIWidgetModifier.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "ui/widgets/MeshData.h"
#include "ui/widgets/UIWidget.h"

namespace fizzmere::ui {

void UIWidgetModifier::Describe(TypeBuilder<UIWidgetModifier>& type)
{
    type.Name("UIWidgetModifier").Base<Component>().Abstract();
}

void UIWidgetModifier::OnEnabled()
{
    widget = Owner()->GetComponent<UIWidget>();
    widget->OnPostFill.Subscribe(this, &UIWidgetModifier::Modify);
    MarkAsChanged();
}

void UIWidgetModifier::OnDisabled()
{
    if (widget)
        widget->OnPostFill.Unsubscribe(this, &UIWidgetModifier::Modify);
    // Has the mesh filled again, now without this modifier's changes.
    MarkAsChanged();
}

void UIWidgetModifier::MarkAsChanged()
{
    // A setting can change before the first enabling, when there is no widget yet.
    if (widget)
        widget->MarkAsChanged();
}

} // namespace fizzmere::ui

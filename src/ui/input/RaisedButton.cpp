/*
 * Lifts a button to another layer with a deeper collider, and keeps the old size so that Lower can
 * restore it.
 */
#include "ui/input/RaisedButton.h"

#include "engine/input/BoxCollider.h"

namespace fizzmere::ui {

RaisedButton::RaisedButton(Weak<SceneObject> object, int layer) : button(std::move(object))
{
    constexpr float Deepening = 200;
    const Weak<BoxCollider> collider = button->GetComponent<BoxCollider>();
    colliderSize = collider->size;
    collider->size.z *= Deepening;
    button->SetLayer(layer);
}

void RaisedButton::Lower() const
{
    if (!button)
        return;
    button->GetComponent<BoxCollider>()->size = colliderSize;
    // The former layer is not stored; the parent's is taken instead.
    button->SetLayer(button->Parent()->Layer());
}

} // namespace fizzmere::ui

#pragma once

#include "core/object/Event.h"
#include "engine/scene/Component.h"

namespace fizzmere {
class SceneObject;
} // namespace fizzmere

namespace fizzmere::ui {
class UIButton;
} // namespace fizzmere::ui

namespace fizzmere::user_support {

/// A two-state switch: its button flips it, and onImage or offImage shows the state.
class Toggle : public Component
{
public:
    Event<Toggle&> Toggled;

    bool IsOn() const { return on; }
    /// Shows the state without raising Toggled.
    void SetIsOn(bool value);

    static void Describe(TypeBuilder<Toggle>& type);

private:
    void OnStarted() override;
    void OnButtonClicked(ui::UIButton&);
    void ShowState();

    Weak<SceneObject> onImage;
    Weak<SceneObject> offImage;
    Weak<ui::UIButton> button;
    bool on = false;
};

} // namespace fizzmere::user_support

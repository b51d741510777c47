#pragma once

#include "engine/scene/Component.h"

namespace fizzmere::ui {

class MeshData;
class UIWidget;

/// While enabled, reworks every fill of the widget on the same object. Several run in the order of their enabling.
class UIWidgetModifier : public Component
{
public:
    /// Empty until the modifier is first enabled.
    const Weak<UIWidget>& Widget() const { return widget; }
    void MarkAsChanged();

    static void Describe(TypeBuilder<UIWidgetModifier>& type);

protected:
    virtual void Modify(MeshData& data) = 0;

    /// Stores a setting and has the widget rebuilt.
    template <class T>
    void Change(T& setting, const T& value)
    {
        setting = value;
        MarkAsChanged();
    }

    // An override calls these too.
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Weak<UIWidget> widget;
};

} // namespace fizzmere::ui

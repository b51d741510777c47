#pragma once

#include "engine/scene/Component.h"

namespace fizzmere {
class SceneObject;
template <typename T>
class TypeBuilder;
} // namespace fizzmere

namespace fizzmere::popups {

/// Chooses between two layouts. This game reports no safe area.
class ToggleBySafeArea : public Component
{
public:
    static constexpr bool HasSafeArea = false;

    static void Describe(TypeBuilder<ToggleBySafeArea>& type);

    Weak<SceneObject> hasSafeAreaPivot;
    Weak<SceneObject> noSafeAreaPivot;

protected:
    void OnEnabled() override;
};

} // namespace fizzmere::popups

#pragma once

#include "engine/scene/Component.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::map {

/// A player's portrait in a frame that points at a dot.
class MapAvatar : public Component
{
public:
    enum class BackgroundSide
    {
        Left,
        None,
        Right,
    };

    /// Which side of its dot it stands on.
    void SetSide(BackgroundSide side);

    static void Describe(TypeBuilder<MapAvatar>& type);

private:
    // TODO(portraits): load the player's own picture, and show the VIP badge and the features' icons.
    Weak<SceneObject> backgroundLeft;
    Weak<SceneObject> backgroundRight;
    Weak<SceneObject> backgroundNone;
};

/// The sprite on its object grows and fades, over and over.
class FlashAtCurrentLevel : public Component
{
public:
    void ResetAnimation() { elapsed = 0; }

    static void Describe(TypeBuilder<FlashAtCurrentLevel>& type);

private:
    void OnEnabled() override { ResetAnimation(); }
    void Update() override;

    float growth = 1;
    float duration = 1;
    float elapsed = 0;
};

} // namespace fizzmere::map

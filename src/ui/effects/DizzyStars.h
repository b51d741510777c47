#pragma once

#include "engine/scene/Component.h"

namespace fizzmere::ui {

class UIAtlas;

/// Spins a ring of stars around the edge of its element.
class DizzyStars : public Component
{
public:
    /// Radians a second.
    float speed = 1;
    std::string spriteName;
    Ref<UIAtlas> atlas;
    int numStars = 5;
    float spriteSize = 50;

    /// Puts a ring of stars under this object; each call adds another, and all of them share the circle.
    void Initialize();

private:
    /// A template that carries the stars cannot make them, so they come when the component starts, unless its owner
    /// made them before.
    void OnStarted() override;
    void Update() override;

    std::vector<Weak<SceneObject>> stars;
};

} // namespace fizzmere::ui

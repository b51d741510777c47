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

private:
    void Update() override;

    std::vector<Weak<SceneObject>> stars;
};

} // namespace fizzmere::ui

#pragma once

#include "engine/scene/Component.h"

namespace fizzmere {
template <typename T>
class TypeBuilder;
}

namespace fizzmere::ui {
class UISprite;
}

namespace fizzmere::popups {

/// Shows one of several sprites, drawn anew each time it is enabled.
class SpriteRandomizer : public Component
{
public:
    static void Describe(TypeBuilder<SpriteRandomizer>& type);

    Weak<ui::UISprite> sprite;
    std::vector<std::string> randomSpriteNames;

protected:
    void OnEnabled() override;
};

} // namespace fizzmere::popups

#pragma once

#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/scene/Component.h"

namespace fizzmere {
class ParticleEmitter;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::board_view {
class SoundReference;
}

namespace fizzmere::ui {
class ColorPulsator;
class UISprite;
class UIWidget;
} // namespace fizzmere::ui

namespace fizzmere::level {

/// Flies the earned stars into their slots, one after another.
class AnimatingStars : public Component
{
public:
    struct AnimatedStar
    {
        /// It ends where the template has it.
        Weak<ui::UISprite> star;
        Weak<ui::UIWidget> glow;
        Weak<SceneObject> start;
        Weak<ui::ColorPulsator> colorPulsator;
        Weak<ParticleEmitter> starGlitter;
        Weak<ParticleEmitter> confetti;
        std::string normalSpriteName;
        std::string hardSpriteName;
    };

    void Initialize(bool isHardLevel);

    /// Ends after the last star's shake.
    Routine AnimateStars(int count);

    static void RegisterTypes(TypeModule& module);

private:
    Routine Animate(AnimatedStar slot, float delay);
    Routine Hit(AnimatedStar slot);

    Weak<board_view::SoundReference> starSound;
    std::vector<AnimatedStar> stars;
};

} // namespace fizzmere::level

#pragma once

#include "core/math/Color.h"
#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/scene/Component.h"

namespace fizzmere {
class FiberRunner;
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

        /// Where the template has the star, taken when the view starts.
        Vector3 endPosition;
    };

    void Initialize(bool isHardLevel);

    /// Ends after the last star's shake.
    Routine AnimateStars(int count);

    static void RegisterTypes(TypeModule& module);

private:
    Routine Animate(AnimatedStar slot, float delay);
    void Hit(const AnimatedStar& slot);

    /// The star's own colour: a grey that lightens to white, always half transparent.
    static Color StarColor(float t);

    Weak<board_view::SoundReference> starSound;
    std::vector<AnimatedStar> stars;

    /// The flights and the shakes, so that the stars end only after the last shake. Stepped by AnimateStars.
    Ref<FiberRunner> runner;
};

} // namespace fizzmere::level

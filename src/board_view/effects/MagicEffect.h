#pragma once

#include "board/rules/components/Colorable.h"
#include "board_view/effects/SpawnedEffect.h"
#include "engine/animation/AnimationCurve.h"

namespace fizzmere {
class ParticleEmitter;
}

namespace fizzmere::ui {
class UISprite;
}

namespace fizzmere::board_view {

class SoundReference;
class SplineMesh;

/// A magic piece going off: it takes the colour that it strikes, grows, sends a ray to every target and explodes.
class MagicEffect : public SpawnedEffect
{
public:
    /// Parameter 0. The targets are world positions.
    struct Parameters
    {
        board::ColorType color = board::ColorType::Red;
        std::vector<Vector3> targets;
    };

    struct ColorSpriteName
    {
        std::string spriteName;
        board::ColorType colorType = board::ColorType::Red;
    };

    /// A colour without an entry keeps the sprite.
    void SetSpriteColor(board::ColorType color);

    static void Describe(TypeBuilder<MagicEffect>& type);

    Weak<SceneObject> rayStartLocation;
    Weak<ui::UISprite> sprite;
    std::vector<ColorSpriteName> colorSpriteNames;
    AnimationCurve scaleCurve;
    Weak<SceneObject> scalePivot;
    Weak<SoundReference> sound;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
    void SendRay(Vector3 target) const;
};

/// A beam that grows to its target, bursts there, and then runs into it.
class MagicRayEffect : public SpawnedEffect
{
public:
    /// Parameter 0. The beam's start follows `startTransform` when there is one.
    struct Parameters
    {
        Vector3 StartWorldPosition() const;

        Weak<SceneObject> startTransform;
        Vector3 startWorldPosition;
        Vector3 targetWorldPosition;
        float rayAppearDuration = 0;
        float rayFireDuration = 0;
        float rayDisappearDuration = 0;
    };

    static void Describe(TypeBuilder<MagicRayEffect>& type);

    Weak<SplineMesh> mesh;
    Weak<ParticleEmitter> rayHitEffect;
    Weak<SoundReference> sound;

private:
    /// What the beam's mesh was last built from, besides the mesh's own settings, which no ray changes.
    struct Built
    {
        Vector3 start;
        Vector3 end;
        float position = 0;
        float length = 0;

        bool operator==(const Built&) const = default;
    };

    Routine AnimationLogic(EffectParameters parameters) override;
    void Update() override;
    void Draw(float position, float length);
    /// Builds the beam's mesh unless it was last built from what it stands at now: a ray holds still for most of its
    /// flight, and the frames that draw it anew would otherwise build it twice.
    void Build();

    /// Set from the ray's start until it has shrunk away.
    std::optional<Parameters> ray;
    std::optional<Built> built;
};

} // namespace fizzmere::board_view

#pragma once

#include "core/math/Rect.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/particles/ParticleColumns.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace fizzmere {

class SpriteSheet;
struct SheetSprite;

/// Throws out moving, fading quads. Play, Stop and Pause also reach the emitters below it; disabling clears it.
class ParticleEmitter : public Renderer
{
public:
    /// Resumes after a pause; otherwise starts the emission from its beginning.
    void Play();

    /// Ends the emission. The particles live out their time.
    void Stop();
    void Pause();

    /// Whether it is emitting or has live particles, and is not paused.
    bool IsPlaying() const { return !paused && (emitting || !Particles().empty()); }
    bool IsPaused() const { return paused; }

    /// Switches the emission off and on without touching the clock.
    void SetEmissionEnabled(bool value) { emissionEnabled = value; }
    bool IsEmissionEnabled() const { return emissionEnabled; }

    /// The longest delay + duration + lifetime of this emitter and those below it.
    float TotalLifetime() const;

    /// The living, the oldest first.
    ParticleRange Particles() const { return {particles, firstLiving}; }

    const Mesh* MeshToDraw() override;
    Matrix MeshToWorld() const override;
    /// The quads straight into the list, without the mesh.
    void DrawInto(DrawList& list) override;

    static void Describe(TypeBuilder<ParticleEmitter>& type);

    // Seconds. A looping emitter starts over after each duration, without the delay.
    float startDelay = 0;
    float duration = 0;
    float lifetime = 1;
    bool loop = false;
    bool playOnEnable = false;

    /// How many particles come at the start of the duration, and how many a second during it.
    int burst = 0;
    float rate = 0;

    // Each particle takes one of the sprites and one of the colours; the pairs are ranges (min, max).
    Ref<SpriteSheet> sheet;
    std::vector<std::string> sprites;
    std::vector<Color> colors;
    Vector2 size{20};
    Vector2 speed;
    Vector2 rotation;
    Vector2 spin;

    /// The box in which particles are born, and the fan in which they leave: degrees, counter-clockwise from the right.
    Vector2 area;
    float direction = 90;
    float spread = 360;

    float gravity = 0;

    /// The speed falls by the factor e in 1 / drag seconds.
    float drag = 0;

    /// Over the life from 0 to 1. Without keys the size stays and the second half of the life fades.
    AnimationCurve sizeOverLife;
    AnimationCurve alphaOverLife;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void LateUpdate() override;

    std::size_t LivingCount() const { return particles.Size() - firstLiving; }
    /// Gives `visit` this emitter and each below it, inactive ones too, in the order of GetComponentsInChildren,
    /// without collecting them first: effects play and stop several at a time. `visit` must not change the tree.
    template <class Visit>
    void ForFamily(const Visit& visit) const;
    void Begin();
    void Move(float seconds);
    void DropTheDead();
    void RunEmission(float seconds);
    void Emit(int count, bool alongTheWay);
    /// A new particle after the last, with its draws taken in their order; in the world through `toWorld` when it
    /// is given, at the emitter's scale there, and moved back along the emitter's way by `back` when it is given. The
    /// columns must have room for it.
    void AddParticle(const Matrix* toWorld, float worldScale, const Vector3* back);
    /// The sprite that `sprites` names at the place, or null when the sheet has none.
    const SheetSprite* FindSprite(std::size_t place) const;
    /// Those of all of `sprites` in the sheet, or none where it has none, into `foundSprites` and `found`.
    void FindSprites() const;
    /// Those of the living particles, the oldest first, as columns, some of them in memory that every emitter shares
    /// and that the next one's quads write over.
    DrawList::QuadColumns MakeQuads();

    bool emissionEnabled = true;
    bool worldSpace = false;

    bool emitting = false;
    bool paused = false;
    bool isBurstDue = false;

    /// Seconds into the duration; negative during the delay.
    float clock = 0;
    float particlesOwed = 0;
    std::optional<Vector3> previousPosition;
    ParticleColumns particles;
    /// Those before it have lived out their time. They stay until they are half of the list, and then go at once, so
    /// that most frames move none of the living.
    std::size_t firstLiving = 0;
    Ref<Mesh> mesh;
    /// Those of `sprites` found in the sheet, at their places, kept for the next births while the sheet and the names
    /// stay; the sheet is held so that the sprites stay too. Copies of an effect share the list until one of them
    /// finds another sprite.
    mutable Ref<SpriteSheet> foundIn;
    mutable std::shared_ptr<std::vector<const SheetSprite*>> foundSprites;
    /// The list's sprites, which the births read.
    mutable std::span<const SheetSprite*> found;
};

} // namespace fizzmere

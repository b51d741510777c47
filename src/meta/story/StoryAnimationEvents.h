/*
 * Gives animation clips calls that start or stop the story's character animations, music, camera
 * shake and digging particles, or play a sound by name. Scene objects are held as Weak references,
 * while running fibers are held by Ref. Switching the particles on and off goes through one shared
 * setter.
 */
#pragma once

#include "board_view/audio/SoundDefinition.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace fizzmere {
class Fiber;
class ParticleEmitter;
class Renderer;
class SkeletonPlayer;
} // namespace fizzmere

namespace fizzmere::board_view {
class HandheldCamera;
class SoundReferenceDatabase;
} // namespace fizzmere::board_view

namespace fizzmere::meta {

/// What the intro's clips call at their moments.
class StoryAnimationEvents : public Component
{
public:
    void StartCharacterPreGameplayAnimations();
    void StartCharacterPostGameplayAnimations();
    void StartMapMusic();
    void SetDogZLayer();
    void StartCameraShake();
    void EndCameraShake();
    void EnablePostGameplayParticles() { SetPostGameplayParticles(true); }
    void DisablePostGameplayParticles() { SetPostGameplayParticles(false); }
    void PlaySound(const std::string& soundName);

    static void Describe(TypeBuilder<StoryAnimationEvents>& type);

private:
    // The post-gameplay emitters begin switched off, so they stay quiet until a clip calls
    // EnablePostGameplayParticles.
    void OnStarted() override { DisablePostGameplayParticles(); }
    void OnDestroyed() override;
    void Update() override;
    void SetPostGameplayParticles(bool emit);
    void Shake(AnimationCurve curve, bool rising);

    Weak<SkeletonPlayer> yellowCat;
    Weak<SkeletonPlayer> dog;
    Weak<Renderer> dogZOrderTargetRenderer;
    Weak<board_view::HandheldCamera> handheldCamera;
    AnimationCurve shakeStrengthCurve;
    AnimationCurve shakeStrengthCurveOut;
    Weak<board_view::SoundReferenceDatabase> introSounds;
    board_view::SoundDefinition mapMusic;
    std::vector<Weak<ParticleEmitter>> postGameplayDiggingParticles;

    // Holding a Ref to each fiber lets a later call reach work that an earlier one began.
    Ref<Fiber> handheldAnimator;
    Ref<Fiber> dogPreFiber;
};

} // namespace fizzmere::meta

#pragma once

#include "engine/render/Renderer.h"
#include "engine/skeleton/AnimationTracks.h"
#include "engine/skeleton/Skeleton.h"

namespace fizzmere {

/// Animates and draws a skeleton. It can be used as soon as it has its data, also while inactive; only its own
/// per-frame update needs it to be active. The mesh is built from the pose whenever it is asked for.
class SkeletonPlayer : public Renderer
{
public:
    /// Whether it has data. Without any, GetSkeleton() and Tracks() throw.
    bool IsValid() const { return static_cast<bool>(data); }
    const Ref<SkeletonData>& Data() const { return data; }

    /// Starts afresh with another skeleton and empty tracks, and raises Rebuilt.
    void SetData(Ref<SkeletonData> value);

    Skeleton& GetSkeleton();
    AnimationTracks& Tracks();

    /// What plays on track 0, or empty. Setting a name plays it there with the `loop` setting; an empty one clears.
    std::string AnimationName();
    void SetAnimationName(std::string name);

    /// One update: the clocks, UpdatingLocals, the pose, UpdatingWorld, UpdateCompleted. It never resets the pose.
    void Advance(float seconds);

    const Mesh* MeshToDraw() override;

    static void Describe(TypeBuilder<SkeletonPlayer>& type);

    bool loop = true;
    float timeScale = 1;

    /// After the clocks have moved: a time set here decides the pose of this update.
    Event<> UpdatingLocals;

    /// After the world transforms are computed, and before they are computed again.
    Event<> UpdatingWorld;
    Event<> UpdateCompleted;
    Event<> Rebuilt;

private:
    void OnCreated() override;
    void Update() override;
    void BuildIfNeeded();

    Ref<SkeletonData> data;
    std::string initialSkin;
    std::string initialAnimation;

    Ref<Skeleton> skeleton;
    Ref<AnimationTracks> tracks;
    Ref<Mesh> mesh;
};

} // namespace fizzmere

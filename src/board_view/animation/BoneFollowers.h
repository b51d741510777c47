#pragma once

#include "core/math/Vector.h"
#include "engine/scene/Component.h"

#include <string>

// Components that follow a bone or slot of a character's skeleton: showing, moving, scaling or turning with it.

namespace fizzmere {
class Bone;
class SkeletonPlayer;
class Slot;
} // namespace fizzmere

namespace fizzmere::board_view {

/// Shows an object only while a slot of a skeleton shows something.
class BoneSceneObjectEnabler : public Component
{
public:
    static void Describe(TypeBuilder<BoneSceneObjectEnabler>& type);

    Weak<SkeletonPlayer> skeletonRenderer;
    std::string slotName;
    Weak<SceneObject> target;

private:
    void LateUpdate() override;

    Weak<Slot> slot;
};

/// The base of components that are tied to one bone, and find it again when the skeleton is rebuilt.
class BoneFollower : public Component
{
public:
    const Weak<SkeletonPlayer>& SkeletonRenderer() const { return skeletonRenderer; }
    void Initialize();

    static void Describe(TypeBuilder<BoneFollower>& type);

    std::string boneName;
    bool initializeOnAwake = true;

protected:
    virtual void Hook(SkeletonPlayer& /*skeleton*/) {}

    /// Empty when the skeleton lacks the bone, and in the call that has to initialize first.
    Weak<Bone> FindBone();

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void Unhook();

    Weak<SkeletonPlayer> skeletonRenderer;
    bool valid = false;
    Weak<Bone> bone;
};

/// Turns its object the way the bone points.
class BoneRotationFollower : public BoneFollower
{
private:
    void LateUpdate() override;
};

/// Forces the bone's scale after every update of the skeleton.
class BoneScaler : public BoneFollower
{
public:
    static void Describe(TypeBuilder<BoneScaler>& type);

    Vector2 scale{1};

private:
    void Hook(SkeletonPlayer& skeleton) override;
    void LateUpdate() override { FindBone(); }
    void UpdateComplete();
};

} // namespace fizzmere::board_view

/*
 * Ties scene objects to the bones and slots of a skeleton. BoneFollower's Initialize drops the old
 * bone, subscribes to the skeleton's Rebuilt signal and lets a subclass add its own through Hook;
 * FindBone then looks the bone up on a later call and keeps it. BoneRotationFollower reads that
 * bone each frame, while BoneScaler writes to it whenever UpdatingWorld fires.
 */
#include "board_view/animation/BoneFollowers.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace fizzmere::board_view {

void BoneSceneObjectEnabler::Describe(TypeBuilder<BoneSceneObjectEnabler>& type)
{
    type.Name("BoneSceneObjectEnabler")
        .Base<Component>()
        .Field("skeletonRenderer", &BoneSceneObjectEnabler::skeletonRenderer)
        .Field("slotName", &BoneSceneObjectEnabler::slotName)
        .Field("target", &BoneSceneObjectEnabler::target);
}

void BoneSceneObjectEnabler::LateUpdate()
{
    // An empty slot is looked up again each frame, so a skeleton that becomes valid late is still
    // picked up. Until then the target keeps its state.
    if (!slot && skeletonRenderer && skeletonRenderer->IsValid())
        slot = skeletonRenderer->GetSkeleton().FindSlot(slotName);
    if (slot && target)
        target->SetActive(slot->attachment != nullptr);
}

void BoneFollower::Describe(TypeBuilder<BoneFollower>& type)
{
    type.Name("BoneFollower")
        .Base<Component>()
        .Abstract()
        .Field("skeletonRenderer", &BoneFollower::skeletonRenderer)
        .Field("boneName", &BoneFollower::boneName)
        .Field("initializeOnAwake", &BoneFollower::initializeOnAwake);
}

void BoneFollower::Initialize()
{
    // Initialize runs again on each Rebuilt, so the old subscriptions go first; otherwise they
    // would pile up.
    Unhook();
    bone = nullptr;
    valid = skeletonRenderer && skeletonRenderer->IsValid();
    if (!valid)
        return;
    skeletonRenderer->Rebuilt.Subscribe(this, &BoneFollower::Initialize);
    Hook(*skeletonRenderer);
}

Weak<Bone> BoneFollower::FindBone()
{
    // Only a found bone is kept, so a name that the skeleton lacks is searched for on every call.
    if (!valid || !skeletonRenderer)
        Initialize();
    else if (!bone)
        bone = skeletonRenderer->GetSkeleton().FindBone(boneName);
    return bone;
}

void BoneFollower::OnCreated()
{
    if (initializeOnAwake)
        Initialize();
}

void BoneFollower::OnDestroyed()
{
    Unhook();
}

void BoneFollower::Unhook()
{
    if (!skeletonRenderer)
        return;
    skeletonRenderer->Rebuilt.UnsubscribeAll(this);
    // Subscribed to by Hook overrides such as BoneScaler's; dropping it here spares each subclass
    // its own clean-up.
    skeletonRenderer->UpdatingWorld.UnsubscribeAll(this);
}

void BoneRotationFollower::LateUpdate()
{
    const Weak<Bone> followed = FindBone();
    if (!followed)
        return;
    // The skeleton object's rotation carries the bone's axis into the scene. A direction of (0, 1)
    // then gives 90 degrees.
    const Vector3 direction = SkeletonRenderer()->Owner()->Rotation() * Vector3(followed->WorldXAxis(), 0);
    Owner()->SetEulerAngles({0, 0, std::atan2(direction.y, direction.x) * radiansToDegrees});
}

void BoneScaler::Describe(TypeBuilder<BoneScaler>& type)
{
    type.Name("BoneScaler").Base<BoneFollower>().Field("scale", &BoneScaler::scale);
}

void BoneScaler::Hook(SkeletonPlayer& skeleton)
{
    skeleton.UpdatingWorld.Subscribe(this, &BoneScaler::UpdateComplete);
}

void BoneScaler::UpdateComplete()
{
    if (const Weak<Bone> scaled = FindBone())
        scaled->local.scale = scale;
}

} // namespace fizzmere::board_view

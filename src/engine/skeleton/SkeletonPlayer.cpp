/*
 * Ties a skeleton and its animation tracks to a scene object that updates and draws them. Both are
 * built from the data on first need, by whichever of creation, GetSkeleton or Tracks comes first,
 * and are dropped together when the data changes. Each update moves the clocks, poses the bones
 * and computes the world matrices, with events between the steps for outside code; drawing then
 * reads the result.
 */
#include "engine/skeleton/SkeletonPlayer.h"

#include "core/types/TypeBuilder.h"
#include "engine/resources/SpriteSheet.h"
#include "engine/time/Time.h"

namespace fizzmere {

void SkeletonPlayer::Describe(TypeBuilder<SkeletonPlayer>& type)
{
    type.Name("SkeletonPlayer")
        .Base<Renderer>()
        .Field("data", &SkeletonPlayer::data)
        .Field("skin", &SkeletonPlayer::initialSkin)
        .Field("animation", &SkeletonPlayer::initialAnimation)
        .Field("loop", &SkeletonPlayer::loop)
        .Field("timeScale", &SkeletonPlayer::timeScale);
}

void SkeletonPlayer::SetData(Ref<SkeletonData> value)
{
    // Removes the material only if it is the old sheet's, so that BuildIfNeeded can take the new
    // sheet's. A material set by other code stays.
    if (data && data->sheet && SharedMaterial() == data->sheet->SharedMaterial())
        SetSharedMaterials({});
    data = std::move(value);
    skeleton = nullptr;
    tracks = nullptr;
    // These names belong to the old data and may be absent from the new.
    initialSkin.clear();
    initialAnimation.clear();
    BuildIfNeeded();
    Rebuilt.Raise();
}

Skeleton& SkeletonPlayer::GetSkeleton()
{
    BuildIfNeeded();
    return *skeleton;
}

AnimationTracks& SkeletonPlayer::Tracks()
{
    BuildIfNeeded();
    return *tracks;
}

std::string SkeletonPlayer::AnimationName()
{
    const Ref<TrackEntry> entry = IsValid() ? Tracks().Current(0) : nullptr;
    return entry ? entry->Animation().name : std::string();
}

void SkeletonPlayer::SetAnimationName(std::string name)
{
    if (tracks && name.empty())
        tracks->Clear(0);
    else if (tracks)
        tracks->Set(0, name, loop);
    // Before the tracks exist the name is only kept, and BuildIfNeeded plays it later.
    initialAnimation = std::move(name);
}

void SkeletonPlayer::Advance(float seconds)
{
    if (!IsValid())
        return;

    // A handler may replace the data.
    const Ref<Skeleton> posed = &GetSkeleton();
    // Both are held here so that they outlive a handler that calls SetData. This update then
    // finishes on the old pair.
    const Ref<AnimationTracks> playing = tracks;

    playing->Advance(seconds * timeScale);
    UpdatingLocals.Raise();
    playing->Apply();
    posed->UpdateWorldTransforms();
    // The matrices are computed a second time only for handlers, which may have changed local
    // poses after reading the world ones. This also overwrites world positions that they set
    // directly.
    if (UpdatingWorld.HasSubscribers())
    {
        UpdatingWorld.Raise();
        posed->UpdateWorldTransforms();
    }
    UpdateCompleted.Raise();
}

const Mesh* SkeletonPlayer::MeshToDraw()
{
    if (!skeleton)
        return nullptr;
    if (!mesh)
        mesh = New<Mesh>();
    skeleton->BuildMesh(*mesh);
    return mesh.Get();
}

void SkeletonPlayer::OnCreated()
{
    BuildIfNeeded();
}

void SkeletonPlayer::Update()
{
    Advance(Time::DeltaTime());
}

void SkeletonPlayer::BuildIfNeeded()
{
    if (skeleton || !data)
        return;

    skeleton = New<Skeleton>(data);
    tracks = New<AnimationTracks>(skeleton);
    if (!SharedMaterial() && data->sheet)
        SetSharedMaterial(data->sheet->SharedMaterial());
    if (!initialSkin.empty())
        skeleton->SetSkin(initialSkin);
    if (!initialAnimation.empty())
    {
        // It may be drawn before its first update.
        tracks->Set(0, initialAnimation, loop)->Animation().Apply(*skeleton, 0);
        // The constructor computed the matrices for the setup pose, before the animation changed
        // the local poses.
        skeleton->UpdateWorldTransforms();
    }
}

} // namespace fizzmere

/*
 * Holds one changeable pose over shared skeleton data and turns it into quads. Setup values,
 * animation or outside code write the local poses, UpdateWorldTransforms derives the world
 * matrices from them, and BuildMesh reads only those matrices, so the three steps have to run in
 * that order. Attachments are resolved by name through the chosen skin and then the default one,
 * and names that find nothing are remembered for a later skin.
 */
#include "engine/skeleton/Skeleton.h"

#include "core/Error.h"
#include "engine/render/Mesh.h"

#include <fmt/format.h>

namespace fizzmere {

Skeleton::Skeleton(Ref<SkeletonData> skeletonData) : data(std::move(skeletonData))
{
    // Each bone and slot keeps a pointer to its entry in the data's vectors, so those vectors must
    // not grow or shrink while a skeleton uses them.
    for (const BoneData& bone : data->bones)
        bones.push_back(New<Bone>(bone));
    for (const SlotData& slot : data->slots)
        slots.push_back(New<Slot>(slot));
    // SetToSetupPose writes here by slot index through ShowAttachment, so the size has to be right
    // first.
    wantedAttachments.resize(slots.size());
    SetToSetupPose();
    UpdateWorldTransforms();
}

Weak<Bone> Skeleton::FindBone(std::string_view name) const
{
    const int index = data->FindBoneIndex(name);
    return index < 0 ? nullptr : bones[index];
}

Weak<Slot> Skeleton::FindSlot(std::string_view name) const
{
    const int index = data->FindSlotIndex(name);
    return index < 0 ? nullptr : slots[index];
}

const Attachment* Skeleton::FindAttachment(std::string_view slot, std::string_view attachment) const
{
    return FindAttachment(data->FindSlotIndex(slot), attachment);
}

const Attachment* Skeleton::FindAttachment(int slot, std::string_view attachment) const
{
    const Attachment* skinned = skin ? skin->Find(slot, attachment) : nullptr;
    return skinned ? skinned : data->defaultSkin.Find(slot, attachment);
}

void Skeleton::ShowAttachment(int slot, std::string_view attachment)
{
    At(slots, slot)->attachment = FindAttachment(slot, attachment);
    // A name that was found can be read back from the attachment itself, so only a missing one is
    // stored.
    wantedAttachments[slot] = slots[slot]->attachment ? "" : attachment;
}

void Skeleton::SetSkin(std::string_view name)
{
    const Skin* found = data->FindSkin(name);
    if (!found)
        throw Error(ErrorKind::Argument, fmt::format("The skeleton has no skin '{}'", name));

    skin = found;
    // Looks up each slot's present or wanted name again, now in the new skin. The name is copied
    // because ShowAttachment overwrites wantedAttachments[i], which its argument would otherwise
    // view.
    for (int i = 0; i < std::ssize(slots); ++i)
        ShowAttachment(i, std::string(slots[i]->attachment ? slots[i]->attachment->name : wantedAttachments[i]));
}

void Skeleton::SetToSetupPose()
{
    for (const Ref<Bone>& bone : bones)
        bone->local = bone->Data().setup;
    for (int i = 0; i < std::ssize(slots); ++i)
    {
        slots[i]->color = slots[i]->Data().color;
        ShowAttachment(i, slots[i]->Data().attachment);
    }
}

void Skeleton::UpdateWorldTransforms()
{
    // One pass is enough because a parent stands before its children, so its matrix is already new
    // when a child multiplies by it.
    for (const Ref<Bone>& bone : bones)
    {
        const int parent = bone->Data().parent;
        bone->world = parent < 0 ? bone->local.ToMatrix() : At(bones, parent)->world * bone->local.ToMatrix();
    }
}

void Skeleton::BuildMesh(Mesh& mesh) const
{
    mesh.Clear();
    for (const Ref<Slot>& slot : slots)
    {
        const Attachment* attachment = slot->attachment;
        if (!attachment)
            continue;
        // The first two columns are the axes with their scale and the third is the centre. A
        // picture 40 wide on a bone scaled by 2 therefore gets a width vector of length 80.
        const glm::mat3 place = At(bones, slot->Data().bone)->world * attachment->pose.ToMatrix();
        mesh.AddQuad(Vector3(Vector2(place[2]), 0), Vector2(place[0]) * attachment->size.x,
                     Vector2(place[1]) * attachment->size.y, attachment->uvs, tint * slot->color * attachment->color);
    }
}

} // namespace fizzmere

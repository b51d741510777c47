/*
 * Answers searches by name in a skeleton's data and turns poses into matrices. Bones, slots and
 * skins are searched from the front, so the first of several equal names wins, and the position
 * found is the index by which timelines, slots and child bones refer to an entry.
 */
#include "engine/skeleton/SkeletonData.h"

#include "core/math/Scalar.h"

#include <algorithm>

namespace fizzmere {
namespace {

template <class Named>
int IndexOf(const std::vector<Named>& items, std::string_view name)
{
    const auto found = std::ranges::find(items, name, &Named::name);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

} // namespace

glm::mat3 Pose2::ToMatrix() const
{
    // Scales first, then rotates, then moves: 90 degrees with a scale of (2, 1) gives an x axis of
    // (0, 2) and a y axis of (-1, 0).
    const float sine = std::sin(rotation * degreesToRadians);
    const float cosine = std::cos(rotation * degreesToRadians);
    return {Vector3(cosine, sine, 0) * scale.x, Vector3(-sine, cosine, 0) * scale.y, Vector3(position, 1)};
}

const Attachment* Skin::Find(int slot, std::string_view attachment) const
{
    const auto found = attachments.find({slot, std::string(attachment)});
    return found == attachments.end() ? nullptr : &found->second;
}

int SkeletonData::FindBoneIndex(std::string_view bone) const
{
    return IndexOf(bones, bone);
}

int SkeletonData::FindSlotIndex(std::string_view slot) const
{
    return IndexOf(slots, slot);
}

const Skin* SkeletonData::FindSkin(std::string_view skin) const
{
    // The default skin is kept apart from the list, so its name is answered before the list is
    // searched.
    if (skin == DefaultSkinName)
        return &defaultSkin;
    const int index = IndexOf(skins, skin);
    return index < 0 ? nullptr : &skins[index];
}

Ref<SkeletalAnimation> SkeletonData::FindAnimation(std::string_view animation) const
{
    const auto found = std::ranges::find(animations, animation, &SkeletalAnimation::name);
    return found == animations.end() ? nullptr : *found;
}

} // namespace fizzmere

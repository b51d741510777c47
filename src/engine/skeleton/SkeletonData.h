#pragma once

#include "core/math/Color.h"
#include "core/math/Rect.h"
#include "engine/skeleton/SkeletalAnimation.h"

#include <map>
#include <string_view>

// A character's skeleton as its file describes it: bones, slots and the pictures they show.

namespace fizzmere {

class SpriteSheet;

/// A place in the plane of a parent. The rotation is in degrees, counter-clockwise.
struct Pose2
{
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1};

    /// The columns are the x axis, the y axis and the origin.
    glm::mat3 ToMatrix() const;
};

struct BoneData
{
    std::string name;

    /// The index of an earlier bone, or -1.
    int parent = -1;
    Pose2 setup;
};

struct SlotData
{
    std::string name;
    int bone = 0;
    Color color = Color::White();

    /// What the setup pose shows; empty for nothing.
    std::string attachment;
};

/// A textured quad, centred on its pose in the space of a slot's bone.
struct Attachment
{
    std::string name;
    Pose2 pose;
    Vector2 size;
    Rect uvs;
    Color color = Color::White();
};

struct Skin
{
    const Attachment* Find(int slot, std::string_view attachment) const;

    std::string name;

    /// By slot index and name.
    std::map<std::pair<int, std::string>, Attachment> attachments;
};

/// A skeleton asset, shared by all that show it. Once it is in use only the timelines of its animations may change.
class SkeletonData : public Object
{
public:
    static constexpr std::string_view DefaultSkinName = "default";

    // The searches give -1, null or an empty handle for a name that is absent.
    int FindBoneIndex(std::string_view bone) const;
    int FindSlotIndex(std::string_view slot) const;
    const Skin* FindSkin(std::string_view skin) const;
    Ref<SkeletalAnimation> FindAnimation(std::string_view animation) const;

    Ref<SpriteSheet> sheet;
    std::vector<BoneData> bones;

    /// From back to front.
    std::vector<SlotData> slots;

    /// Supplies whatever the chosen skin lacks.
    Skin defaultSkin{std::string(DefaultSkinName)};
    std::vector<Skin> skins;
    std::vector<Ref<SkeletalAnimation>> animations;

    /// How many seconds before the end of one animation a queued one takes over.
    float defaultMix = 0;
};

} // namespace fizzmere

#pragma once

#include "engine/skeleton/SkeletonData.h"

// A character's skeleton in one pose: its bones, and the slots that hang pictures on them.

namespace fizzmere {

class Mesh;

class Bone : public Object
{
public:
    explicit Bone(const BoneData& data) : data(&data) {}

    const BoneData& Data() const { return *data; }

    // "World" is the space of the skeleton's scene object.
    Vector2 WorldPosition() const { return Vector2(world[2]); }
    Vector2 WorldXAxis() const { return Vector2(world[0]); }

    /// Moves what this bone alone carries, until the world transforms are next computed.
    void SetWorldPosition(Vector2 position) { world[2] = Vector3(position, 1); }

    Pose2 local;
    glm::mat3 world{1};

private:
    const BoneData* data;
};

class Slot : public Object
{
public:
    explicit Slot(const SlotData& data) : data(&data) {}

    const SlotData& Data() const { return *data; }

    Color color;

    /// Null shows nothing.
    const Attachment* attachment = nullptr;

private:
    const SlotData* data;
};

/// One pose of a skeleton asset. It owns its bones and slots; everybody else holds a Weak.
class Skeleton : public Object
{
public:
    explicit Skeleton(Ref<SkeletonData> data);

    SkeletonData& Data() const { return *data; }
    const std::vector<Ref<Bone>>& Bones() const { return bones; }
    const std::vector<Ref<Slot>>& Slots() const { return slots; }

    // Empty when there is none of that name.
    Weak<Bone> FindBone(std::string_view name) const;
    Weak<Slot> FindSlot(std::string_view name) const;

    /// From the chosen skin, else from the default one; null when neither has it.
    const Attachment* FindAttachment(std::string_view slot, std::string_view attachment) const;
    void ShowAttachment(int slot, std::string_view attachment);

    /// Empty until a skin is chosen.
    std::string SkinName() const { return skin ? skin->name : std::string(); }

    /// Shows at once. Throws for an unknown name.
    void SetSkin(std::string_view name);

    /// Resets the bones and the slots; the tint and the skin stay.
    void SetToSetupPose();
    void UpdateWorldTransforms();

    /// A quad for each attachment shown, coloured tint x slot x attachment.
    void BuildMesh(Mesh& mesh) const;

    Color tint = Color::White();

private:
    const Attachment* FindAttachment(int slot, std::string_view attachment) const;

    Ref<SkeletonData> data;
    const Skin* skin = nullptr;
    std::vector<Ref<Bone>> bones;
    std::vector<Ref<Slot>> slots;

    /// For each slot, a name that it should show but that the skin lacks. A later skin may supply it.
    std::vector<std::string> wantedAttachments;
};

} // namespace fizzmere

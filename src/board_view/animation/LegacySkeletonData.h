#pragma once

#include "core/math/Color.h"
#include "core/math/Vector.h"
#include "engine/skeleton/SkeletonData.h"

#include <array>
#include <optional>
#include <variant>

namespace fizzmere::board_view {

/// Everything that a skeleton file of the older binary format holds. Indices have been checked against their lists.
struct LegacySkeletonData
{
    struct Bone : BoneData
    {
        float length = 0;
        bool inheritScale = true;
        bool inheritRotation = true;
    };

    struct IkConstraint
    {
        std::string name;
        std::vector<int> bones;
        int target = 0;
        float mix = 0;
        int bendDirection = 0;
    };

    enum class BlendMode
    {
        Normal,
        Additive,
        Multiply,
        Screen,
    };

    struct Slot
    {
        std::string name;
        int bone = 0;
        Color color = Color::White();

        /// What the setup pose shows. None differs from an empty name, which names an attachment.
        std::optional<std::string> attachment;
        BlendMode blendMode = BlendMode::Normal;
    };

    enum class AttachmentType
    {
        Region,
        BoundingBox,
        Mesh,
        WeightedMesh,
    };

    struct Attachment
    {
        bool IsMesh() const { return type == AttachmentType::Mesh || type == AttachmentType::WeightedMesh; }

        AttachmentType type = AttachmentType::Region;
        std::string name;
        std::string path;
        Pose2 pose;
        Vector2 size;
        Color color = Color::White();

        /// Pairs (x, y); of a weighted mesh, triples (x, y, weight).
        std::vector<float> vertices;

        /// Of a weighted mesh: for each vertex the number of its bones, then their indices.
        std::vector<int> bones;
        std::vector<float> regionUVs;
        std::vector<int> triangles;
        std::vector<int> edges;
        int hullLength = 0;

        /// Where the image lies in its texture, turned a quarter when the atlas packed it so, and the mesh's UVs
        /// within that texture.
        Rect region{0, 0, 1, 1};
        bool regionRotate = false;
        std::vector<float> uvs;

        /// Of a region: its corners in the space of its bone, bottom left, top left, top right and bottom right.
        std::array<Vector2, 4> offsets{};
    };

    struct Skin
    {
        std::string name;

        /// By slot index and key.
        std::map<std::pair<int, std::string>, Attachment> attachments;
    };

    struct Event
    {
        std::string name;
        int intValue = 0;
        float floatValue = 0;
        std::optional<std::string> stringValue;
    };

    /// How a value moves on to the next frame.
    struct Curve
    {
        bool stepped = false;

        /// The two control points; linear without them.
        std::optional<Vector4> bezier;
    };

    enum class TimelineType
    {
        Scale,        ///< A Vector2.
        Rotate,       ///< A float.
        Translate,    ///< A Vector2.
        Attachment,   ///< A name, or none to show nothing.
        Color,        ///< A Color.
        IkConstraint, ///< A Vector2: the mix and the bend direction.
        Deform,       ///< The vertices.
        DrawOrder,    ///< The slot indices, from back to front.
        Event,        ///< An Event.
    };

    struct Frame
    {
        float time = 0;
        std::variant<float, Vector2, std::optional<std::string>, Color, std::vector<float>, std::vector<int>, Event>
            value;
        Curve curve;
    };

    struct Timeline
    {
        TimelineType type = TimelineType::Event;

        /// The index of the bone, slot or constraint.
        int target = -1;
        std::vector<Frame> frames;

        /// Of a deformation.
        int skin = -1;
        std::string attachment;
    };

    struct Animation
    {
        std::string name;
        float duration = 0;
        std::vector<Timeline> timelines;
    };

    std::string hash;
    std::string version;
    Vector2 size;
    std::string imagesPath;
    std::vector<Bone> bones;
    std::vector<IkConstraint> ikConstraints;
    std::vector<Slot> slots;

    /// If there is a default skin, it is the first.
    bool hasDefaultSkin = false;
    std::vector<Skin> skins;
    std::vector<Event> events;
    std::vector<Animation> animations;
};

} // namespace fizzmere::board_view

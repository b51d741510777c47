/*
 * Turns a byte stream into LegacySkeletonData in a single forward pass. Input decodes primitive
 * values, and Reader asks for them in the order of the format, so a value that is not needed must
 * still be read to reach the next. Bones, constraints, slots, skins and events come before the
 * animations, so that indexes can be checked against lists already filled. Many records are built
 * in braced lists because C++ evaluates those from left to right; plain function arguments would
 * leave the order of the reads open. Malformed input ends in an exception, never in a partial
 * result.
 */
#include "board_view/animation/SkeletonLeagacyLoader.h"

#include "core/Error.h"
#include "core/math/Scalar.h"

#include <bit>

namespace fizzmere::board_view {

namespace {

using Data = LegacySkeletonData;
using Loader = SkeletonLeagacyLoader;
using TimelineType = Data::TimelineType;

[[noreturn]] void Fail(const std::string& problem)
{
    throw Error("Malformed legacy skeleton: " + problem);
}

// Takes 64 bits so that callers can pass sums and negative numbers without overflow before the
// check. The valid range is 0 to count - 1, so an empty list accepts nothing.
int CheckIndex(std::int64_t index, std::size_t count, const char* what)
{
    if (index < 0 || index >= static_cast<std::int64_t>(count))
        Fail(std::string(what) + " " + std::to_string(index) + " is out of range");
    return static_cast<int>(index);
}

/// The format's primitive values, all big-endian.
class Input
{
public:
    // Only a view of the bytes is kept; the caller's buffer has to live as long as the reading
    // goes on.
    explicit Input(std::span<const std::uint8_t> bytes) : rest(bytes) {}

    // The one place that moves the position on. The other reads all end up here, so this single
    // test catches input that ends in the middle of a value.
    std::uint8_t Byte()
    {
        if (rest.empty())
            Fail("it ends too early");
        const std::uint8_t byte = rest.front();
        rest = rest.subspan(1);
        return byte;
    }

    bool Bool() { return Byte() != 0; }
    int SignedByte() { return static_cast<std::int8_t>(Byte()); }
    float Float() { return std::bit_cast<float>(Unsigned(4)); }
    Vector2 Pair() { return {Float(), Float()}; }
    Color Rgba() { return Color::FromRgba(Unsigned(4)); }

    // The first byte is the most significant: 01 02 gives 1 * 256 + 2 = 258. With four bytes the
    // value is full, so larger widths would lose the leading ones.
    std::uint32_t Unsigned(int bytes)
    {
        std::uint32_t value = 0;
        while (bytes-- > 0)
            value = value << 8 | Byte();
        return value;
    }

    // Seven bits per byte, lowest group first; a set top bit says that another byte follows. AC 02
    // gives 44 + (2 << 7) = 300. It stops after five bytes at the latest, and the result is
    // negative when bit 31 is set.
    std::int32_t Varint()
    {
        std::uint32_t value = 0;
        for (int shift = 0; shift <= 28; shift += 7)
        {
            const std::uint8_t byte = Byte();
            value |= (byte & 0x7Fu) << shift;
            if (byte < 0x80)
                break;
        }
        return static_cast<std::int32_t>(value);
    }

    // The lowest bit carries the sign, which keeps small negative numbers short: 4 becomes 2,
    // while 3 becomes 1 ^ -1 = -2.
    std::int32_t SignedVarint()
    {
        const std::int32_t value = Varint();
        return (value >> 1) ^ -(value & 1);
    }

    /// Of things that take at least a byte each; the length of a text is one more than that.
    int Count()
    {
        const std::int32_t count = Varint();
        // Rejects counts that the remaining bytes cannot fill before a loop starts on them. With 3
        // bytes left the largest count is 4, which is the stored length of a text of three
        // characters.
        return CheckIndex(count, rest.size() + 2, "the count");
    }

    int Index(std::size_t count, const char* what) { return CheckIndex(Varint(), count, what); }

    /// The length counts characters, not bytes.
    std::optional<std::string> OptionalText()
    {
        // The stored length is one too high, so that 0 can mean no text and 1 an empty one.
        // Callers rely on the difference, for instance to fall back to another name.
        int length = Count();
        if (length == 0)
            return std::nullopt;
        std::string text;
        while (--length > 0)
        {
            const std::uint8_t lead = Byte();
            text += static_cast<char>(lead);
            // In UTF-8 the leading ones of the first byte tell how many bytes the character has.
            // C3 starts with two, so one more byte follows; a plain ASCII byte has none, giving -1
            // and no further read.
            for (int more = std::countl_one(lead) - 1; more > 0; --more)
                text += static_cast<char>(Byte());
        }
        return text;
    }

    std::string Text() { return OptionalText().value_or(""); }

    /// A count, then that many items.
    template <class Read>
    auto List(Read read)
    {
        std::vector<decltype(read())> items;
        for (int count = Count(); count > 0; --count)
            items.push_back(read());
        return items;
    }

    // For items that are stored by the callback itself, or that must see the ones before them
    // already in place.
    template <class Read>
    void Each(Read read)
    {
        for (int count = Count(); count > 0; --count)
            read();
    }

    std::vector<float> Floats(float scale = 1)
    {
        return List([&] { return Float() * scale; });
    }

    // Only a Bezier curve is followed by data, its four floats. Any other code takes just the one
    // byte, and one that is not stepped either yields neither a step nor control values.
    Data::Curve Curve()
    {
        const std::uint8_t type = Byte();
        return {type == Loader::CURVE_STEPPED, type == Loader::CURVE_BEZIER
                                                   ? std::optional(Vector4{Float(), Float(), Float(), Float()})
                                                   : std::nullopt};
    }

private:
    std::span<const std::uint8_t> rest;
};

class Reader
{
public:
    // The callback is held by reference, so it must outlive the reader.
    Reader(std::span<const std::uint8_t> bytes, const SkeletonLeagacyLoader::AttachmentLoader& findImage, float scale)
        : in(bytes), findImage(findImage), scale(scale)
    {}

    // Callable only on a temporary, because it moves the collected data out at the end and leaves
    // the reader used up.
    Data Read(float boneScale) &&
    {
        data.size = in.Pair();
        nonessential = in.Bool();
        if (nonessential)
            data.imagesPath = in.Text();
        // Bones are appended one at a time instead of through List, since ReadBone checks the
        // parent against the bones read so far.
        in.Each([&] { data.bones.push_back(ReadBone(boneScale)); });
        data.ikConstraints = in.List([&] {
            return Data::IkConstraint{in.Text(), in.List([&] { return BoneIndex(); }), BoneIndex(), in.Float(),
                                      in.SignedByte()};
        });
        data.slots = in.List([&] {
            return Data::Slot{in.Text(), BoneIndex(), in.Rgba(), in.OptionalText(),
                              static_cast<Data::BlendMode>(in.Index(4, "the blend mode"))};
        });

        // The default skin has no name in the file, only its number of entries. With none it is
        // left out altogether, and the first named skin then has index 0 instead of 1; the deform
        // timelines count skins in this same list.
        const int defaultEntries = in.Count();
        data.hasDefaultSkin = defaultEntries > 0;
        if (data.hasDefaultSkin)
            data.skins.push_back(ReadSkin("default", defaultEntries));
        in.Each([&] {
            std::string name = in.Text();
            data.skins.push_back(ReadSkin(std::move(name), in.Count()));
        });

        data.events = in.List([&] { return Data::Event{in.Text(), in.SignedVarint(), in.Float(), in.OptionalText()}; });
        data.animations = in.List([&] { return ReadAnimation(); });
        return std::move(data);
    }

private:
    int BoneIndex() { return in.Index(data.bones.size(), "the bone"); }
    int SlotIndex() { return in.Index(data.slots.size(), "the slot"); }

    Pose2 ReadPose(float positionScale)
    {
        Pose2 pose;
        pose.position = in.Pair() * positionScale;
        pose.scale = in.Pair();
        pose.rotation = in.Float();
        return pose;
    }

    Data::Bone ReadBone(float boneScale)
    {
        // The parent is stored one higher, with 0 for none. For the third bone, two are known, so
        // 0 to 2 is allowed and becomes -1 to 1: a bone can never be its own parent or name a
        // later one, and parents always precede their children.
        Data::Bone bone{{in.Text(), in.Index(data.bones.size() + 1, "the parent") - 1, ReadPose(boneScale)},
                        in.Float() * boneScale,
                        in.Bool(),
                        in.Bool()};
        // The colour is not kept, but its four bytes stand before the next bone and have to be
        // passed over.
        if (nonessential)
            in.Rgba();
        return bone;
    }

    Data::Skin ReadSkin(std::string name, int entries)
    {
        Data::Skin skin{std::move(name), {}};
        while (entries-- > 0)
        {
            const int slot = SlotIndex();
            in.Each([&] {
                const std::string key = in.Text();
                // An attachment without a result is simply not stored. If a key occurs twice for a
                // slot, the later one replaces the earlier.
                if (auto attachment = ReadAttachment(key))
                    skin.attachments[{slot, key}] = std::move(*attachment);
            });
        }
        return skin;
    }

    std::optional<Data::Attachment> ReadAttachment(const std::string& key)
    {
        using enum Data::AttachmentType;
        Data::Attachment attachment;
        // Names fall back in steps: a missing name becomes the key, and a missing path below
        // becomes the name.
        attachment.name = in.OptionalText().value_or(key);
        attachment.type = static_cast<Data::AttachmentType>(in.Byte());
        if (attachment.type > WeightedMesh)
            return std::nullopt;
        if (attachment.type == BoundingBox)
        {
            // A bounding box has no image, so it returns before the path is read and the atlas is
            // asked.
            attachment.vertices = in.Floats(scale);
            return attachment;
        }

        attachment.path = in.OptionalText().value_or(attachment.name);
        if (attachment.type == Region)
        {
            attachment.pose = ReadPose(scale);
            attachment.size = in.Pair() * scale;
            attachment.color = in.Rgba();
        }
        else
            ReadMesh(attachment);

        // Asked only once the attachment's fields are read, so that leaving it out does not
        // disturb what follows.
        const std::optional<Loader::AtlasRegion> region = findImage(attachment.path);
        if (!region)
            return std::nullopt;
        attachment.region = region->uvs;
        attachment.regionRotate = region->rotate;
        if (attachment.type == Region)
            attachment.offsets = QuadOffsets(attachment.pose, attachment.size);
        attachment.uvs = MeshUVs(attachment.regionUVs, *region);
        return attachment;
    }

    /// The corners of a region of that size around its pose.
    static std::array<Vector2, 4> QuadOffsets(const Pose2& pose, Vector2 size)
    {
        // Scale is applied first, then the rotation about the centre, then the position. A region
        // of 4 by 2 at scale 1, turned by 90 degrees around the origin, takes its first corner
        // from (-2, -1) to (1, -2).
        const Vector2 half = size * pose.scale / 2.0f;
        const float radians = pose.rotation * degreesToRadians;
        const auto place = [&](float x, float y) {
            return pose.position + Vector2(x * std::cos(radians) - y * std::sin(radians),
                                           x * std::sin(radians) + y * std::cos(radians));
        };
        return {place(-half.x, -half.y), place(-half.x, half.y), place(half.x, half.y), place(half.x, -half.y)};
    }

    /// A mesh's shares of its image, as places in the texture. A turned image is read across.
    static std::vector<float> MeshUVs(const std::vector<float>& shares, const Loader::AtlasRegion& region)
    {
        const Vector2 min = region.uvs.Min();
        const Vector2 size = region.uvs.Size();
        std::vector<float> uvs(shares.size());
        for (std::size_t i = 0; i + 1 < shares.size(); i += 2)
        {
            const float u = shares[i];
            const float v = shares[i + 1];
            // When turned, v runs along the texture's x and u runs backwards along its y. With a
            // minimum of (0.5, 0) and a size of (0.25, 0.5), the shares (0.2, 1) land at x = 0.5 +
            // 0.25 = 0.75 and y = 0.5 - 0.1 = 0.4.
            uvs[i] = min.x + size.x * (region.rotate ? v : u);
            uvs[i + 1] = region.rotate ? min.y + size.y - size.y * u : min.y + size.y * v;
        }
        return uvs;
    }

    void ReadMesh(Data::Attachment& mesh)
    {
        // These have to come first: there is one pair per vertex, so half their number is the
        // limit for the triangles' indexes.
        mesh.regionUVs = in.Floats();
        mesh.triangles = in.List([&] { return CheckIndex(in.Unsigned(2), mesh.regionUVs.size() / 2, "the vertex"); });
        if (mesh.type == Data::AttachmentType::Mesh)
            mesh.vertices = in.Floats(scale);
        else
            ReadWeightedVertices(mesh);
        mesh.color = in.Rgba();
        mesh.hullLength = WrappingMultiply(in.Varint(), 2);
        // Edges and size are in the file only when its header says so; reading them regardless
        // would eat into the next attachment.
        if (!nonessential)
            return;
        mesh.edges = in.List([&] { return in.Varint(); });
        mesh.size = in.Pair() * scale;
    }

    void ReadWeightedVertices(Data::Attachment& mesh)
    {
        // The count is of numbers, not vertices: each vertex takes one for its bone count and four
        // per bone, namely index, x, y and weight. The bones list receives count and indexes, the
        // vertices list the other three, with the weight unscaled.
        for (int numbers = in.Count(); numbers > 0;)
        {
            // Limits the bones to what the remaining numbers can hold, so the total never drops
            // below zero. With 9 left at most 8 / 4 = 2 bones are allowed, and they use up 1 + 4 *
            // 2 = 9.
            const int bones = CheckIndex(TruncateToInt(in.Float()), (numbers - 1) / 4 + 1, "the bone count");
            mesh.bones.push_back(bones);
            for (int i = 0; i < bones; ++i)
            {
                mesh.bones.push_back(CheckIndex(TruncateToInt(in.Float()), data.bones.size(), "the bone"));
                mesh.vertices.insert(mesh.vertices.end(), {in.Float() * scale, in.Float() * scale, in.Float()});
            }
            numbers -= 1 + 4 * bones;
        }
    }

    /// Each frame is a time, a value and, unless it is the last, a curve.
    template <class ReadValue>
    std::vector<Data::Frame> ReadFrames(int count, ReadValue readValue, bool hasCurves = true)
    {
        std::vector<Data::Frame> frames;
        // The count has already been lowered inside the loop, so it is 0 for the last frame, which
        // has no curve after it. Three frames bring two curves.
        while (count-- > 0)
            frames.push_back({in.Float(), readValue(), hasCurves && count > 0 ? in.Curve() : Data::Curve{}});
        return frames;
    }

    Data::Animation ReadAnimation()
    {
        Data::Animation animation{in.Text(), 0, {}};
        auto& timelines = animation.timelines;
        in.Each([&] {
            const int slot = SlotIndex();
            in.Each([&] { ReadSlotTimeline(slot, timelines); });
        });
        in.Each([&] {
            const int bone = BoneIndex();
            in.Each([&] { ReadBoneTimeline(bone, timelines); });
        });
        in.Each([&] {
            timelines.push_back({TimelineType::IkConstraint, in.Index(data.ikConstraints.size(), "the constraint"),
                                 ReadFrames(in.Count(), [&] { return Vector2{in.Float(), in.SignedByte()}; })});
        });
        in.Each([&] {
            const int skin = in.Index(data.skins.size(), "the skin");
            in.Each([&] {
                const int slot = SlotIndex();
                in.Each([&] { timelines.push_back(ReadDeformTimeline(skin, slot)); });
            });
        });
        timelines.push_back({TimelineType::DrawOrder, -1, in.List([&] {
                                 // Here the order stands before its time in the file, the reverse
                                 // of the other frames, so ReadFrames does not fit.
                                 std::vector<int> order = ReadDrawOrder();
                                 return Data::Frame{in.Float(), std::move(order), {}};
                             })});
        timelines.push_back({TimelineType::Event, -1, ReadFrames(in.Count(), [&] { return ReadEvent(); }, false)});

        // Draw order and events are added even when they have no frames. Dropping empty timelines
        // first is what makes back() valid in the loop below.
        std::erase_if(timelines, [](const Data::Timeline& timeline) { return timeline.frames.empty(); });
        for (const Data::Timeline& timeline : timelines)
            animation.duration = std::max(animation.duration, timeline.frames.back().time);
        return animation;
    }

    void ReadSlotTimeline(int slot, std::vector<Data::Timeline>& timelines)
    {
        const std::uint8_t code = in.Byte();
        const int count = in.Count();
        if (code == Loader::TIMELINE_ATTACHMENT)
            timelines.push_back(
                {TimelineType::Attachment, slot, ReadFrames(count, [&] { return in.OptionalText(); }, false)});
        else if (code == Loader::TIMELINE_COLOR)
            timelines.push_back({TimelineType::Color, slot, ReadFrames(count, [&] { return in.Rgba(); })});
    }

    // The flip frames are read and thrown away, because the next timeline begins right after them.
    void ReadBoneTimeline(int bone, std::vector<Data::Timeline>& timelines)
    {
        const std::uint8_t code = in.Byte();
        const int count = in.Count();
        if (code == Loader::TIMELINE_ROTATE)
            timelines.push_back({TimelineType::Rotate, bone, ReadFrames(count, [&] { return in.Float(); })});
        else if (code == Loader::TIMELINE_SCALE)
            timelines.push_back({TimelineType::Scale, bone, ReadFrames(count, [&] { return in.Pair(); })});
        else if (code == Loader::TIMELINE_TRANSLATE)
            timelines.push_back({TimelineType::Translate, bone, ReadFrames(count, [&] { return in.Pair() * scale; })});
        else if (code == Loader::TIMELINE_FLIPX || code == Loader::TIMELINE_FLIPY)
            ReadFrames(count, [&] { return static_cast<float>(in.Bool()); }, false); // Nothing flips any more.
    }

    Data::Timeline ReadDeformTimeline(int skin, int slot)
    {
        const std::string key = in.Text();
        const auto& attachments = data.skins[skin].attachments;
        const auto found = attachments.find({slot, key});
        if (found == attachments.end())
            Fail("the deformed attachment \"" + key + "\" is not in its skin");
        const Data::Attachment& attachment = found->second;

        // A frame stores only a run of changes, but the result has the full length. With count 2
        // and start 4, only numbers 4 and 5 are changed. Meshes add the changes to their own
        // vertices, the others to zeros.
        const auto readVertices = [&] {
            std::vector<float> vertices =
                attachment.IsMesh() ? attachment.vertices : std::vector<float>(attachment.vertices.size());
            int count = in.Count();
            // The start is in the file only when there are changes, so a count of 0 must not read
            // it.
            for (std::int64_t at = count > 0 ? in.Varint() : 0; count > 0; --count, ++at)
                vertices[CheckIndex(at, vertices.size(), "the deformed vertex")] += in.Float() * scale;
            return vertices;
        };
        return {TimelineType::Deform, slot, ReadFrames(in.Count(), readVertices), skin, key};
    }

    std::vector<int> ReadDrawOrder()
    {
        // Maps places to slots, with -1 for a place still free. With four slots and slot 0 moved
        // by 2, place 2 is taken first and the rest fill up to 1, 2, 0, 3.
        std::vector<int> order(data.slots.size(), -1);
        std::vector<bool> moved(order.size());
        in.Each([&] {
            const int slot = SlotIndex();
            const int place = CheckIndex(std::int64_t{slot} + in.Varint(), order.size(), "the place in the draw order");
            // As no slot and no place is used twice, exactly as many places stay free as slots are
            // left, so the search below always finds one.
            if (moved[slot] || order[place] != -1)
                Fail("the draw order uses a slot or a place twice");
            order[place] = slot;
            moved[slot] = true;
        });

        // The others keep their order among the places that are left.
        auto place = order.begin();
        for (int slot = 0; slot < std::ssize(order); ++slot)
            if (!moved[slot])
                *(place = std::find(place, order.end(), -1)) = slot;
        return order;
    }

    Data::Event ReadEvent()
    {
        const Data::Event& definition = data.events[in.Index(data.events.size(), "the event")];
        // The frame has its own numbers, but brings a text only if the flag says so; otherwise
        // that of the definition applies.
        return {definition.name, in.SignedVarint(), in.Float(), in.Bool() ? in.OptionalText() : definition.stringValue};
    }

    Input in;
    const SkeletonLeagacyLoader::AttachmentLoader& findImage;
    float scale;
    bool nonessential = false;
    Data data;
};

} // namespace

LegacySkeletonData SkeletonLeagacyLoader::ReadSkeletonData(std::span<const std::uint8_t> input, std::string hash,
                                                           std::string version, float boneScale) const
{
    // The reader lives only for this statement, so its references to the loader's callback and the
    // input stay valid throughout.
    LegacySkeletonData data = Reader(input, attachmentLoader, scale).Read(boneScale);
    data.hash = std::move(hash);
    data.version = std::move(version);
    return data;
}

} // namespace fizzmere::board_view

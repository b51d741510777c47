/*
 * Reads a skeleton description into SkeletonData, checking names and references on the way, and
 * registers the skeleton types with the type system. The data can come from a whole asset file or
 * from a value given in place, and both ways lead through the same reader. The reader fills the
 * data section by section, and later sections look up what earlier ones stored, so the order of
 * reading matters. Names of bones and slots become indices here, which lets the animation code
 * work without searching.
 */
#include "engine/skeleton/SkeletonFile.h"

#include "core/types/TypeRegistry.h"
#include "engine/resources/AssetFormat.h"
#include "engine/resources/SpriteSheet.h"
#include "engine/skeleton/SkeletonPlayer.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace fizzmere {
namespace {

// Timelines are stored section by section in this order, whatever the order in the file, and so
// they are also applied in it.
constexpr std::pair<std::string_view, TimelineKind> TargetedTimelines[] = {
    {"rotate", TimelineKind::Rotate},   {"translate", TimelineKind::Translate},   {"scale", TimelineKind::Scale},
    {"color", TimelineKind::SlotColor}, {"attachment", TimelineKind::Attachment},
};

// Turns a misspelt key into an error at its value, where it would otherwise be ignored and a
// default used.
void AllowOnly(const AssetValue& map, std::initializer_list<std::string_view> keys)
{
    for (const auto& [key, value] : map.Entries())
    {
        if (std::ranges::find(keys, key) == keys.end())
            value.Fail(fmt::format("expected one of {}", fmt::join(keys, ", ")));
    }
}

// Lets an absent section count as an empty one.
std::vector<std::pair<std::string, AssetValue>> EntriesIfAny(const AssetValue& map)
{
    return map.IsNone() ? decltype(map.Entries())() : map.Entries();
}

// Each part falls back by itself, so a value that gives only a rotation keeps the position and
// scale of the fallback.
Pose2 ReadPose(const AssetValue& value, const Pose2& fallback = {})
{
    return {value["position"].Or(fallback.position), value["rotation"].Or(fallback.rotation),
            value["scale"].Or(fallback.scale)};
}

// Fills one SkeletonData, to which it holds only a reference. Read appends to the lists, so it
// expects them to be empty. The checks count on Fail not returning: the lines after them use the
// index or the sprite without another test.
class SkeletonReader
{
public:
    explicit SkeletonReader(SkeletonData& data) : data(data) {}

    void Read(const AssetValue& file)
    {
        AllowOnly(file, {"sheet", "defaultMix", "bones", "slots", "skins", "animations"});
        // The sheet comes first because slots and skins look up their sprites in it. Bones have to
        // precede the slots that hang on them, slots the skins that dress them, and all of these
        // the animations.
        data.sheet = file["sheet"].As<Ref<SpriteSheet>>();
        data.defaultMix = file["defaultMix"].Or(0.0f);
        for (const auto& [name, bone] : EntriesIfAny(file["bones"]))
            ReadBone(name, bone);
        for (const auto& [name, slot] : EntriesIfAny(file["slots"]))
            ReadSlot(name, slot);
        for (const auto& [name, skin] : EntriesIfAny(file["skins"]))
            ReadSkin(name, skin, file["slots"]);
        // This waits until the skins are read, since the picture that a slot starts with may come
        // from any of them.
        for (const SlotData& slot : data.slots)
            RequireAttachment(data.FindSlotIndex(slot.name), slot.attachment, file["slots"][slot.name]);
        for (const auto& [name, animation] : EntriesIfAny(file["animations"]))
            ReadAnimation(name, animation);
    }

private:
    int BoneIndex(const std::string& name, const AssetValue& place) const
    {
        // While bones are being read, only those above the current one can be found. That gives
        // the order of parents before children which Skeleton::UpdateWorldTransforms needs. Slots
        // and animations come later and find every bone.
        const int index = data.FindBoneIndex(name);
        if (index < 0)
            place.Fail(fmt::format("there is no bone \"{}\" before this", name));
        return index;
    }

    int SlotIndex(const std::string& name, const AssetValue& place) const
    {
        const int index = data.FindSlotIndex(name);
        if (index < 0)
            place.Fail(fmt::format("there is no slot \"{}\"", name));
        return index;
    }

    void RequireAttachment(int slot, const std::string& name, const AssetValue& place) const
    {
        const auto hasIt = [&](const Skin& skin) { return skin.Find(slot, name) != nullptr; };
        // One skin that has the name is enough, because the skin is chosen only at run time. An
        // empty name means that nothing is shown and passes.
        if (!name.empty() && !hasIt(data.defaultSkin) && std::ranges::none_of(data.skins, hasIt))
            place.Fail(fmt::format("no skin has the attachment \"{}\" for this slot", name));
    }

    void ReadBone(const std::string& name, const AssetValue& bone)
    {
        AllowOnly(bone, {"parent", "position", "rotation", "scale"});
        const AssetValue parent = bone["parent"];
        // The parent is looked up before the new bone is appended, so a bone cannot name itself as
        // its parent.
        data.bones.push_back(
            {name, parent.IsNone() ? -1 : BoneIndex(parent.As<std::string>(), parent), ReadPose(bone)});
    }

    void ReadSlot(const std::string& name, const AssetValue& slot)
    {
        AllowOnly(slot, {"bone", "sprites", "attachment", "color", "position", "rotation", "scale", "size"});
        // A single sprite may be written as plain text instead of a list. Each sprite becomes an
        // attachment of the same name in the default skin.
        const AssetValue listed = slot["sprites"];
        const auto sprites =
            listed.IsText() ? std::vector{listed.As<std::string>()} : listed.Or(std::vector<std::string>());
        // The slot itself is appended only below, so the present size is the index that it will
        // get: 3 when three slots precede it.
        for (const std::string& sprite : sprites)
            data.defaultSkin.attachments[{std::ssize(data.slots), sprite}] = MakeAttachment(sprite, sprite, slot, slot);

        // Without a bone of its own choice a slot hangs on the bone that shares its name, and
        // without a chosen attachment it shows the first of its sprites.
        data.slots.push_back({name, BoneIndex(slot["bone"].Or(name), slot), slot["color"].Or(Color::White()),
                              slot["attachment"].Or(sprites.empty() ? std::string() : sprites.front())});
    }

    void ReadSkin(const std::string& name, const AssetValue& value, const AssetValue& slots)
    {
        // The default skin already holds the sprites listed by the slots, so an entry of the same
        // slot and name replaces one of those. The reference into the list stays valid because no
        // skin is added while this one is read.
        Skin& skin = name == SkeletonData::DefaultSkinName ? data.defaultSkin : data.skins.emplace_back(Skin{name});
        for (const auto& [slotName, attachments] : value.Entries())
        {
            const int slot = SlotIndex(slotName, attachments);
            for (const auto& [attachmentName, look] : attachments.Entries())
                skin.attachments[{slot, attachmentName}] = ReadAttachment(attachmentName, look, slots[slotName]);
        }
    }

    Attachment ReadAttachment(const std::string& name, const AssetValue& look, const AssetValue& slot) const
    {
        // Plain text is the short form: it names the sprite, and everything else comes from the
        // slot.
        if (look.IsText())
            return MakeAttachment(name, look.As<std::string>(), slot, look);

        AllowOnly(look, {"sprite", "color", "position", "rotation", "scale", "size"});
        // The slot's placement is the starting point, and keys given here replace its parts rather
        // than add to them. A slot at (0, 5) turned by 10 with a look turned by 30 gives (0, 5)
        // and 30, not 40.
        Attachment attachment = MakeAttachment(name, look["sprite"].Or(name), slot, look);
        attachment.pose = ReadPose(look, attachment.pose);
        attachment.size = look["size"].Or(attachment.size);
        attachment.color = look["color"].Or(attachment.color);
        return attachment;
    }

    /// A sprite, placed as the slot says.
    Attachment MakeAttachment(const std::string& name, const std::string& spriteName, const AssetValue& slot,
                              const AssetValue& place) const
    {
        const SheetSprite* sprite = data.sheet ? data.sheet->Find(spriteName) : nullptr;
        if (!sprite)
            place.Fail(fmt::format("the sheet has no sprite \"{}\"", spriteName));
        // The colour is left white, since the slot's own colour is multiplied in when the mesh is
        // built and would count twice if it were copied here.
        return {name, ReadPose(slot), slot["size"].Or(sprite->Size()), data.sheet->ToUv(sprite->outer)};
    }

    void ReadAnimation(const std::string& name, const AssetValue& value)
    {
        AllowOnly(value, {"duration", "rotate", "translate", "scale", "color", "attachment", "events"});
        SkeletalAnimation& animation = *data.animations.emplace_back(New<SkeletalAnimation>());
        animation.name = name;
        for (const auto& [section, kind] : TargetedTimelines)
        {
            // Colours and attachments belong to slots and the other kinds to bones, which decides
            // the list that the target's name is looked up in.
            const bool drivesSlot = kind == TimelineKind::SlotColor || kind == TimelineKind::Attachment;
            for (const auto& [target, keys] : EntriesIfAny(value[section]))
                ReadTimeline(animation, {kind, drivesSlot ? SlotIndex(target, keys) : BoneIndex(target, keys)}, keys);
        }
        // Events belong to no bone or slot, so the target stays at -1.
        if (!value["events"].IsNone())
            ReadTimeline(animation, {TimelineKind::Event}, value["events"]);
        // ReadTimeline has raised the duration to the latest key. A duration in the file replaces
        // that: with the last key at 1.2 and a duration of 2, a loop holds the final pose for 0.8
        // seconds.
        animation.duration = value["duration"].Or(animation.duration);
    }

    void ReadTimeline(SkeletalAnimation& animation, Timeline timeline, const AssetValue& keys) const
    {
        float time = 0;
        for (const AssetValue& item : keys.Items())
        {
            const TimelineKey& key = timeline.keys.emplace_back(ReadKey(timeline, item));
            // The exchange stores this key's time and hands back the one before it. Times of 0.5
            // and 0.5 pass, 0.5 and 0.4 fail, and a negative first time fails against the initial
            // 0. The search in ApplyTimeline relies on this order.
            if (key.time < std::exchange(time, key.time))
                item.Fail("keys must be in the order of time");
        }
        animation.duration = std::max(animation.duration, time);
        animation.timelines.push_back(std::move(timeline));
    }

    TimelineKey ReadKey(const Timeline& timeline, const AssetValue& item) const
    {
        const std::vector<AssetValue> parts = item.Items();
        if (parts.size() < 2 || parts.size() > 3)
            item.Fail("expected [time, value] or [time, value, easing]");

        // Without a third part the easing remains the Smooth that TimelineKey starts with.
        TimelineKey key{.time = parts[0].As<float>()};
        if (parts.size() == 3)
            key.easing = parts[2].As<Easing>();

        switch (timeline.kind)
        {
        case TimelineKind::Rotate: key.value.x = parts[1].As<float>(); break;
        case TimelineKind::Translate:
        case TimelineKind::Scale: key.value = Vector4(parts[1].As<Vector2>(), 0, 0); break;
        case TimelineKind::SlotColor:
        {
            const auto color = parts[1].As<Color>();
            key.value = {color.r, color.g, color.b, color.a};
            break;
        }
        case TimelineKind::Attachment:
            // A key without a name hides the slot's picture from that time on.
            key.name = parts[1].Or(std::string());
            RequireAttachment(timeline.target, key.name, item);
            break;
        case TimelineKind::Event: key.name = parts[1].As<std::string>(); break;
        }
        return key;
    }

    SkeletonData& data;
};

void ReadSkeleton(const AssetValue& value, ValueRef place)
{
    SkeletonReader(place.As<SkeletonData>()).Read(value);
}

// Makes a new object for the file, while ReadSkeleton above fills one that already exists at the
// given place.
Ref<Object> DecodeSkeleton(const AssetFile& file)
{
    const auto data = New<SkeletonData>();
    SkeletonReader(*data).Read(file.Json());
    return data;
}

} // namespace

void RegisterSkeletonTypes(TypeModule& module)
{
    module.Add<SkeletonPlayer>();
    module.Add<SkeletonData>("SkeletonData")
        .Attributes(ShortForm{ReadSkeleton}, AssetFormat{".skeleton", DecodeSkeleton});
    // The names are given without their values, so they have to follow the order in which the enum
    // declares them.
    module.Add<Easing>("Easing").Names({"Smooth", "Linear", "In", "Out", "Step"});
}

} // namespace fizzmere

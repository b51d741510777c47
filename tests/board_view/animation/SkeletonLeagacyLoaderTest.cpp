/*
 * Writes a small binary skeleton by hand, reads it back and checks each section, then makes sure
 * that damaged input ends in an Error. Sample builds the bytes through File, and its parameters
 * replace single indices so that one reference at a time can be broken. Read supplies the image
 * lookup and two different scales, 2 for attachments and 10 for bone positions, so that a mix-up
 * would show in the numbers.
 */
#include "board_view/animation/SkeletonLeagacyLoader.h"

#include "core/Error.h"

#include <gmock/gmock.h>

#include <bit>

namespace fizzmere::board_view {
namespace {

using testing::ElementsAre;
using Data = LegacySkeletonData;

/// Writes an int as one byte, a float as four, and a text of plain letters with its length.
struct File
{
    // The fold over the comma operator writes the values from left to right. The type of each
    // argument picks its encoding, so 0 is one byte while 0.f is four.
    template <class... Values>
    File& operator()(Values... values)
    {
        (Put(values), ...);
        return *this;
    }

    void Put(int byte) { bytes.push_back(static_cast<std::uint8_t>(byte)); }
    void Put(float value)
    {
        // The highest byte goes first, and Put(int) keeps only the low eight bits of each shift:
        // 1.f becomes 3F 80 00 00.
        for (int shift = 24; shift >= 0; shift -= 8)
            Put(static_cast<int>(std::bit_cast<std::uint32_t>(value) >> shift));
    }
    void Put(std::string_view text)
    {
        // The length is stored plus one, so an empty text is the byte 1, and 0 is left to mean no
        // text at all. One byte is written for it, which suits short texts only.
        Put(static_cast<int>(text.size()) + 1);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> Sample(int slotBone = 1, int deformStart = 1, int drawOffset = 2)
{
    File file;
    file(64.f, 32.f, 0);
    file(2, "root", 0, 0.f, 0.f, 1.f, 1.f, 0.f, 0.f, 1, 1);
    // The name is spelled out because its length counts characters, not bytes: three characters
    // give 4, although the é takes two bytes.
    file(4, 'z', 0xC3, 0xA9, 'z', 1, 5.f, 6.f, 1.f, 1.f, 90.f, 7.f, 1, 0);
    file(1, "reach", 1, 1, 0, 0.5f, 0xFF);
    file(4);
    for (const char* slot : {"a", "b", "c", "d"})
        file(slot, slotBone, 255, 0, 0, 255, slot == std::string_view("b") ? 1 : 0, 1);
    file(1, 0, 4);
    file("lost", 0, 0, 0, 0.f, 0.f, 1.f, 1.f, 0.f, 8.f, 8.f, 255, 255, 255, 255);
    file("sign", 0, 0, 0, 1.f, 1.f, 1.f, 1.f, 90.f, 8.f, 4.f, 255, 255, 255, 255);
    file("cape", 0, 2, 0, 2, 0.5f, 1.f, 0, 2, 1.f, 2.f, 255, 255, 255, 255, 1);
    file("tail", 0, 3, 0, 2, 0.25f, 1.f, 0, 5, 1.f, 1.f, 3.f, 4.f, 0.25f, 255, 255, 255, 255, 1);
    file(1, "bare", 0);
    // 0x96, 1 is a number in groups of seven bits, lowest first: 22 + 128 = 150. Zigzag decoding
    // halves an even number, which gives 75.
    file(1, "step", 0x96, 1, 0.f, "left");
    file(1, "walk", 1, 1, 1, 3, 2, 0.f, 0, 1.f, "");
    // The timeline of type 5 has a key at 9 seconds and leaves no trace in the result: neither
    // among the five timelines nor in the duration of 1.5.
    file(1, 1, 2, 5, 1, 9.f, 1, 2, 2, 0.f, 1.f, 1.f, 1, 1.5f, 2.f, 2.f);
    file(0);
    // The first deform key changes nothing; the second adds one value from index deformStart on.
    // The cape has two values, so 1 is the last index that fits.
    file(1, 0, 1, 0, 1, "cape", 2, 0.f, 0, 0, 1.f, 1, deformStart, 10.f);
    file(1, 1, 0, drawOffset, 0.5f);
    // 0x95, 1 is 149, and an odd number decodes to a negative one: -75. The 0 after the float
    // keeps the event's default text, whereas 1, 0 replaces it by none.
    file(2, 1.f, 0, 0x95, 1, 0.f, 0, 1.25f, 0, 0, 0.f, 1, 0);
    return file.bytes;
}

Data Read(std::span<const std::uint8_t> bytes)
{
    const auto findImage = [](const std::string& path) {
        using Region = SkeletonLeagacyLoader::AtlasRegion;
        return path == "lost" ? std::nullopt : std::optional(Region{{0.5f, 0, 0.5f, 0.25f}, path == "tail"});
    };
    return SkeletonLeagacyLoader(findImage, 2).ReadSkeletonData(bytes, "hash", "2.1", 10);
}

TEST(LegacySkeleton, DecodesEverySection)
{
    const Data data = Read(Sample());
    const Data::Bone& bone = data.bones.at(1);
    EXPECT_EQ(bone.name, "zéz");
    EXPECT_EQ(bone.parent, 0);
    EXPECT_EQ(bone.setup.position, Vector2(50, 60));
    // The byte 0xFF is read as signed.
    EXPECT_EQ(data.ikConstraints.at(0).bendDirection, -1);
    EXPECT_EQ(data.slots.at(3).blendMode, Data::BlendMode::Additive);
    EXPECT_EQ(data.slots.at(0).attachment, std::nullopt);
    EXPECT_EQ(data.slots.at(1).attachment, "");
    EXPECT_EQ(data.events.at(0).intValue, 75);

    const auto& attachments = data.skins.at(0).attachments;
    // The image of "lost" is not found, so that attachment is left out, but its bytes must still
    // be read for the next ones to line up.
    EXPECT_EQ(attachments.size(), 3u);
    // The region starts at 0.5, 0 and measures 0.5 by 0.25, so 0.5, 1 lands on 0.5 + 0.25 and
    // 0.25.
    EXPECT_THAT(attachments.at({0, "cape"}).uvs, ElementsAre(0.75f, 0.25f));
    // In a rotated region the axes swap and one runs backwards: 0.25, 1 gives 0.5 + 0.5 and 0.25 -
    // 0.0625.
    EXPECT_THAT(attachments.at({0, "tail"}).uvs, ElementsAre(1, 0.1875f));
    EXPECT_THAT(attachments.at({0, "tail"}).vertices, ElementsAre(6, 8, 0.25f));
    EXPECT_THAT(attachments.at({0, "tail"}).bones, ElementsAre(1, 1));
    const auto& corners = attachments.at({0, "sign"}).offsets;
    // Scaled by 2, the sign measures 16 by 8 around (2, 2). Its corner (-8, -4) turned by 90
    // degrees is (4, -8), and moved to the centre (6, -6).
    const Vector2 turned[] = {{6, -6}, {-2, -6}, {-2, 10}, {6, 10}};
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(glm::distance(corners.at(i), turned[i]), 0.0001f) << i;

    const auto& [name, duration, timelines] = data.animations.at(0);
    ASSERT_EQ(timelines.size(), 5u);
    EXPECT_EQ(duration, 1.5f);
    using Name = std::optional<std::string>;
    EXPECT_EQ(std::get<Name>(timelines[0].frames.at(0).value), std::nullopt);
    EXPECT_EQ(std::get<Name>(timelines[0].frames.at(1).value), "");
    EXPECT_TRUE(timelines[1].frames.at(0).curve.stepped);
    EXPECT_EQ(std::get<Vector2>(timelines[1].frames.at(1).value), Vector2(4, 4));
    EXPECT_THAT(std::get<std::vector<float>>(timelines[2].frames.at(0).value), ElementsAre(2, 4));
    // The offset of 10 is scaled by 2 as well and added to the setup value: 4 + 20.
    EXPECT_THAT(std::get<std::vector<float>>(timelines[2].frames.at(1).value), ElementsAre(2, 24));
    // Slot 0 moves two places back in the order and the others close up.
    EXPECT_THAT(std::get<std::vector<int>>(timelines[3].frames.at(0).value), ElementsAre(1, 2, 0, 3));
    const auto& event = std::get<Data::Event>(timelines[4].frames.at(0).value);
    EXPECT_EQ(event.intValue, -75);
    EXPECT_EQ(event.stringValue, "left");
    EXPECT_EQ(std::get<Data::Event>(timelines[4].frames.at(1).value).stringValue, std::nullopt);
}

TEST(LegacySkeleton, ADamagedFileIsAnError)
{
    // Each of these is just past the end: bone 2 of two, value 2 of two, place 4 of four.
    EXPECT_THROW(Read(Sample(2)), Error);
    EXPECT_THROW(Read(Sample(1, 2)), Error);
    EXPECT_THROW(Read(Sample(1, 1, 4)), Error);

    const std::vector<std::uint8_t> whole = Sample();
    // Every shorter piece of the file must fail, even one that lacks just the last byte.
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_THROW(Read(std::span(whole).first(length)), Error) << length;
}

} // namespace
} // namespace fizzmere::board_view

/*
 * Builds small baked picture files byte by byte and checks that decoding gives back their pixels
 * and refuses malformed files. Step packs one step of the codec, and Baked joins the header, a
 * table of block sizes and the blocks. A picture with smaller levels is one such file followed by
 * a plain one for each level. The same bytes are read whole, in bands and through a Texture that
 * decodes on use, and these ways have to agree. Faults in the layout show up front, faults inside
 * a level's block only when it is unpacked.
 */
#include "engine/render/BakedPicture.h"

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace fizzmere {
namespace {

// Writes the lowest bytes of the value, lowest first: 300 in 2 bytes becomes 0x2C, 0x01. Higher
// bytes are dropped silently, so the length has to fit the value.
void AddLittle(std::string& to, std::size_t value, int length)
{
    for (int i = 0; i < length; ++i)
        to.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// The bytes add up to the length, and the first one below 255 ends it: 600 is 255, 255, 90. A
// length of exactly 255 therefore needs a closing 0.
void AddLength(std::string& to, std::size_t length)
{
    for (; length >= 255; length -= 255)
        to.push_back(static_cast<char>(255));
    to.push_back(static_cast<char>(length));
}

/// One step of the codec: literals, then a copy of `copied` bytes from `distance` back, or none for the last step.
std::string Step(std::string_view literals, std::size_t distance = 0, std::size_t copied = 0)
{
    // The shortest copy is 4 bytes, so the stored code is 4 less. A copy of 1 to 3 bytes would
    // wrap round to a huge code and cannot be asked for.
    const std::size_t copyCode = copied == 0 ? 0 : copied - 4;
    // One byte holds both counts, the literals in its upper four bits and the copy code in its
    // lower four; 15 means that length bytes follow. 4 literals and a copy of 12 give 4 << 4 | 8 =
    // 72, and with literals and distance the step takes 7 bytes.
    std::string step(
        1, static_cast<char>(std::min<std::size_t>(literals.size(), 15) << 4 | std::min<std::size_t>(copyCode, 15)));
    // Exactly 15 needs a length byte as well, a 0, because 15 in the first byte announces one.
    if (literals.size() >= 15)
        AddLength(step, literals.size() - 15);
    step += literals;
    if (copied == 0)
        return step;
    // The distance comes before the rest of the copy's length. The case of a length cut short
    // relies on this: its step has 8 bytes, and the one cut off is the length byte.
    AddLittle(step, distance, 2);
    if (copyCode >= 15)
        AddLength(step, copyCode - 15);
    return step;
}

/// A picture alone, or with a count of the smaller levels that follow it.
std::string Baked(int width, int height, int rowsPerBlock, const std::vector<std::string>& blocks,
                  std::optional<std::size_t> levels = std::nullopt)
{
    // The header takes 16 bytes: these 4, the version, the rows in a block, the width and the
    // height. The version thus starts at byte 4, and the level count of version 2 at byte 16,
    // where the tests below patch them.
    std::string file = "FZPX";
    AddLittle(file, levels ? 2 : 1, 2);
    AddLittle(file, rowsPerBlock, 2);
    AddLittle(file, width, 4);
    AddLittle(file, height, 4);
    if (levels)
        AddLittle(file, *levels, 4);
    // All sizes stand before the first block, so the end of the file can be worked out without
    // unpacking anything.
    for (const std::string& block : blocks)
        AddLittle(file, block.size(), 4);
    for (const std::string& block : blocks)
        file += block;
    return file;
}

std::string Bytes(std::initializer_list<Pixel> pixels)
{
    std::string bytes;
    for (const Pixel& pixel : pixels)
        bytes += {static_cast<char>(pixel.r), static_cast<char>(pixel.g), static_cast<char>(pixel.b),
                  static_cast<char>(pixel.a)};
    return bytes;
}

// Only a view: the string has to outlive the span.
std::span<const std::byte> AsBytes(const std::string& bytes)
{
    return std::as_bytes(std::span(bytes));
}

constexpr Pixel Green{0, 200, 0, 255};
const Pixel Row[] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 128}};

/// 4 x 3. The top block holds rows 1 and 2, bottom first: row 1 as 16 literals, row 2 a copy of it from a row back.
/// The bottom block holds row 0: one green pixel repeated by a copy that overlaps itself.
const std::string Sample =
    Baked(4, 3, 2, {Step(Bytes({Row[0], Row[1], Row[2], Row[3]}), 16, 16) + Step(""), Step(Bytes({Green}), 4, 12)});

// The sample's blocks end differently, the top one with an empty step and the bottom one right
// after a copy, and both have to be accepted. The bottom copy takes 12 bytes from only 4 back, so
// it reads bytes that it has just written.
TEST(BakedPicture, UnpacksLiteralsCopiesAndCopiesThatRepeatThemselvesWholeOrInBlocks)
{
    const std::optional<Image> image = Image::Decode(AsBytes(Sample));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width(), 4);
    ASSERT_EQ(image->Height(), 3);
    for (int x = 0; x < 4; ++x)
    {
        EXPECT_EQ(image->At(x, 0), Green) << x;
        EXPECT_EQ(image->At(x, 1), Row[x]) << x;
        EXPECT_EQ(image->At(x, 2), Row[x]) << x;
    }

    // In bands, from the top down, each bottom row first.
    Image banded(4, 3);
    std::vector<int> firstRows;
    std::vector<std::size_t> read;
    EXPECT_TRUE(Image::DecodeInBands(
        AsBytes(Sample), 2,
        [&](int first, std::span<const Pixel> rows) {
            firstRows.push_back(first);
            std::ranges::copy(rows, &banded.At(0, first));
        },
        [&](std::size_t bytes) { read.push_back(bytes); }));
    EXPECT_EQ(firstRows, (std::vector<int>{1, 0}));
    EXPECT_TRUE(std::ranges::equal(banded.Pixels(), image->Pixels()));
    // The last count reported covers the whole file: 16 of header, 8 of sizes, and blocks of 21
    // and 7 make 52 bytes.
    EXPECT_EQ(read.back(), Sample.size());

    EXPECT_EQ(Image::DeclaredSize(AsBytes(Sample)), Vector2Int(4, 3));
    const Ref<Texture> texture = Texture::DecodeWhenUsed(Sample);
    ASSERT_TRUE(texture);
    EXPECT_TRUE(std::ranges::equal(texture->GetImage().Pixels(), image->Pixels()));
}

TEST(BakedPicture, RefusesEveryDamagedOrTruncatedFileWithoutReadingOrWritingOutsideIt)
{
    const std::string row = Bytes({Row[0], Row[1], Row[2], Row[3]});
    const std::string bottom = Step(Bytes({Green}), 4, 12);
    std::string lengthened = Sample + "!";
    std::string otherVersion = Sample;
    otherVersion[4] = 3;
    // A top block of the 4 x 3 picture unpacks to 32 bytes, so 16 literals and a copy of 20 run
    // past its end, and 16 literals alone stop short. In the case with too many pixels, 63 blocks
    // of one byte each stand for 16 rows of 4000 bytes, the last for 8 rows. That case is picked
    // out below as cases[5], so a new one must not go in before it.
    const struct
    {
        const char* damage;
        std::string file;
    } cases[] = {
        {"a byte too many", lengthened},
        {"another version", otherVersion},
        {"no rows in a block", Baked(4, 3, 0, {Step(row + row + Bytes({Green, Green, Green, Green}))})},
        {"too wide", Baked(Image::MaxSize + 1, 1, 1, {Step(std::string(4 * (Image::MaxSize + 1), 'x'))})},
        {"a block too large", Baked(4096, 4096, 512, std::vector<std::string>(8, std::string(40000, '\0')))},
        {"more pixels than its bytes can make", Baked(1000, 1000, 16, std::vector<std::string>(63, Step("")))},
        {"a copy from before the block", Baked(4, 3, 2, {Step(row, 16, 16) + Step(""), Step(Bytes({Green}), 8, 12)})},
        {"a copy from no distance", Baked(4, 3, 2, {Step(row, 0, 16) + Step(""), bottom})},
        {"a copy past the block's end", Baked(4, 3, 2, {Step(row, 16, 20) + Step(""), bottom})},
        {"literals past the block's end", Baked(4, 3, 2, {Step(row + row + "more"), bottom})},
        {"a block that ends early", Baked(4, 3, 2, {Step(row), bottom})},
        {"a step cut in its distance", Baked(4, 3, 2, {Step(row + row), Step(Bytes({Green}), 4, 12).substr(0, 6)})},
        {"a length cut short", Baked(4, 3, 2, {Step(row + row), Step(Bytes({Green}), 4, 40).substr(0, 7)})},
    };
    // Known from the header alone, before a pixel is claimed.
    EXPECT_FALSE(Image::DeclaredSize(AsBytes(cases[5].file))) << cases[5].damage;

    const auto ignore = [](int, std::span<const Pixel>) {};
    for (const auto& [damage, file] : cases)
    {
        EXPECT_FALSE(Image::Decode(AsBytes(file))) << damage;
        EXPECT_FALSE(Image::DecodeInBands(AsBytes(file), 2, ignore)) << damage;
    }
    for (std::size_t size = 0; size < Sample.size(); ++size)
    {
        // A copy of its own, so that the sanitizers see a read past the end.
        const std::string truncated = Sample.substr(0, size);
        EXPECT_FALSE(Image::Decode(AsBytes(truncated))) << size;
        EXPECT_FALSE(Image::DecodeInBands(AsBytes(truncated), 2, ignore)) << size;
        // Refused when the texture is made, although its pixels would be unpacked only later.
        EXPECT_FALSE(Texture::DecodeWhenUsed(truncated)) << size;
    }
}

/// 4 x 2 with its two smaller levels: 2 x 1 and 1 x 1.
const Pixel Half[] = {{10, 20, 30, 40}, {50, 60, 70, 80}};
const Pixel Quarter{30, 40, 50, 60};
const std::string Picture = Baked(4, 2, 2, {Step(Bytes({Row[0], Row[1], Row[2], Row[3]}), 16, 16) + Step("")}, 2);
const std::string HalfLevel = Baked(2, 1, 2, {Step(Bytes({Half[0], Half[1]}))});
const std::string QuarterLevel = Baked(1, 1, 2, {Step(Bytes({Quarter}))});
// 45 + 29 + 25 = 99 bytes. These constants are initialized in the order in which they stand, so
// the parts have to stay above their sum.
const std::string WithLevels = Picture + HalfLevel + QuarterLevel;

TEST(BakedPicture, ReadsThePictureAndEachOfTheSmallerLevelsThatFollowIt)
{
    const auto bytes = AsBytes(WithLevels);
    EXPECT_EQ(BakedPicture::LevelCount(bytes), 2);
    EXPECT_EQ(BakedPicture::LevelCount(AsBytes(Sample)), 0);
    EXPECT_EQ(Image::DeclaredSize(bytes), Vector2Int(4, 2));
    const std::optional<Image> image = Image::Decode(bytes);
    ASSERT_TRUE(image);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(image->At(x, 1), Row[x]) << x;

    const auto level = [&](int index) {
        std::vector<Pixel> pixels;
        std::vector<int> firstRows;
        std::vector<std::size_t> read;
        if (!BakedPicture::ReadLevel(
                bytes, index,
                [&](int first, std::span<const Pixel> rows) {
                    firstRows.push_back(first);
                    pixels.insert(pixels.end(), rows.begin(), rows.end());
                },
                [&](std::size_t bytes) { read.push_back(bytes); }))
            return std::optional<std::vector<Pixel>>();
        EXPECT_EQ(firstRows.front(), 0) << index;
        // Counted from the start of the file, not of the level: 45 + 29 = 74 for level 1, and 99
        // for level 2.
        EXPECT_EQ(read.back(),
                  Picture.size() + (index == 2 ? HalfLevel.size() + QuarterLevel.size() : HalfLevel.size()))
            << index;
        return std::optional(pixels);
    };
    EXPECT_EQ(level(1), (std::vector<Pixel>{Half[0], Half[1]}));
    EXPECT_EQ(level(2), (std::vector<Pixel>{Quarter}));
    EXPECT_FALSE(level(3));
    EXPECT_FALSE(level(-1));

    // A shipped texture reads them from its file, until its pixels are in memory.
    const Ref<Texture> texture = Texture::DecodeWhenUsed(WithLevels);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->BakedLevels(), 2);
    std::vector<Pixel> quarter;
    EXPECT_TRUE(texture->DecodeBakedLevelInBands(
        2, [&](int, std::span<const Pixel> rows) { quarter.assign(rows.begin(), rows.end()); }));
    EXPECT_EQ(quarter, (std::vector<Pixel>{Quarter}));
    EXPECT_FALSE(texture->DecodeBakedLevelInBands(3, [](int, std::span<const Pixel>) {}));
    EXPECT_TRUE(std::ranges::equal(texture->GetImage().Pixels(), image->Pixels()));
    // GetImage has brought the pixels into memory, and from then on the texture no longer offers
    // the levels in its file.
    EXPECT_EQ(texture->BakedLevels(), 0);
    EXPECT_EQ(Texture::DecodeWhenUsed(Sample)->BakedLevels(), 0);
}

TEST(BakedPicture, RefusesAFileWhoseSmallerLevelsAreMissingOfAnotherSizeOrDamaged)
{
    const auto withCount = [&](std::size_t levels) {
        std::string file = Picture;
        file[16] = static_cast<char>(levels);
        return file;
    };
    std::string levelWithLevels = HalfLevel;
    // Only the version changes. A smaller level has to be of the first version, which has no level
    // count.
    levelWithLevels[4] = 2;
    const struct
    {
        const char* damage;
        std::string file;
    } cases[] = {
        {"a level too few", Picture + HalfLevel},
        {"a level too many", withCount(3) + HalfLevel + QuarterLevel},
        {"a level below one pixel", withCount(3) + HalfLevel + QuarterLevel + QuarterLevel},
        {"a level of another size", Picture + QuarterLevel + QuarterLevel},
        {"a level of the second version", Picture + levelWithLevels + QuarterLevel},
        {"a byte after the levels", WithLevels + "!"},
    };
    const auto ignore = [](int, std::span<const Pixel>) {};
    for (const auto& [damage, file] : cases)
    {
        // Level 2 is refused even where its own bytes are intact, as when only level 1 has the
        // wrong size: the whole chain has to fit. After 4 x 2 come 2 x 1 and 1 x 1, and nothing
        // may follow that.
        EXPECT_FALSE(BakedPicture::ReadLevel(AsBytes(file), 2, ignore)) << damage;
        EXPECT_EQ(BakedPicture::LevelCount(AsBytes(file)), 0) << damage;
    }
    // A damaged block shows only as it is unpacked.
    const std::string damagedLevel = Picture + HalfLevel + Baked(1, 1, 2, {Step(Bytes({Quarter}), 8, 4)});
    // The sizes all fit, so a texture can be made of this file; reading the level fails because
    // its copy reaches 8 back with only 4 bytes written.
    EXPECT_FALSE(BakedPicture::ReadLevel(AsBytes(damagedLevel), 2, ignore));
    EXPECT_FALSE(Texture::DecodeWhenUsed(damagedLevel)->DecodeBakedLevelInBands(2, ignore));
    for (std::size_t size = 0; size < WithLevels.size(); ++size)
    {
        const std::string truncated = WithLevels.substr(0, size);
        // At 45 bytes the picture itself is complete, yet it is refused, since its header promises
        // two levels more.
        EXPECT_FALSE(Image::Decode(AsBytes(truncated))) << size;
        for (int level = 0; level <= 2; ++level)
            EXPECT_FALSE(BakedPicture::ReadLevel(AsBytes(truncated), level, ignore)) << size << " " << level;
    }
}

} // namespace
} // namespace fizzmere

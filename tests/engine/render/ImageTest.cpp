/*
 * Checks that pictures survive being written as PNG and read back, and that damaged or foreign
 * files are refused. Two small helpers view a string as bytes, one for decoding a picture whole
 * and one for decoding it in bands, so a case can be written as a string. The band tests take the
 * whole decode of the same file as the truth. The texture tests follow a picture kept in its
 * encoded form: its size is known at once, its pixels are decoded on demand, and they may be
 * dropped only while the encoded form still matches them.
 */
#include "engine/render/Image.h"

#include "engine/render/Texture.h"
#include "tests/support/Pixels.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>

namespace fizzmere {
namespace {

std::optional<Image> Decode(std::string_view bytes)
{
    return Image::Decode(std::as_bytes(std::span(bytes)));
}

TEST(Image, SurvivesSavingAndDecoding)
{
    Image image(3, 3);
    // The two marked pixels sit in opposite corners, so a flipped or mirrored result would show.
    // With an alpha of 40, a colour multiplied by its alpha on the way would not come back as 10,
    // 20, 30.
    image.At(2, 0) = {10, 20, 30, 40};
    image.At(0, 2) = {50, 60, 70, 255};
    const auto decoded = Decode(ToPng(image));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 3);
    EXPECT_TRUE(std::ranges::equal(decoded->Pixels(), image.Pixels()));

    // A copy has pixels of its own: clearing one in it must leave the decoded image as it was. The
    // move then has to carry over the pixel that was not cleared.
    Image copy = *decoded;
    copy.At(2, 0) = {};
    EXPECT_EQ(decoded->At(2, 0), (Pixel{10, 20, 30, 40}));
    const Image moved = std::move(copy);
    EXPECT_EQ(moved.At(0, 2), (Pixel{50, 60, 70, 255}));
}

TEST(Image, RefusesDamagedForeignAndHugeFiles)
{
    using namespace std::string_view_literals;
    EXPECT_FALSE(Decode(""));
    EXPECT_FALSE(Decode("<svg width='1' height='1'/>"));
    // A PNG starts with 8 bytes of signature and a header chunk of 25, so 40 bytes hold the whole
    // header and only 7 bytes of what follows.
    EXPECT_FALSE(Decode(ToPng(Image(3, 2)).substr(0, 40)));
    // The literal holds zero bytes, and the sv suffix keeps its full length; a plain literal would
    // end at the first zero.
    EXPECT_FALSE(Decode("\xFF\xD8\xFF\xC0\x00\x11\x08\xF0\x00\xF0\x00"sv));

    // A byte of the pixels flipped.
    std::string flipped = ToPng(Image(3, 2, {10, 20, 30, 40}));
    // The chunk's data starts 4 bytes after the start of its name, so 6 is the third byte of the
    // data, just past the two bytes of the zlib header. The file keeps its length and structure.
    flipped[flipped.find("IDAT") + 6] ^= 0x10;
    EXPECT_FALSE(Decode(flipped));

    // A chunk after the header that claims 8 MB of a file of a hundred bytes.
    std::string longChunk = ToPng(Image(3, 2));
    // 33 is where the header chunk ends, 8 + 25, so the false chunk stands where the next one is
    // expected.
    longChunk.insert(33, "\x00\x80\x00\x01sRGB\x00"sv);
    EXPECT_FALSE(Decode(longChunk));
}

using namespace std::string_view_literals;

// Small files of kinds that the baker does not write, made with an image editor.
constexpr std::string_view PalettePng = // 3 x 5
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x05"
    "\x08\x03\x00\x00\x00\xb7\xaf\xa6\x90\x00\x00\x00\x09\x50\x4c\x54\x45\xff\x00\x00\x00\x00\xff\x00"
    "\xff\x00\x87\x0d\x1e\x08\x00\x00\x00\x10\x49\x44\x41\x54\x08\xd7\x63\x60\x00\x01\x46\x06\x24\xc0"
    "\x04\x00\x00\x24\x00\x04\xef\xdb\x94\xab\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv;
constexpr std::string_view GreyAndAlphaIn16BitsPng = // 3 x 5
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x05"
    "\x10\x04\x00\x00\x00\x7a\xe8\x42\x6a\x00\x00\x00\x1f\x49\x44\x41\x54\x08\xd7\x63\x64\x60\x60\x60"
    "\x60\x60\x08\x0d\x65\x60\x08\x0d\x65\x71\x60\x40\x00\x54\x8e\xfd\x7f\x1c\x32\x00\x83\x8f\x03\x64"
    "\x59\x37\x74\x48\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv;
// Sound, but not readable in bands: the whole decode takes it and the band decode has to refuse
// it.
constexpr std::string_view InterlacedPng = // 4 x 4
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x04"
    "\x08\x06\x00\x00\x01\xde\xf6\xae\xe8\x00\x00\x00\x23\x49\x44\x41\x54\x08\xd7\x63\x60\x68\x60\xf8"
    "\xcf\xc0\xd0\xc0\xf0\x9f\x11\xc2\x62\x60\x80\x33\x98\x18\xa0\x00\x2e\x02\x03\x4c\x0c\x68\x00\x00"
    "\x91\x59\x07\x83\xd2\x98\xae\xdb\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv;

// Asks for bands of two rows. The heights used with it, 7 and 5, are odd, so they cannot be split
// into full bands alone.
bool DecodeInBands(std::string_view bytes, const Image::BandReceiver& take)
{
    return Image::DecodeInBands(std::as_bytes(std::span(bytes)), 2, take);
}

TEST(Image, APngReadInBandsFromTheTopDownHasTheRowsOfItsWholeDecode)
{
    Image image(5, 7);
    // Red gives the column and green the row, so no two pixels are alike and a misplaced row
    // cannot go unnoticed.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            image.At(x, y) = {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 30), 7,
                              static_cast<std::uint8_t>(255 - x - y)};
    const struct
    {
        const char* kind;
        std::string file;
    } cases[] = {{"RGBA", ToPng(image)},
                 {"palette", std::string(PalettePng)},
                 {"grey and alpha", std::string(GreyAndAlphaIn16BitsPng)}};
    for (const auto& [kind, file] : cases)
    {
        const std::optional<Image> whole = Decode(file);
        ASSERT_TRUE(whole) << kind;
        Image banded(whole->Width(), whole->Height());
        std::vector<int> firstRows;
        EXPECT_TRUE(DecodeInBands(file, [&](int first, std::span<const Pixel> rows) {
            firstRows.push_back(first);
            // A band's rows come in ascending order from its first one, so a single copy fills
            // them, running on from row to row in the image's storage.
            std::ranges::copy(rows, &banded.At(0, first));
        })) << kind;
        EXPECT_TRUE(std::ranges::equal(banded.Pixels(), whole->Pixels())) << kind;
        // Row 0 is the bottom one, so reading from the top down starts at the highest rows: with 7
        // rows the first band starts at row 5, and the last at row 0.
        EXPECT_EQ(firstRows.front(), whole->Height() - 2) << kind;
        EXPECT_TRUE(std::ranges::is_sorted(firstRows, std::greater())) << kind;
        EXPECT_EQ(firstRows.back(), 0) << kind;
    }
}

TEST(Image, ReadsInBandsOnlyAPngWhoseRowsComeOneByOne)
{
    const auto ignore = [](int, std::span<const Pixel>) {};
    EXPECT_TRUE(Decode(InterlacedPng));
    EXPECT_FALSE(DecodeInBands(InterlacedPng, ignore));
    const std::string png = ToPng(Image(3, 2));
    // The closing chunk of a PNG takes 12 bytes, so cutting 20 also damages the end of the chunk
    // before it, while the header stays whole.
    EXPECT_FALSE(DecodeInBands(png.substr(0, png.size() - 20), ignore));
    EXPECT_FALSE(DecodeInBands("\xFF\xD8\xFF\xC0\x00\x11\x08\xF0\x00\xF0\x00", ignore));
    EXPECT_FALSE(DecodeInBands("", ignore));
}

TEST(Texture, DecodesAShippedPictureWhenItsPixelsAreFirstNeeded)
{
    Image image(3, 2);
    image.At(1, 1) = {10, 20, 30, 255};
    const std::string png = ToPng(image);

    const Ref<Texture> texture = Texture::DecodeWhenUsed(png);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Size(), Vector2(3, 2));
    EXPECT_TRUE(std::ranges::equal(texture->GetImage().Pixels(), image.Pixels()));

    // Changing one pixel must keep the decoded ones around it.
    texture->SetPixel(0, 0, {1, 1, 1, 1});
    EXPECT_EQ(texture->GetImage().At(1, 1), (Pixel{10, 20, 30, 255}));
}

TEST(Texture, ForgetsTheDecodedPixelsOfAShippedPictureOnlyWhileNothingHasChangedThem)
{
    Image image(3, 2);
    image.At(1, 1) = {10, 20, 30, 255};
    // The encoded string is a temporary, gone after this line, so the texture has to hold the
    // bytes itself to decode them later, and once more after forgetting.
    const Ref<Texture> shipped = Texture::DecodeWhenUsed(ToPng(image));
    shipped->GetImage();
    shipped->ForgetDecodedPixels();
    EXPECT_TRUE(std::ranges::equal(shipped->GetImage().Pixels(), image.Pixels()));

    // From here on the encoded bytes no longer match the picture. Decoding them again would lose
    // the green pixel, so the same call must now keep what is in memory.
    shipped->SetPixel(0, 0, Color::Green());
    shipped->ForgetDecodedPixels();
    EXPECT_EQ(shipped->GetImage().At(0, 0), Pixel::From(Color::Green()));
    EXPECT_EQ(shipped->GetImage().At(1, 1), (Pixel{10, 20, 30, 255}));

    // Built from pixels, this texture has no encoded form to return to, so forgetting must leave
    // it alone.
    const auto made = New<Texture>(Image(2, 2, {1, 2, 3, 4}));
    made->ForgetDecodedPixels();
    EXPECT_EQ(made->GetImage().At(1, 1), (Pixel{1, 2, 3, 4}));
}

TEST(Texture, KnowsAShippedPictureByItsHeaderAlone)
{
    EXPECT_FALSE(Texture::DecodeWhenUsed("<svg width='1' height='1'/>"));
    // 20 bytes end right after the header's width, before its height, so the size cannot be known.
    EXPECT_FALSE(Texture::DecodeWhenUsed(ToPng(Image(3, 2)).substr(0, 20)));

    // A damaged body shows up only when the pixels are needed, as a transparent picture of the declared size.
    const Ref<Texture> damaged = Texture::DecodeWhenUsed(ToPng(Image(3, 2)).substr(0, 40));
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->GetImage().Width(), 3);
    EXPECT_EQ(damaged->GetImage().At(2, 1), Pixel());
}

} // namespace
} // namespace fizzmere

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
    image.At(2, 0) = {10, 20, 30, 40};
    image.At(0, 2) = {50, 60, 70, 255};
    const auto decoded = Decode(ToPng(image));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 3);
    EXPECT_TRUE(std::ranges::equal(decoded->Pixels(), image.Pixels()));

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
    EXPECT_FALSE(Decode(ToPng(Image(3, 2)).substr(0, 40)));
    EXPECT_FALSE(Decode("\xFF\xD8\xFF\xC0\x00\x11\x08\xF0\x00\xF0\x00"sv));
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

    texture->SetPixel(0, 0, {1, 1, 1, 1});
    EXPECT_EQ(texture->GetImage().At(1, 1), (Pixel{10, 20, 30, 255}));
}

TEST(Texture, ForgetsTheDecodedPixelsOfAShippedPictureOnlyWhileNothingHasChangedThem)
{
    Image image(3, 2);
    image.At(1, 1) = {10, 20, 30, 255};
    const Ref<Texture> shipped = Texture::DecodeWhenUsed(ToPng(image));
    shipped->GetImage();
    shipped->ForgetDecodedPixels();
    EXPECT_TRUE(std::ranges::equal(shipped->GetImage().Pixels(), image.Pixels()));

    shipped->SetPixel(0, 0, Color::Green());
    shipped->ForgetDecodedPixels();
    EXPECT_EQ(shipped->GetImage().At(0, 0), Pixel::From(Color::Green()));
    EXPECT_EQ(shipped->GetImage().At(1, 1), (Pixel{10, 20, 30, 255}));

    const auto made = New<Texture>(Image(2, 2, {1, 2, 3, 4}));
    made->ForgetDecodedPixels();
    EXPECT_EQ(made->GetImage().At(1, 1), (Pixel{1, 2, 3, 4}));
}

TEST(Texture, KnowsAShippedPictureByItsHeaderAlone)
{
    EXPECT_FALSE(Texture::DecodeWhenUsed("<svg width='1' height='1'/>"));
    EXPECT_FALSE(Texture::DecodeWhenUsed(ToPng(Image(3, 2)).substr(0, 20)));

    // A damaged body shows up only when the pixels are needed, as a transparent picture of the declared size.
    const Ref<Texture> damaged = Texture::DecodeWhenUsed(ToPng(Image(3, 2)).substr(0, 40));
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->GetImage().Width(), 3);
    EXPECT_EQ(damaged->GetImage().At(2, 1), Pixel());
}

} // namespace
} // namespace fizzmere

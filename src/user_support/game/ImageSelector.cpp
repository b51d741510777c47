/*
 * Opens the device's picture picker and turns the picked file into a texture of limited size.
 * Select makes a scene object with the picker component when there is none; its Update polls for
 * an answer and raises PickCompleted with the path, which leads to LoadImage. That method decodes
 * the file, shrinks the picture if need be, writes it back to the same path and calls the
 * callback. An answer without a file, or with one that cannot be decoded, ends without a call, so
 * a caller must not wait for one.
 */
#include "user_support/game/ImageSelector.h"

#include "core/types/TypeRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Files.h"
#include "platform/image_picker/ImagePicker.h"
#include "runtime/logging/Log.h"

#include <cmath>

namespace fizzmere::user_support {

namespace {

constexpr runtime::Category LogCategory{"UserSupport"};

/// Each pixel of the result is the average of the pixels that it covers, weighted by their alpha.
Image Shrink(const Image& source, int width, int height)
{
    Image result(width, height);
    const double stepX = static_cast<double>(source.Width()) / width;
    const double stepY = static_cast<double>(source.Height()) / height;
    for (int y = 0; y < height; ++y)
    {
        // A block starts where the one before it ended, as both edges come from the same product.
        // Shrinking 2500 rows to 1024 gives a step of about 2.44, so the first blocks are rows
        // 0-1, 2-3 and 4-6. The end is at least one past the start, which keeps count above zero.
        const int firstRow = static_cast<int>(y * stepY);
        const int endRow = std::max(firstRow + 1, std::min(source.Height(), static_cast<int>((y + 1) * stepY)));
        for (int x = 0; x < width; ++x)
        {
            const int firstColumn = static_cast<int>(x * stepX);
            const int endColumn =
                std::max(firstColumn + 1, std::min(source.Width(), static_cast<int>((x + 1) * stepX)));
            std::uint64_t r = 0, g = 0, b = 0, a = 0, count = 0;
            for (int row = firstRow; row < endRow; ++row)
                for (int column = firstColumn; column < endColumn; ++column)
                {
                    const Pixel& pixel = source.At(column, row);
                    r += std::uint64_t{pixel.r} * pixel.a;
                    g += std::uint64_t{pixel.g} * pixel.a;
                    b += std::uint64_t{pixel.b} * pixel.a;
                    a += pixel.a;
                    ++count;
                }
            const auto channel = [&](std::uint64_t sum) {
                // Adding half the divisor rounds to the nearest value. An opaque pixel with red
                // 255 beside a fully transparent one gives red 255 and alpha 128, so edges do not
                // darken. A block without any alpha gives 0 instead of dividing by zero.
                return static_cast<std::uint8_t>(a ? (sum + a / 2) / a : 0);
            };
            result.At(x, y) = {channel(r), channel(g), channel(b), static_cast<std::uint8_t>((a + count / 2) / count)};
        }
    }
    return result;
}

std::span<const std::byte> AsBytes(const std::string& text)
{
    return std::as_bytes(std::span(text.data(), text.size()));
}

} // namespace

float ImageSelectorBase::GetScaleFactor(int maximum, int width, int height)
{
    const int larger = width > height ? width : height;
    // The casts matter: 1024 / 4000 would be 0 in integers, while here it is 0.256.
    return larger <= maximum ? 1.f : static_cast<float>(maximum) / static_cast<float>(larger);
}

void ImagePickerComponent::Open(const std::string& title, const std::string& outputFileName)
{
    platform::ImagePicker::Instance().Open(title, outputFileName);
}

void ImagePickerComponent::Update()
{
    const auto answer = platform::ImagePicker::Instance().TakeAnswer();
    if (answer && answer->file)
        PickCompleted.Raise(answer->file->string());
}

void ImagePickerComponent::Describe(TypeBuilder<ImagePickerComponent>& type)
{
    type.Name("VelmoraModules.UserSupport.ImagePickerComponent").Base<Component>();
}

void ImageSelectorAndroid::Select()
{
    // The weak reference does not keep the component alive; once it is gone, a new one is made and
    // subscribed to.
    if (!imagePicker)
        CreateImagePicker();
    imagePicker->Open("Select Image", OutputFileName);
}

void ImageSelectorAndroid::CreateImagePicker()
{
    const Weak<SceneObject> object = SceneObject::Create("[ImagePicker]");
    object->KeepAcrossScenes();
    imagePicker = object->AddComponent<ImagePickerComponent>();
    imagePicker->PickCompleted.Subscribe(this, &ImageSelectorAndroid::LoadImage);
}

void ImageSelectorAndroid::LoadImage(const std::string& filePath)
{
    // Stays empty after an exception as well as for a file that is not decoded, so both cases end
    // at the check below.
    std::optional<Image> image;
    try
    {
        const std::string bytes = Files::ReadBytes(filePath);
        // The header alone tells a picture too large to read before any pixel is decoded.
        if (Image::DeclaredSize(AsBytes(bytes)))
            image = Image::Decode(AsBytes(bytes));
    }
    catch (const std::exception& error)
    {
        runtime::Log::Warning(LogCategory,
                              [&] { return std::string("The picked picture is unreadable: ") + error.what(); });
    }
    if (!image)
    {
        runtime::Log::Warning(LogCategory, "The picked file is no picture that the game reads");
        return;
    }

    const float scale = GetScaleFactor(MAX_IMAGE_DIMENSION_SIZE, image->Width(), image->Height());
    if (scale < 1)
    {
        // A 4000 by 3000 picture has the scale 0.256 and becomes 1024 by 768. The lower bound of 1
        // is for thin pictures: 5000 by 1 would otherwise round to a height of 0.
        const auto side = [&](int length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
        image = Shrink(*image, side(image->Width()), side(image->Height()));
    }
    // Has to come before the texture is made, because that moves the pixels out of the image.
    image->SavePng(filePath);

    const auto texture = New<Texture>(std::move(*image));
    if (onImageLoadedCallback)
        onImageLoadedCallback(texture);
}

Ref<IImageSelector> ImageSelectorFactory::Create()
{
    return New<ImageSelectorAndroid>();
}

void RegisterImageSelectorTypes(TypeModule& module)
{
    module.Add<ImagePickerComponent>();
}

} // namespace fizzmere::user_support

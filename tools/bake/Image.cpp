/*
 * Prepares straight-alpha RGBA pixels for texture filtering and converts them to and from PNG in
 * memory. Failures of libpng become exceptions with its message.
 */
#include "Image.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>

namespace fizzmere::bake {

// Gives each fully transparent pixel the colour of the most opaque one up to three pixels away, so
// that filtering does not blend a stray colour into edges. Working in place is fine: filled pixels
// keep alpha 0 and so are not picked as a source.
void Image::BleedColours()
{
    constexpr int reach = 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            if (At(x, y).a != 0)
                continue;
            Pixel strongest;
            for (int row = std::max(y - reach, 0); row <= std::min(y + reach, height - 1); ++row)
                for (int column = std::max(x - reach, 0); column <= std::min(x + reach, width - 1); ++column)
                    if (At(column, row).a > strongest.a)
                        strongest = At(column, row);
            At(x, y) = {strongest.r, strongest.g, strongest.b, 0};
        }
}

// Repeats the edge pixels outwards: with margin 4 and width 10, x runs from -4 to 13 and reads
// columns 0 to 9. The caller leaves that room around `left` and `top`.
void Image::Paste(const Image& source, int left, int top, int margin)
{
    for (int y = -margin; y < source.height + margin; ++y)
        for (int x = -margin; x < source.width + margin; ++x)
            At(left + x, top + y) = source.At(std::clamp(x, 0, source.width - 1), std::clamp(y, 0, source.height - 1));
}

std::string Image::ToPng() const
{
    png_image png{.version = PNG_IMAGE_VERSION,
                  .width = png_uint_32(width),
                  .height = png_uint_32(height),
                  .format = PNG_FORMAT_RGBA,
                  .flags = PNG_IMAGE_FLAG_FAST};
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(png.message);
    // The buffer was sized for the worst case; the write has set `size` to what it used.
    bytes.resize(size);
    return bytes;
}

Image Image::FromPng(std::string_view bytes)
{
    png_image png{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        throw std::runtime_error(png.message);
    // The header has to be read first, for the size, and the format set before the pixels are, so
    // that libpng converts them to RGBA.
    png.format = PNG_FORMAT_RGBA;
    Image image(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
        throw std::runtime_error(png.message);
    return image;
}

} // namespace fizzmere::bake

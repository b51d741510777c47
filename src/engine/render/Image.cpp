#include "engine/render/Image.h"

#include "core/Error.h"
#include "engine/render/BakedPicture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace fizzmere {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// Reads the numbers of a file header, most significant byte first. Past the end it reads zeros.
struct HeaderReader
{
    std::span<const std::byte> bytes;

    std::uint32_t Read(std::size_t offset, std::size_t length) const
    {
        std::uint32_t value = 0;
        for (std::size_t i = offset; i < offset + length; ++i)
            value = value << 8 | (i < bytes.size() ? std::to_integer<std::uint32_t>(bytes[i]) : 0);
        return value;
    }
};

/// The width and height that a PNG or JPEG file declares.
std::optional<std::pair<std::uint32_t, std::uint32_t>> ReadDeclaredSize(HeaderReader header)
{
    if (header.Read(0, 4) == 0x89504E47)
        return std::pair(header.Read(16, 4), header.Read(20, 4));
    if (header.Read(0, 2) != 0xFFD8)
        return std::nullopt;

    for (std::size_t at = 2; header.Read(at, 1) == 0xFF;)
    {
        const std::uint32_t marker = header.Read(at + 1, 1);
        const bool startsFrame = (marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startsFrame)
            return std::pair(header.Read(at + 7, 2), header.Read(at + 5, 2));
        at += marker == 0xFF ? 1 : 2 + header.Read(at + 2, 2);
    }
    return std::nullopt;
}

/// Top row first, as the surface has it.
bool ConvertInto(Image& image, SDL_Surface& surface)
{
    if (SDL_LockSurface(&surface) != 0)
        return false;
    const int pitch = image.Width() * static_cast<int>(sizeof(Pixel));
    const bool isConverted =
        SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                          SDL_PIXELFORMAT_RGBA32, image.Pixels().data(), pitch) == 0;
    SDL_UnlockSurface(&surface);
    return isConverted;
}

void* RowFromBottom(const SDL_Surface& surface, int y)
{
    return static_cast<std::byte*>(surface.pixels) + static_cast<std::ptrdiff_t>(surface.h - 1 - y) * surface.pitch;
}

bool IsPng(std::span<const std::byte> bytes)
{
    constexpr std::uint32_t PngSignature = 0x89504E47;
    return HeaderReader{bytes}.Read(0, 4) == PngSignature;
}

/// A PNG being read from memory. The library reports errors by a long jump, so the steps that may fail are small
/// functions whose frames hold nothing that needs destroying.
class PngReader
{
public:
    explicit PngReader(std::span<const std::byte> bytes) : bytes(bytes)
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &Fail, &Ignore);
        info = png ? png_create_info_struct(png) : nullptr;
        if (info)
            png_set_read_fn(png, this, &Read);
    }

    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }

    /// Eight-bit RGBA rows from here on, in one pass over them or, for an interlaced picture, in several.
    bool ReadHeader()
    {
        if (!info || setjmp(png_jmpbuf(png)))
            return false;
        png_set_user_limits(png, Image::MaxSize, Image::MaxSize);
        // Every chunk's own checksum still catches a damaged file; that of the unpacked pixels would cost a fifth of
        // the decoding.
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        png_read_info(png, info);
        passes = png_set_interlace_handling(png);
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        return png_get_rowbytes(png, info) == png_get_image_width(png, info) * sizeof(Pixel);
    }

    int Passes() const { return passes; }
    std::size_t Offset() const { return offset; }
    int Width() const { return static_cast<int>(png_get_image_width(png, info)); }
    int Height() const { return static_cast<int>(png_get_image_height(png, info)); }

    /// In a later pass, the row must hold what the earlier ones gave it.
    bool ReadRow(Pixel* row)
    {
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
        return true;
    }

private:
    [[noreturn]] static void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void Ignore(png_structp, png_const_charp) {}

    static void Read(png_structp png, png_bytep into, png_size_t length)
    {
        auto& reader = *static_cast<PngReader*>(png_get_io_ptr(png));
        if (length > reader.bytes.size() - reader.offset)
            png_error(png, "the file ends early");
        std::memcpy(into, reader.bytes.data() + reader.offset, length);
        reader.offset += length;
    }

    std::span<const std::byte> bytes;
    std::size_t offset = 0;
    int passes = 1;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

/// The file's rows run downward, the image's upward.
std::optional<Image> DecodePng(std::span<const std::byte> bytes)
{
    PngReader reader(bytes);
    if (!reader.ReadHeader())
        return std::nullopt;
    Image image(reader.Width(), reader.Height());
    for (int pass = 0; pass < reader.Passes(); ++pass)
        for (int row = image.Height() - 1; row >= 0; --row)
            if (!reader.ReadRow(&image.At(0, row)))
                return std::nullopt;
    return image;
}

std::optional<Image> DecodeBaked(std::span<const std::byte> bytes)
{
    const std::optional<Vector2Int> size = BakedPicture::DeclaredSize(bytes);
    if (!size)
        return std::nullopt;
    Image image(size->x, size->y);
    if (!BakedPicture::ReadInto(bytes, image.Pixels()))
        return std::nullopt;
    return image;
}

} // namespace

Image::Image(int width, int height, Pixel fill) : width(width), height(height)
{
    if (width < 1 || height < 1 || width > MaxSize || height > MaxSize)
        throw Error(ErrorKind::ArgumentOutOfRange, fmt::format("An image cannot be {} x {} pixels", width, height));
    ownPixels.assign(static_cast<std::size_t>(width) * height, fill);
    pixels = ownPixels;
}

Image::Image(const Image& other)
    : width(other.width), height(other.height), ownPixels(other.pixels.begin(), other.pixels.end()), pixels(ownPixels)
{}

Image& Image::operator=(const Image& other)
{
    if (this != &other)
        *this = Image(other);
    return *this;
}

// Moving a vector keeps its buffer, so the view stays valid.
Image::Image(Image&& other) noexcept
    : width(std::exchange(other.width, 0)),
      height(std::exchange(other.height, 0)),
      ownPixels(std::move(other.ownPixels)),
      decoderBuffer(std::move(other.decoderBuffer)),
      pixels(std::exchange(other.pixels, {}))
{}

Image& Image::operator=(Image&& other) noexcept
{
    if (this == &other)
        return *this;
    width = std::exchange(other.width, 0);
    height = std::exchange(other.height, 0);
    ownPixels = std::move(other.ownPixels);
    decoderBuffer = std::move(other.decoderBuffer);
    pixels = std::exchange(other.pixels, {});
    return *this;
}

// Checking the declared size first keeps a small file from making the decoder claim gigabytes.
std::optional<Image> Image::Decode(std::span<const std::byte> bytes)
{
    if (!DeclaredSize(bytes) || bytes.size() > std::numeric_limits<int>::max())
        return std::nullopt;
    if (IsPng(bytes))
        return DecodePng(bytes);
    if (BakedPicture::IsBaked(bytes))
        return DecodeBaked(bytes);

    Surface decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE),
                    SDL_FreeSurface);
    // A palette or a colour key takes the whole surface's conversion.
    if (decoded && (SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) || SDL_HasColorKey(decoded.get())))
        decoded.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!decoded)
        return std::nullopt;

    // A surface in the image's layout is taken over as it is; any other is converted into a new image.
    Image image;
    if (decoded->format->format == SDL_PIXELFORMAT_RGBA32 &&
        decoded->pitch == decoded->w * static_cast<int>(sizeof(Pixel)) && !SDL_MUSTLOCK(decoded))
    {
        image.width = decoded->w;
        image.height = decoded->h;
        image.pixels =
            std::span(static_cast<Pixel*>(decoded->pixels), static_cast<std::size_t>(image.width) * image.height);
        image.decoderBuffer = {decoded.release(),
                               [](void* taken) { SDL_FreeSurface(static_cast<SDL_Surface*>(taken)); }};
    }
    else if (!ConvertInto(image = Image(decoded->w, decoded->h), *decoded))
        return std::nullopt;

    // Both are top row first.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(&image.At(0, y), &image.At(0, y) + image.width, &image.At(0, image.height - 1 - y));
    return image;
}

bool Image::DecodeInBands(std::span<const std::byte> bytes, int bandRows, const BandReceiver& take,
                          const std::function<void(std::size_t)>& hasRead)
{
    bandRows = std::max(bandRows, 1);
    // A baked picture comes a block at a time, in bands of the baker's choosing.
    if (BakedPicture::IsBaked(bytes))
        return BakedPicture::Read(bytes, take, hasRead);
    if (!DeclaredSize(bytes) || !IsPng(bytes))
        return false;
    PngReader reader(bytes);
    if (!reader.ReadHeader() || reader.Passes() != 1)
        return false;

    const int width = reader.Width();
    const int height = reader.Height();
    std::vector<Pixel> band(static_cast<std::size_t>(width) * std::min(bandRows, height));
    for (int top = 0; top < height;)
    {
        const int count = std::min(bandRows, height - top);
        // The file's rows run downward, the image's upward.
        for (int row = count - 1; row >= 0; --row)
            if (!reader.ReadRow(&band[static_cast<std::size_t>(row) * width]))
                return false;
        top += count;
        take(height - top, std::span(band).first(static_cast<std::size_t>(count) * width));
        if (hasRead)
            hasRead(reader.Offset());
    }
    return true;
}

std::optional<Vector2Int> Image::DeclaredSize(std::span<const std::byte> bytes)
{
    if (BakedPicture::IsBaked(bytes))
        return BakedPicture::DeclaredSize(bytes);
    const auto size = ReadDeclaredSize({bytes});
    if (!size || size->first < 1 || size->second < 1 || size->first > MaxSize || size->second > MaxSize)
        return std::nullopt;
    return Vector2Int(size->first, size->second);
}

void Image::SavePng(const std::filesystem::path& path) const
{
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    for (int y = 0; surface && y < height; ++y)
        std::memcpy(RowFromBottom(*surface, y), &At(0, y), width * sizeof(Pixel));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0)
        throw Error(ErrorKind::Io, fmt::format("Cannot write {}: {}", path.string(), SDL_GetError()));
}

Pixel& Image::At(int x, int y)
{
    return pixels[IndexOf(x, y)];
}

const Pixel& Image::At(int x, int y) const
{
    return pixels[IndexOf(x, y)];
}

std::size_t Image::IndexOf(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw Error(ErrorKind::IndexOutOfRange, fmt::format("No pixel ({}, {}) in {} x {}", x, y, width, height));
    return static_cast<std::size_t>(y) * width + x;
}

} // namespace fizzmere

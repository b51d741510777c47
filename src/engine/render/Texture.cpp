/*
 * Holds a picture as encoded bytes, as decoded pixels or as both, and decodes the first into the
 * second when pixels are needed. An empty `image` beside kept bytes means "not decoded yet", and
 * GetImage fills it. Each edit drops the bytes, since they no longer match the pixels, and records
 * the rows that it touched. The band readers pass a kept file on piece by piece without filling
 * `image`, and let go of a mapped file's pages along the way.
 */
#include "engine/render/Texture.h"

#include "core/Error.h"
#include "engine/EngineLog.h"
#include "engine/render/BakedPicture.h"
#include "engine/resources/MappedFile.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere {

Texture::Texture(int width, int height) : Texture(Image(width, height, {255, 255, 255, 255})) {}

// `size` is declared before `image` in the class, so it is read from the parameter before the move
// empties it.
Texture::Texture(Image image) : size(image.Width(), image.Height()), image(std::move(image)) {}

Ref<Texture> Texture::Decode(std::span<const std::byte> bytes)
{
    auto image = Image::Decode(bytes);
    return image ? New<Texture>(std::move(*image)) : nullptr;
}

// Reads the size from the header alone. The caller still has to attach the bytes, or the texture
// stays without pixels.
Ref<Texture> Texture::DeclaredBy(std::string_view bytes)
{
    const std::optional<Vector2Int> declared = Image::DeclaredSize(std::as_bytes(std::span(bytes)));
    if (!declared)
        return nullptr;
    auto texture = New<Texture>();
    texture->size = *declared;
    // The default texture's white pixel has to go: GetImage would take it for the decoded picture.
    texture->image = Image();
    return texture;
}

Ref<Texture> Texture::DecodeWhenUsed(std::string bytes)
{
    Ref<Texture> texture = DeclaredBy(bytes);
    if (texture)
        texture->encoded = std::move(bytes);
    return texture;
}

Ref<Texture> Texture::DecodeWhenUsed(Ref<MappedFile> file)
{
    if (!file)
        return nullptr;
    Ref<Texture> texture = DeclaredBy(file->Bytes());
    // The header's page is not needed again until the pixels are.
    file->Evict(file->Bytes());
    if (texture)
        texture->mapped = std::move(file);
    return texture;
}

// An empty view means that no file is kept. The view points into the member, so it must not be
// used after ForgetEncoded.
std::string_view Texture::Encoded() const
{
    return mapped ? mapped->Bytes() : std::string_view(encoded);
}

const Image& Texture::GetImage() const
{
    if (Encoded().empty() || !image.Pixels().empty())
        return image;
    std::optional<Image> decoded = Image::Decode(std::as_bytes(std::span(Encoded())));
    if (mapped)
        mapped->Evict(mapped->Bytes());
    // The size from the header has already been given out, so a picture that decodes to another
    // size counts as a failure too.
    if (decoded && decoded->Width() == size.x && decoded->Height() == size.y)
        image = std::move(*decoded);
    else
    {
        EngineLog::Error(fmt::format("The picture {} does not decode", name));
        image = Image(size.x, size.y);
        // Without this, the blank pixels could be forgotten, and the same failure would be decoded
        // and logged again.
        ForgetEncoded();
    }
    return image;
}

bool Texture::DecodeInBands(int bandRows, const Image::BandReceiver& take) const
{
    return ReadFromFile([&](std::span<const std::byte> bytes, const std::function<void(std::size_t)>& hasRead) {
        return Image::DeclaredSize(bytes) == size && Image::DecodeInBands(bytes, bandRows, take, hasRead);
    });
}

int Texture::BakedLevels() const
{
    if (Encoded().empty() || !image.Pixels().empty())
        return 0;
    const auto bytes = std::as_bytes(std::span(Encoded()));
    return Image::DeclaredSize(bytes) == size ? BakedPicture::LevelCount(bytes) : 0;
}

// Level 0, the picture itself, is refused here. BakedLevels also covers the check of the declared
// size, and gives 0 once the pixels are in memory.
bool Texture::DecodeBakedLevelInBands(int level, const Image::BandReceiver& take) const
{
    return level >= 1 && level <= BakedLevels() &&
           ReadFromFile([&](std::span<const std::byte> bytes, const std::function<void(std::size_t)>& hasRead) {
               return BakedPicture::ReadLevel(bytes, level, take, hasRead);
           });
}

bool Texture::ReadFromFile(
    const std::function<bool(std::span<const std::byte>, const std::function<void(std::size_t)>&)>& read) const
{
    if (Encoded().empty() || !image.Pixels().empty())
        return false;
    const auto bytes = std::as_bytes(std::span(Encoded()));
    // The pages of the file that the decoder has passed go as it goes on, so that a large file is never held whole.
    // From the start each time, since only whole pages go.
    constexpr std::size_t EvictedAtOnce = 64 << 10;
    std::size_t evicted = 0;
    const auto hasRead = [this, &evicted](std::size_t read) {
        // With reports of 40000, 70000, 130000 and 140000 bytes, pages go at 70000 and at 140000;
        // 130000 is still short of 70000 + 65536.
        if (mapped && read >= evicted + EvictedAtOnce)
        {
            mapped->Evict(Encoded().substr(0, read));
            evicted = read;
        }
    };
    const bool isRead = read(bytes, hasRead);
    if (mapped)
        mapped->Evict(mapped->Bytes());
    return isRead;
}

// Pixels without a file behind them stay, as nothing could bring them back.
void Texture::ForgetDecodedPixels()
{
    if (!Encoded().empty())
        image = Image();
}

bool Texture::IsShipped() const
{
    return !Encoded().empty();
}

// Const, with mutable members, because GetImage calls it when decoding fails. Clearing a string
// keeps its memory, hence the request to shrink.
void Texture::ForgetEncoded() const
{
    encoded.clear();
    encoded.shrink_to_fit();
    mapped = nullptr;
}

const Ref<Texture>& Texture::White()
{
    static const auto white = New<Texture>();
    return white;
}

void Texture::SetImage(Image value)
{
    ForgetEncoded();
    size = {value.Width(), value.Height()};
    image = std::move(value);
    changedRows = {0, Height()};
}

// The order matters: GetImage needs the encoded bytes to fill `image`, so they may be dropped only
// after it.
void Texture::SetPixel(int x, int y, const Color& color)
{
    GetImage();
    ForgetEncoded();
    image.At(x, y) = Pixel::From(color);
    MarkChanged(y, y + 1);
}

void Texture::Paste(const Image& patch, int x, int y)
{
    GetImage();
    const int width = patch.Width();
    const int height = patch.Height();
    // Checked before the file is forgotten, so that a refused patch leaves a shipped picture as it
    // was.
    if (x < 0 || y < 0 || x + width > image.Width() || y + height > image.Height())
        throw Error(ErrorKind::IndexOutOfRange, fmt::format("A patch of {} x {} at ({}, {}) does not fit in {} x {}",
                                                            width, height, x, y, image.Width(), image.Height()));
    ForgetEncoded();
    // A row at a time: a font pastes each new glyph.
    const std::span<const Pixel> from = patch.Pixels();
    const std::span<Pixel> to = image.Pixels();
    // In a picture 10 wide, row 1 of a patch 2 wide at (3, 4) goes from index 2 to (4 + 1) * 10 +
    // 3 = 53.
    for (int row = 0; row < height; ++row)
        std::copy_n(&from[static_cast<std::size_t>(row) * width], width,
                    &to[static_cast<std::size_t>(y + row) * image.Width() + x]);
    MarkChanged(y, y + height);
}

bool Texture::LoadImage(std::span<const std::byte> bytes)
{
    auto decoded = Image::Decode(bytes);
    if (decoded)
        SetImage(std::move(*decoded));
    // Moving the image out leaves the optional engaged, so this still tells whether the bytes
    // decoded.
    return decoded.has_value();
}

// Keeps one range that covers all changes: rows [2, 3) and then [8, 9) give [2, 9). An empty range
// is replaced rather than merged, or its zeros would pull the start down to row 0.
void Texture::MarkChanged(int firstRow, int lastRow)
{
    if (changedRows.first == changedRows.last)
        changedRows = {firstRow, lastRow};
    else
        changedRows = {std::min(changedRows.first, firstRow), std::max(changedRows.last, lastRow)};
}

void Texture::SetSizeWithoutPixels(Vector2Int value)
{
    if (value.x < 1 || value.y < 1 || value.x > Image::MaxSize || value.y > Image::MaxSize)
        throw Error(ErrorKind::ArgumentOutOfRange, fmt::format("A texture cannot be {} x {} pixels", value.x, value.y));
    ForgetEncoded();
    size = value;
    image = Image();
    // All rows count as changed although there are no pixels, so HasChangedRows also reports a new
    // size.
    changedRows = {0, value.y};
}

RenderTexture::RenderTexture(int width, int height)
{
    SetSizeWithoutPixels({width, height});
    SetWrapMode(TextureWrapMode::Clamp);
}

} // namespace fizzmere

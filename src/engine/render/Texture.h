#pragma once

#include "core/math/Vector.h"
#include "core/object/Ref.h"
#include "engine/render/Image.h"

#include <string>

// The pictures that materials draw with.

namespace fizzmere {

class MappedFile;

enum class TextureWrapMode
{
    Repeat,
    Clamp
};

/// A picture that materials draw with. Changes reach the screen with the next frame, wherever it is in use.
class Texture : public Object
{
public:
    /// Opaque white.
    explicit Texture(int width = 1, int height = 1);
    explicit Texture(Image image);

    /// From PNG or JPEG bytes; none when they do not decode.
    static Ref<Texture> Decode(std::span<const std::byte> bytes);

    /// From the PNG or JPEG bytes of a picture that the game ships. Only the header is read now, and the rest when the
    /// pixels are first needed, so that a picture that nothing shows costs no decoding. None when the header is not
    /// that of a picture; pixels that then fail to decode read as transparent.
    static Ref<Texture> DecodeWhenUsed(std::string bytes);

    /// The same, read in place from the file: its pages are let go again after each decoding, so that the process
    /// holds none of the file's bytes once the pixels have been forgotten.
    static Ref<Texture> DecodeWhenUsed(Ref<MappedFile> file);

    /// One white pixel, shared. A material without a texture draws with it.
    static const Ref<Texture>& White();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    int Width() const { return size.x; }
    int Height() const { return size.y; }
    Vector2 Size() const { return Vector2(Width(), Height()); }
    Vector2 TexelSize() const { return 1.f / Size(); }

    TextureWrapMode WrapMode() const { return wrapMode; }
    void SetWrapMode(TextureWrapMode value) { wrapMode = value; }

    const Image& GetImage() const;
    void SetImage(Image value);

    /// For a shipped picture whose pixels are not in memory: reads them from its file a band of rows at a time, from
    /// the top down, and keeps none of them. False, perhaps after some bands, when the file cannot be read so; GetImage
    /// still decodes it whole then.
    bool DecodeInBands(int bandRows, const Image::BandReceiver& take) const;

    /// How many smaller levels a shipped picture's file holds, each half the size of the one before and multiplied by
    /// its alpha, as the graphics card holds them: 0 when it holds none, or when the pixels are in memory.
    int BakedLevels() const;

    /// Reads one of those levels, 1 for half size, from the file as DecodeInBands reads the picture: in blocks of the
    /// file's own. False, perhaps after some, when there is no such level or the file cannot be read.
    bool DecodeBakedLevelInBands(int level, const Image::BandReceiver& take) const;
    bool HasDecodedPixels() const { return !image.Pixels().empty(); }

    /// Drops the decoded pixels of a shipped picture that nothing has changed; GetImage decodes them again. The
    /// graphics device calls it once it holds a copy of its own.
    void ForgetDecodedPixels();

    /// Whether this is a shipped picture that nothing has changed, whose pixels can be decoded again at any time.
    bool IsShipped() const;
    void SetPixel(int x, int y, const Color& color);

    /// Overwrites a part of the picture, whose bottom-left corner is (x, y).
    void Paste(const Image& patch, int x, int y);

    /// Takes the picture and its size from PNG or JPEG bytes. False, and no change, when they do not decode.
    bool LoadImage(std::span<const std::byte> bytes);

    /// The rows [first, last) that changed since the last call. For the graphics device.
    struct RowRange
    {
        int first = 0;
        int last = 0;
    };
    RowRange TakeChangedRows() { return std::exchange(changedRows, {}); }
    bool HasChangedRows() const { return changedRows.first != changedRows.last; }

protected:
    /// For content that lives on the graphics card alone: takes the size, and from then on no pixels.
    void SetSizeWithoutPixels(Vector2Int value);

private:
    void MarkChanged(int firstRow, int lastRow);
    void ForgetEncoded() const;
    std::string_view Encoded() const;
    static Ref<Texture> DeclaredBy(std::string_view bytes);
    /// Runs a reader of the file that tells how far it has read, letting go of the pages behind it as it goes.
    bool ReadFromFile(
        const std::function<bool(std::span<const std::byte>, const std::function<void(std::size_t)>&)>& read) const;

    std::string name;
    Vector2Int size;

    /// A shipped picture keeps its file, in `encoded` or in place in `mapped`, until something changes its pixels;
    /// `image` is empty until they are needed, and again once they have been forgotten.
    mutable Image image;
    mutable std::string encoded;
    mutable Ref<MappedFile> mapped;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    RowRange changedRows;
};

/// A texture that a camera draws into, transparent at first. It keeps what was drawn until it is drawn into again;
/// that content lives on the graphics card alone, and GetImage() gives an empty image.
class RenderTexture : public Texture
{
public:
    explicit RenderTexture(int width = 1, int height = 1);

    /// Drops the content.
    void Resize(Vector2Int size) { SetSizeWithoutPixels(size); }
};

} // namespace fizzmere

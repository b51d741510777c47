#pragma once

#include "core/math/Rect.h"
#include "core/object/Event.h"
#include "core/types/TypeOf.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fizzmere {
class Material;
class SpriteSheet;
class Texture;
} // namespace fizzmere

namespace fizzmere::ui {

/// Named sprites on one texture, with the materials to draw them. Any baked sprite sheet can be loaded as one.
///
/// An atlas with a replacement answers in that one's place, except for Materials() and GetMaterial().
class UIAtlas : public Object
{
public:
    /// The materials of an atlas that was made from a sheet.
    enum MaterialIndex
    {
        NormalMaterial,
        AdditiveMaterial,
        GreyscaleMaterial,
        HighlightMaterial ///< The widget's colour is added to the picture.
    };

    /// The unit of the sprites' rectangles: pixels from the top left, or texture coordinates from the bottom left.
    enum class Coordinates
    {
        Pixels,
        TexCoords
    };

    struct Sprite : Object
    {
        std::string name = "Engine Bug";
        Rect outer{0, 0, 1, 1};

        /// The middle that stretches; the rest of `outer` are the borders.
        Rect inner{0, 0, 1, 1};
        float pixelSizeFactor = 1;

        /// The texture holds only the left, or the bottom, half; the other half is its mirror image.
        bool halfSpriteX = false;
        bool halfSpriteY = false;

        /// Transparent margins that were trimmed away, as fractions of the drawn size.
        float paddingLeft = 0;
        float paddingRight = 0;
        float paddingTop = 0;
        float paddingBottom = 0;

        bool HasPadding() const;
    };

    /// Raised by MarkAsDirty, for whatever besides sprite widgets draws from atlases.
    static Event<const UIAtlas&>& Dirtied();

    /// Whether one of the two is, or is replaced by, the other. False when either is null.
    static bool CheckIfRelated(const UIAtlas* a, const UIAtlas* b);

    UIAtlas() = default;
    explicit UIAtlas(const SpriteSheet& sheet);

    /// By exact name, or none.
    Ref<Sprite> GetSprite(std::string_view name) const;

    /// The one name that equals `match` but for case; else all that contain each of its words, in any case.
    std::vector<std::string> GetListOfSprites(std::string_view match = {}) const;

    const std::vector<Ref<Sprite>>& SpriteList() const { return Last().sprites; }
    void SetSpriteList(std::vector<Ref<Sprite>> value)
    {
        Last().sprites = std::move(value);
        Last().byName.clear();
    }

    const std::vector<Ref<Material>>& Materials() const { return materials; }
    void SetMaterials(std::vector<Ref<Material>> value) { materials = std::move(value); }

    /// The first of the materials, or none.
    Ref<Material> GetMaterial() const;
    void SetMaterial(Ref<Material> value);
    Ref<Material> SpriteMaterial() const { return Last().GetMaterial(); }
    Ref<Texture> GetTexture() const;

    Coordinates GetCoordinates() const { return Last().coordinates; }

    /// Converts all the sprites; does nothing without a texture.
    void SetCoordinates(Coordinates value);

    /// A rectangle of one of the sprites, in texture coordinates.
    Rect TexCoordsOf(const Rect& rect) const;

    /// The size of a texture pixel on the screen, from 0.25 to 4.
    float PixelSize() const { return Last().pixelSize; }
    void SetPixelSize(float value);

    const Ref<UIAtlas>& Replacement() const { return replacement; }
    void SetReplacement(Ref<UIAtlas> value);

    /// Whether that atlas is this one or lies on its chain of replacements.
    bool References(const UIAtlas* atlas) const;

    /// Refreshes everything that is drawn from the atlas.
    void MarkAsDirty();

    static void Describe(TypeBuilder<UIAtlas>& type);

private:
    const UIAtlas& Last() const { return replacement ? std::as_const(*replacement).Last() : *this; }
    UIAtlas& Last() { return replacement ? replacement->Last() : *this; }
    void SortNames() const;

    std::vector<Ref<Material>> materials;
    std::vector<Ref<Sprite>> sprites;
    /// The places of the sprites in the order of their names, and of equal names in the list's, so that a look-up by
    /// name finds the first; sorted at the first look-up after the list was set.
    mutable std::vector<std::uint32_t> byName;
    Coordinates coordinates = Coordinates::TexCoords;
    float pixelSize = 1;
    Ref<UIAtlas> replacement;
};

} // namespace fizzmere::ui

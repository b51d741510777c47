#pragma once

#include "core/math/Rect.h"
#include "core/object/Ref.h"
#include "core/types/TypeOf.h"

#include <string>
#include <vector>

// Many pictures packed on one texture, as the UI's atlases draw them.

namespace fizzmere {

class Material;
class Texture;

/// One picture of a sheet. Its rectangles are in pixels from the texture's top left corner.
struct SheetSprite
{
    std::string name;
    Rect outer;

    /// What lies between this and `outer` are the nine-slice borders.
    Rect inner;

    /// The size of one pixel on the reference screen.
    float pixelSize = 1;

    Vector2 Size() const { return outer.Size() * pixelSize; }
};

/// Many pictures on one texture, as the baker packs them from a ".atlas" folder.
class SpriteSheet : public Object
{
public:
    const Ref<Texture>& GetTexture() const { return texture; }
    const std::vector<SheetSprite>& Sprites() const { return sprites; }

    /// Null when there is none.
    const SheetSprite* Find(std::string_view name) const;

    /// The default shader on the sheet's texture. All who draw with it can be batched.
    const Ref<Material>& SharedMaterial();

    /// A sprite's `outer` or `inner` in texture coordinates, whose v runs upward.
    Rect ToUv(const Rect& pixels) const;

    static void Describe(TypeBuilder<SpriteSheet>& type);

private:
    Ref<Texture> texture;
    std::vector<SheetSprite> sprites;
    Ref<Material> material;
};

} // namespace fizzmere

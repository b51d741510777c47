/*
 * Finds a sheet's sprites by name, converts their pixel rectangles to texture coordinates and
 * makes the sheet's one material on first use.
 */
#include "engine/resources/SpriteSheet.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace fizzmere {

void SpriteSheet::Describe(TypeBuilder<SpriteSheet>& type)
{
    type.Name("SpriteSheet").Field("texture", &SpriteSheet::texture).Field("sprites", &SpriteSheet::sprites);
}

const SheetSprite* SpriteSheet::Find(std::string_view name) const
{
    // The first of several sprites with the same name wins.
    const auto found = std::ranges::find(sprites, name, &SheetSprite::name);
    return found == sprites.end() ? nullptr : &*found;
}

const Ref<Material>& SpriteSheet::SharedMaterial()
{
    if (!material)
        material = New<Material>(Shader::Default().name, texture);
    return material;
}

Rect SpriteSheet::ToUv(const Rect& pixels) const
{
    // Pixels count down from the top, v up from the bottom: on a texture 100 high, a rectangle
    // from y 10 to 30 starts at v 0.7.
    const Vector2 size = texture->Size();
    return Rect::FromPosition(Vector2(pixels.x, size.y - pixels.YMax()) / size, pixels.Size() / size);
}

} // namespace fizzmere

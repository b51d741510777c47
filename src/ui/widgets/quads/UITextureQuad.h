#pragma once

#include "ui/widgets/quads/UIQuad.h"

namespace fizzmere::ui {

/// Shows the texture of its renderer's material, once or tiled. It starts plain white when there is no material.
class UITextureQuad : public UIQuad
{
public:
    enum class TileMode
    {
        None,
        Tile ///< Ignores the aspect and the mirrors; the texture must be one that repeats.
    };

    Ref<Material> GetMaterial() override;
    void SetMaterial(Ref<Material> value) { ShowMaterial(std::move(value)); }

    /// Shows the texture through a copy of the material, so other users of that are not affected.
    void SetTexture(Ref<Texture> texture);

    TileMode Tiling() const { return tiling; }
    void SetTiling(TileMode value) { Change(tiling, value); }

    /// The size of one tile, in the widget's units.
    Vector2 RepeatSize() const { return repeatSize; }
    void SetRepeatSize(Vector2 value) { Change(repeatSize, value); }

    /// In texture coordinates.
    Vector2 RepeatOffset() const { return repeatOffset; }
    void SetRepeatOffset(Vector2 value) { Change(repeatOffset, value); }

    static void Describe(TypeBuilder<UITextureQuad>& type);

protected:
    void Initialize() override;
    void OnFill(MeshData& data) override;

private:
    /// Lets a template name a texture without writing out a material.
    Ref<Texture> initialTexture;
    TileMode tiling = TileMode::None;
    Vector2 repeatSize{1};
    Vector2 repeatOffset;
};

} // namespace fizzmere::ui

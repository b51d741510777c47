#pragma once

#include "ui/widgets/UIBounds.h"
#include "ui/widgets/UIWidget.h"
#include "ui/widgets/sprites/UIAtlas.h"

#include <string>

namespace fizzmere::ui {

/// Draws one sprite of an atlas in nine slices: the borders keep their size and the middle stretches. A name that the
/// atlas lacks draws nothing. A sprite that starts with a name but no atlas uses the project's default atlas.
class UISprite : public UIWidget
{
public:
    const Ref<UIAtlas>& Atlas() const { return atlas; }

    /// A sprite without a name takes the atlas's first.
    void SetAtlas(Ref<UIAtlas> value);

    const std::string& SpriteName() const { return spriteName; }
    void SetSpriteName(std::string_view value);

    /// The record that is drawn, or none.
    const Ref<UIAtlas::Sprite>& GetSprite();
    void SetSprite(Ref<UIAtlas::Sprite> value) { Change(sprite, value); }

    /// Which of the atlas's materials to draw with; see UIAtlas::MaterialIndex.
    int MaterialIndex() const { return materialIndex; }
    void SetMaterialIndex(int value);

    bool Mirrored() const { return mirrored; }
    void SetMirrored(bool value) { Change(mirrored, value); }
    bool MirroredVertically() const { return mirroredVertically; }
    void SetMirroredVertically(bool value) { Change(mirroredVertically, value); }

    /// Fits a sprite without borders into the middle of the rectangle, undistorted.
    bool KeepAspect() const { return keepAspect; }
    void SetKeepAspect(bool value) { Change(keepAspect, value); }

    /// Scales the borders.
    float PixelSizeFactor() const { return pixelSizeFactor; }
    void SetPixelSizeFactor(float value) { Change(pixelSizeFactor, value); }

    enum class Region
    {
        BottomLeft,
        Bottom,
        BottomRight,
        Left,
        Center,
        Right,
        TopLeft,
        Top,
        TopRight
    };

    /// Whether one of the nine regions is drawn; at first all are.
    bool Fills(Region region) const { return !(hiddenRegions & BitOf(region)); }
    void SetFills(Region region, bool value);

    /// Draws the left and right regions whatever Fills says.
    bool FillSides() const { return fillSides; }
    void SetFillSides(bool value) { Change(fillSides, value); }

    /// The record's rectangles in texture coordinates. Without a main texture they stay as they were last taken.
    Rect OuterUV();
    Rect InnerUV();

    /// Takes the record's rectangles anew; without `force`, only when they changed. Tells whether it took them.
    bool UpdateUVs(bool force);

    Ref<Material> GetMaterial() override;
    Vector2 PivotOffset() override;
    void CorrectAspect(AspectCorrection correction = AspectCorrection::Fit) override;

    static void Describe(TypeBuilder<UISprite>& type);

protected:
    void Initialize() override;
    void OnFill(MeshData& data) override;
    bool UpdateGeometryColorsOnly(Mesh& mesh) override;

private:
    static int BitOf(Region region) { return 1 << static_cast<int>(region); }

    template <Region R>
    static void DescribeRegion(TypeBuilder<UISprite>& type, std::string_view name);

    /// The atlas's material at `materialIndex`, or none.
    Ref<Material> GetAtlasMaterial() const;

    /// Width over height of the record's pixels; 0 when it has no height.
    float PixelAspect(const Texture& texture);
    bool IsQuadHidden(Region region) const;
    void AddQuad(MeshData& data, UIBounds area, UIBounds texCoords) const;

    Ref<UIAtlas> atlas;
    std::string spriteName;
    Ref<UIAtlas::Sprite> sprite;
    int materialIndex = 0;
    int hiddenRegions = 0;
    float pixelSizeFactor = 1;
    bool fillSides = false;
    bool mirrored = false;
    bool mirroredVertically = false;
    bool keepAspect = false;

    // The record's rectangles as last applied, and the same in texture coordinates.
    Rect mOuter;
    Rect mInner;
    Rect mOuterUV;
    Rect mInnerUV;
};

} // namespace fizzmere::ui

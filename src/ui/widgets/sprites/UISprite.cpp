/*
 * Builds the mesh of an atlas sprite and keeps its texture rectangles up to date. GetSprite looks
 * the record up by name when needed, and UpdateUVs turns its pixel rectangles into the texture
 * coordinates that OnFill, OuterUV and InnerUV share. OnFill lets Slices cut both axes, pairs
 * neighbouring cuts into quads, leaves out hidden regions and has AddQuad mirror the rest. A
 * change of atlas or name drops the cached record, so the next GetSprite looks it up anew.
 */
#include "ui/widgets/sprites/UISprite.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "ui/widgets/MeshData.h"
#include "ui/widgets/UIMath.h"
#include "ui/widgets/UIProjectSettings.h"

#include <array>

namespace fizzmere::ui {
namespace {

// The values serve as column and row numbers: OnFill takes row * 3 + column as a Region, so row
// Middle and column LastBorder give 5, Right. Both enums must keep their order.
enum Stage
{
    FirstBorder,
    Middle,
    LastBorder
};

/// A cut across one axis.
struct Slice
{
    float position = 0;
    float texCoord = 0;

    /// The region that ends here.
    Stage stage = FirstBorder;
};

/// The cuts along one axis, from its start to its end.
class Slices
{
public:
    struct Source
    {
        Rect outer;
        Rect inner;

        /// The whole texture, in the widget's units.
        Vector2 textureSize;
        Vector2 texelSize;
    };

    // With useHalf the art is drawn once forwards and once in reverse: the far border repeats the
    // near one, and the texture coordinates run from outerMin up to the outer edge and back.
    Slices(const Source& source, int axis, bool useHalf, float length)
    {
        const float outerMin = source.outer.Min()[axis];
        const float outerMax = source.outer.Max()[axis];
        const float innerMin = source.inner.Min()[axis];
        const float innerMax = source.inner.Max()[axis];

        const float first = innerMin != outerMin ? (innerMin - outerMin) * source.textureSize[axis] : 0;
        const float last =
            useHalf ? first : (outerMax != innerMax ? (outerMax - innerMax) * source.textureSize[axis] : 0);
        // Borders that do not fit shrink together: a length of 30 with borders of 20 and 40 gives
        // 0.5, so both inner cuts land at 10 and the middle has no width.
        const float shrink = length < first + last ? length / (first + last) : 1;

        Add({0, outerMin});
        if (first != 0)
            Add({first * shrink, innerMin, FirstBorder});
        // The turning point lies half a texel inside the edge, which keeps texture filtering at
        // the seam from blending in what lies beyond it on the sheet.
        if (useHalf)
            Add({length / 2, outerMax - source.texelSize[axis] / 2, Middle});
        if (last != 0)
            Add({length - last * shrink, useHalf ? innerMin : innerMax, Middle});
        Add({length, useHalf ? outerMin : outerMax, last != 0 ? LastBorder : Middle});
        hasBorders = first != 0 || last != 0;
    }

    int Count() const { return count; }

    /// Whether the middle is a stretch of the art between borders, rather than the whole art drawn at some size.
    bool StretchesMiddle() const { return hasBorders; }
    const Slice& operator[](int index) const { return slices[index]; }

private:
    void Add(const Slice& slice) { slices[count++] = slice; }

    // Five is the most that the constructor adds: start, first border, half, last border and end.
    // Add does not check the limit.
    std::array<Slice, 5> slices;
    int count = 0;
    bool hasBorders = false;
};

} // namespace

// R is a template argument, so the lambdas need no capture. The regions share the mask
// hiddenRegions, where a set bit means hidden: setting fillCenter to true clears bit 4.
template <UISprite::Region R>
void UISprite::DescribeRegion(TypeBuilder<UISprite>& type, std::string_view name)
{
    type.Property(
        name, [](const UISprite& self) { return self.Fills(R); },
        [](UISprite& self, bool value) { self.SetFills(R, value); });
}

void UISprite::Describe(TypeBuilder<UISprite>& type)
{
    type.Name("UISprite")
        .Base<UIWidget>()
        .Field("atlas", &UISprite::atlas)
        .Field("spriteName", &UISprite::spriteName)
        .Field("materialIndex", &UISprite::materialIndex)
        .Field("hiddenRegions", &UISprite::hiddenRegions)
        .Field("pixelSizeFactor", &UISprite::pixelSizeFactor)
        .Field("fillSides", &UISprite::fillSides)
        .Field("mirrored", &UISprite::mirrored)
        .Field("mirroredVertically", &UISprite::mirroredVertically)
        .Field("keepAspect", &UISprite::keepAspect);

    using enum Region;
    DescribeRegion<BottomLeft>(type, "fillBottomLeft");
    DescribeRegion<Bottom>(type, "fillBottom");
    DescribeRegion<BottomRight>(type, "fillBottomRight");
    DescribeRegion<Left>(type, "fillLeft");
    DescribeRegion<Center>(type, "fillCenter");
    DescribeRegion<Right>(type, "fillRight");
    DescribeRegion<TopLeft>(type, "fillTopLeft");
    DescribeRegion<Top>(type, "fillTop");
    DescribeRegion<TopRight>(type, "fillTopRight");
}

void UISprite::Initialize()
{
    if (const auto& settings = UIProjectSettings::Get(); settings && !atlas && !spriteName.empty())
        atlas = settings->defaultAtlas;
}

void UISprite::SetAtlas(Ref<UIAtlas> value)
{
    if (value == atlas)
        return;
    atlas = std::move(value);
    // The record came from the former atlas. GetSprite looks it up again by the name, which is
    // kept even if the new atlas lacks it.
    sprite = nullptr;
    if (spriteName.empty() && atlas && !atlas->SpriteList().empty())
        spriteName = atlas->SpriteList().front()->name;
    MarkMaterialsDirty();
    MarkAsChanged();
}

void UISprite::SetSpriteName(std::string_view value)
{
    if (value == spriteName)
        return;
    spriteName = value;
    sprite = nullptr;
    MarkAsChanged();
}

const Ref<UIAtlas::Sprite>& UISprite::GetSprite()
{
    // A failed lookup is not remembered, so a missing name is searched for again on each call.
    if (!sprite && atlas)
        sprite = atlas->GetSprite(spriteName);
    return sprite;
}

void UISprite::SetMaterialIndex(int value)
{
    if (value != materialIndex)
        MarkMaterialsDirty();
    Change(materialIndex, value);
}

void UISprite::SetFills(Region region, bool value)
{
    Change(hiddenRegions, value ? hiddenRegions & ~BitOf(region) : hiddenRegions | BitOf(region));
}

Rect UISprite::OuterUV()
{
    UpdateUVs(false);
    return mOuterUV;
}

Rect UISprite::InnerUV()
{
    UpdateUVs(false);
    return mInnerUV;
}

// Without `force`, a new atlas whose record has equal rectangles goes unnoticed; GetMaterial
// forces for such cases. Pixels and coordinates are stored together, and not before a main texture
// is there, so a call that comes too early leaves the comparison to succeed later.
bool UISprite::UpdateUVs(bool force)
{
    if (!GetSprite())
        return false;
    if (!force && mInner == sprite->inner && mOuter == sprite->outer)
        return false;
    const Ref<Material> material = GetAtlasMaterial();
    if (!material || !material->MainTexture())
        return false;
    mInner = sprite->inner;
    mOuter = sprite->outer;
    mInnerUV = atlas->TexCoordsOf(mInner);
    mOuterUV = atlas->TexCoordsOf(mOuter);
    return true;
}

Ref<Material> UISprite::GetAtlasMaterial() const
{
    return atlas && !atlas->Materials().empty() ? At(atlas->Materials(), materialIndex) : nullptr;
}

Ref<Material> UISprite::GetMaterial()
{
    Ref<Material> material = GetAtlasMaterial();
    if (material)
        UpdateUVs(true);
    return material;
}

Vector2 UISprite::PivotOffset()
{
    if (!GetSprite())
        return {};
    // The base offset's magnitude is the blend weight on each axis. With a left padding of 0.1, no
    // right one and a weight of 0.5, x is 0.1 * 0.5 - 1 * 0.5 = -0.45.
    const Vector2 fromTopLeft(sprite->paddingLeft, -sprite->paddingTop);
    const Vector2 fromBottomRight(-1 - sprite->paddingRight, 1 + sprite->paddingBottom);
    return glm::mix(fromTopLeft, fromBottomRight, glm::abs(UIWidget::PivotOffset()));
}

float UISprite::PixelAspect(const Texture& texture)
{
    const Rect pixels = UIMath::ConvertToPixels(OuterUV(), texture.Width(), texture.Height(), true);
    return pixels.height == 0 ? 0 : pixels.width / pixels.height;
}

void UISprite::CorrectAspect(AspectCorrection correction)
{
    if (const Ref<Texture> texture = MainTexture(); texture && GetSprite())
        SetSize(UIUtility::CorrectSizeToAspect(Size(), PixelAspect(*texture), correction));
}

bool UISprite::UpdateGeometryColorsOnly(Mesh& mesh)
{
    mesh.colors.assign(mesh.vertices.size(), GetColor());
    return true;
}

void UISprite::OnFill(MeshData& data)
{
    if (!GetSprite())
        return;

    // The rectangles as they stand; then those of the texture as it stands, as GetMaterial takes them, which is the
    // same again when they have just been taken.
    const bool justTaken = UpdateUVs(false);
    Slices::Source source{mOuterUV, mInnerUV, Vector2(1)};
    const Vector2 size = Size();
    Vector2 renderSize = size;
    const Ref<Material> material = GetAtlasMaterial();
    if (material && !justTaken)
        UpdateUVs(true);
    if (const Texture* texture = material ? material->MainTexture().Get() : nullptr)
    {
        source.textureSize = texture->Size() * (pixelSizeFactor * atlas->PixelSize() * sprite->pixelSizeFactor);
        source.texelSize = texture->TexelSize();
        if (keepAspect && source.outer == source.inner)
        {
            // Half art appears twice along its axis, so a square record with halfSpriteX alone has
            // an aspect of 2.
            const float aspect =
                PixelAspect(*texture) * (sprite->halfSpriteX ? 2.f : 1) / (sprite->halfSpriteY ? 2.f : 1);
            renderSize = UIUtility::CorrectSizeToAspect(renderSize, aspect, AspectCorrection::Fit);
        }
    }

    // Centres the drawn part; the widget's top is y = 0 and its bottom -size.y. A 100 by 100 part
    // in a size of 200 by 100 starts at (50, -100).
    const Vector2 bottomLeft = (size - renderSize) / 2.f - Vector2(0, size.y);
    const Slices xs(source, 0, sprite->halfSpriteX, renderSize.x);
    const Slices ys(source, 1, sprite->halfSpriteY, renderSize.y);
    const auto positionAt = [&](int x, int y) { return bottomLeft + Vector2(xs[x].position, ys[y].position); };
    const auto texCoordAt = [&](int x, int y) { return Vector2(xs[x].texCoord, ys[y].texCoord); };

    // A stretched middle is told apart, so that its enlargement does not make the device hold the whole sheet at a
    // larger size: the art is made to be stretched there.
    const auto stretchesAt = [&](int x, int y) {
        // Middle also marks art without borders, hence the second test. Borders at the left and
        // right alone flag U and not V.
        const bool alongU = xs[x].stage == Middle && xs.StretchesMiddle();
        const bool alongV = ys[y].stage == Middle && ys.StretchesMiddle();
        return static_cast<std::uint8_t>((alongU ? StretchesU : 0) | (alongV ? StretchesV : 0));
    };
    // Starts at 1, since a quad reaches from the previous cut to this one and takes this one's
    // stage.
    for (int y = 1; y < ys.Count(); ++y)
        for (int x = 1; x < xs.Count(); ++x)
            if (!IsQuadHidden(static_cast<Region>(ys[y].stage * 3 + xs[x].stage)))
            {
                AddQuad(data, {positionAt(x - 1, y - 1), positionAt(x, y)},
                        {texCoordAt(x - 1, y - 1), texCoordAt(x, y)});
                data.SetLatestStretches(4, stretchesAt(x, y));
            }
    data.AddTrisAutomatically();
}

// fillSides overrides just Left and Right of the middle row; the corners still follow their own
// bits.
bool UISprite::IsQuadHidden(Region region) const
{
    const bool isSide = region == Region::Left || region == Region::Right;
    return !Fills(region) && !(isSide && fillSides);
}

// Mirroring comes after the test for hidden regions, so these go by the art: with `mirrored`,
// hiding Left leaves the gap at the right.
void UISprite::AddQuad(MeshData& data, UIBounds area, UIBounds texCoords) const
{
    const auto mirror = [&](int axis, float sumOfEdges) {
        // With edges 0 and 100, a quad from 20 to 30 moves to 70 to 80, and min stays below max.
        // The exchange hands over the old max while storing the new one; swapping the coordinates
        // then flips the art inside the quad.
        area.min[axis] = sumOfEdges - std::exchange(area.max[axis], sumOfEdges - area.min[axis]);
        std::swap(texCoords.min[axis], texCoords.max[axis]);
    };
    if (mirrored)
        mirror(0, Size().x);
    // The vertical edges are -height and 0, so their sum is negative.
    if (mirroredVertically)
        mirror(1, -Size().y);
    data.AddCorners(area, texCoords, GetColor());
}

} // namespace fizzmere::ui

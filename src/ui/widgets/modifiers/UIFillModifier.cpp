/*
 * Cuts a mesh quad by quad at a vertical and a horizontal line, both placed as fractions of the
 * whole mesh's bounds. Quads beyond a line are hidden, quads across it lose their far side, and
 * the rest stay as they are. Vertices are never removed, so their count and order hold.
 */
#include "ui/widgets/modifiers/UIFillModifier.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "ui/widgets/MeshData.h"

namespace fizzmere::ui {
namespace {

// The order of the four vertices in each quad. The values index the vertices directly, so they
// must match the order in which the quads are filled.
enum Corner
{
    TopRight,
    BottomRight,
    BottomLeft,
    TopLeft
};

/// A side of a quad that runs along the axis of a cut.
struct Side
{
    Corner low;
    Corner high;
};

/// Drops the part of the quad at `first` that lies beyond `slice`.
void Cut(MeshData& data, std::size_t first, int axis, float slice, const std::array<Side, 2>& sides)
{
    const auto verts = std::span(data.verts).subspan(first, 4);
    const auto uvs = std::span(data.uvs).subspan(first, 4);
    // Only the first side is measured, so both sides must start and end at the same place along
    // the axis, as in an upright rectangle.
    const float low = verts[sides[0].low][axis];
    const float high = verts[sides[0].high][axis];

    if (slice < low)
    {
        // Wholly beyond the cut: the quad collapses to a point and turns transparent.
        std::ranges::fill(verts, Vector3(verts[TopLeft]));
        for (Color& color : std::span(data.colors).subspan(first, 4))
            color.a = 0;
    }
    else if (slice <= high)
    {
        // For a quad from 0 to 10 and a slice at 4, 0.4 is kept. The far corners move to 4 and
        // their texture coordinates by the same share, so the picture is cropped and not squeezed.
        const float kept = InverseLerp(low, high, slice);
        for (const Side& side : sides)
        {
            verts[side.high] = Lerp(verts[side.low], verts[side.high], kept);
            uvs[side.high] = Lerp(uvs[side.low], uvs[side.high], kept);
        }
    }
}

} // namespace

void UIFillModifier::Describe(TypeBuilder<UIFillModifier>& type)
{
    type.Name("UIFillModifier")
        .Base<UIWidgetModifier>()
        .Property("fillAmount", &UIFillModifier::FillAmount, &UIFillModifier::SetFillAmount, Stored{})
        .Property("fillAmountVertical", &UIFillModifier::FillAmountVertical, &UIFillModifier::SetFillAmountVertical,
                  Stored{});
}

void UIFillModifier::Modify(MeshData& data)
{
    const UIBounds bounds = data.GetMinMax();
    // Taken once, before any cut, so the shrinking quads do not move the lines. For a mesh from 0
    // to 200, a fill of 0.25 cuts at 50.
    const Vector2 slice = bounds.min + bounds.Size() * Vector2(fillAmount, fillAmountVertical);
    // The shortest array sets the limit, and fewer than four vertices left at the end are passed
    // over.
    const std::size_t count = std::min({data.verts.size(), data.uvs.size(), data.colors.size()});
    for (std::size_t first = 0; first + 4 <= count; first += 4)
    {
        // Each side is listed from its low to its high corner: left to right for x, then bottom to
        // top for y.
        Cut(data, first, 0, slice.x, {{{TopLeft, TopRight}, {BottomLeft, BottomRight}}});
        Cut(data, first, 1, slice.y, {{{BottomRight, TopRight}, {BottomLeft, TopLeft}}});
    }
}

} // namespace fizzmere::ui

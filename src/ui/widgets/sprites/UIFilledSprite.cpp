/*
 * Builds the mesh of a sprite that is shown up to fillAmount. OnFill works in a unit square and
 * turns each point into a position and a texture coordinate together, so the art is cut off rather
 * than squeezed. Straight fills cut one quad; radial ones take their quarter turns from SweepOf
 * and let Sector shape each part.
 */
#include "ui/widgets/sprites/UIFilledSprite.h"

#include "core/types/TypeBuilder.h"
#include "ui/widgets/MeshData.h"

namespace fizzmere::ui {

namespace {

/// Within the unit square, whose origin is the sprite's bottom left corner.
using Quad = std::array<Vector2, 4>;

/// A quarter turn, counter-clockwise from the arm `from` to the arm `to`.
struct Quarter
{
    Vector2 from;
    Vector2 to;
};

struct Sweep
{
    Vector2 center;
    std::vector<Quarter> quarters;
};

// Radial90 maps to index 0, so the radial directions must stay consecutive and in the order of
// this table. The straight ones have no entry; OnFill returns before it gets here with them.
const Sweep& SweepOf(UIFilledSprite::FillDirection direction)
{
    static const std::array<Sweep, 3> sweeps{{
        {{0, 0}, {{{1, 0}, {0, 1}}}},
        {{0, 0.5f}, {{{0, -0.5f}, {1, 0}}, {{1, 0}, {0, 0.5f}}}},
        {{0.5f, 0.5f},
         {{{0, 0.5f}, {-0.5f, 0}}, {{-0.5f, 0}, {0, -0.5f}}, {{0, -0.5f}, {0.5f, 0}}, {{0.5f, 0}, {0, 0.5f}}}},
    }};
    return At(sweeps, static_cast<int>(direction) - static_cast<int>(UIFilledSprite::FillDirection::Radial90));
}

/// What a hand has passed over. Up to half way it is a triangle, with one corner given twice.
Quad Sector(Vector2 center, const Quarter& quarter, float fill)
{
    const float angle = Clamp01(fill) * pi / 2;
    // Dividing by the larger part puts the hand's tip on the square's edge instead of on a circle.
    // A fill of 0.5 gives the corner (1, 1); a third gives about (1, 0.58).
    const Vector2 hand = Vector2(std::cos(angle), std::sin(angle)) / std::max(std::cos(angle), std::sin(angle));
    return {center, center + quarter.from, center + quarter.from + quarter.to * hand.y,
            center + quarter.from * hand.x + quarter.to * hand.y};
}

} // namespace

void UIFilledSprite::Describe(TypeBuilder<UIFilledSprite>& type)
{
    type.Name("UIFilledSprite")
        .Base<UISprite>()
        .Property("fillDirection", &UIFilledSprite::Direction, &UIFilledSprite::SetDirection, Stored{})
        .Property("fillAmount", &UIFilledSprite::FillAmount, &UIFilledSprite::SetFillAmount, Stored{})
        .Property("invert", &UIFilledSprite::Invert, &UIFilledSprite::SetInvert, Stored{});
}

void UIFilledSprite::OnFill(MeshData& data)
{
    if (!GetSprite())
        return;
    const Rect uv = OuterUV();
    const auto add = [&](const Quad& quad) {
        for (const Vector2& point : quad)
            data.AddVertex({(point - Vector2(0, 1)) * Size(), 0}, uv.Min() + uv.Size() * point, GetColor());
    };

    if (fillDirection == FillDirection::Horizontal || fillDirection == FillDirection::Vertical)
    {
        const int axis = fillDirection == FillDirection::Horizontal ? 0 : 1;
        Vector2 min(0), max(1);
        if (invert)
            min[axis] = 1 - fillAmount;
        else
            max[axis] = fillAmount;
        add({max, {max.x, min.y}, min, {min.x, max.y}});
        return;
    }

    const auto& [center, quarters] = SweepOf(fillDirection);
    const int count = static_cast<int>(quarters.size());
    for (int i = 0; i < count; ++i)
    {
        // For 0.6 of four quarters this is 2.4, 1.4, 0.4 and -0.6: two are whole after Sector's
        // clamp, the third is partial and the last is skipped.
        const float fill = fillAmount * static_cast<float>(count) - static_cast<float>(i);
        // Counting from the last quarter with its arms exchanged makes the hand run the other way.
        const Quarter& mirrored = quarters[count - 1 - i];
        if (fill >= 0.001f)
            add(Sector(center, invert ? Quarter{mirrored.to, mirrored.from} : quarters[i], fill));
    }
}

} // namespace fizzmere::ui

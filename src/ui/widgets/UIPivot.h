#pragma once

namespace fizzmere::ui {

/// The point of its rectangle that a widget's content is aligned to.
enum class UIPivot
{
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

enum class Alignment
{
    Left,
    Center,
    Right
};

enum class VAlignment
{
    Top,
    Center,
    Bottom
};

constexpr Alignment GetAlignment(UIPivot pivot)
{
    return static_cast<Alignment>(static_cast<int>(pivot) % 3);
}

constexpr VAlignment GetVAlignment(UIPivot pivot)
{
    return static_cast<VAlignment>(static_cast<int>(pivot) / 3);
}

/// The part of the free space that an alignment leaves to the left of the content, or above it.
constexpr float ShareBefore(Alignment alignment)
{
    return static_cast<float>(alignment) / 2;
}

constexpr float ShareBefore(VAlignment alignment)
{
    return static_cast<float>(alignment) / 2;
}

} // namespace fizzmere::ui

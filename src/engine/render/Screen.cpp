/*
 * Keeps the surface's size and covered margins in two variables that Resize and SetInsets
 * overwrite and the getters read, so each answer reflects the latest call.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace fizzmere {
namespace {

Vector2Int size(640, 960);
Screen::Insets covered;

} // namespace

int Screen::Width()
{
    return size.x;
}

int Screen::Height()
{
    return size.y;
}

Vector2 Screen::Size()
{
    return size;
}

ScreenOrientation Screen::Orientation()
{
    return size.x > size.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

Rect Screen::SafeArea()
{
    return {covered.left, covered.bottom, Size().x - covered.left - covered.right,
            Size().y - covered.bottom - covered.top};
}

void Screen::Resize(int width, int height)
{
    // Neither side drops below 1, so Resize(0, -5) stores 1 x 1 and dividing by a side stays
    // defined.
    size = {std::max(width, 1), std::max(height, 1)};
}

void Screen::SetInsets(const Insets& insets)
{
    covered = insets;
}

} // namespace fizzmere

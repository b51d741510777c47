#pragma once

#include "core/math/Rect.h"

#include <limits>

// The rectangle that holds a set of widgets or points.

namespace fizzmere::ui {

struct UIBounds
{
    Vector2 min;
    Vector2 max;

    /// Inside out, so that the first point encapsulated sets both corners.
    static UIBounds Empty()
    {
        constexpr float Largest = std::numeric_limits<float>::max();
        return {Vector2(Largest), Vector2(-Largest)};
    }

    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return min + Size() / 2.f; }

    void Encapsulate(Vector2 point) { *this = {glm::min(min, point), glm::max(max, point)}; }
    void Encapsulate(const Rect& rect) { *this = {glm::min(min, rect.Min()), glm::max(max, rect.Max())}; }
};

} // namespace fizzmere::ui

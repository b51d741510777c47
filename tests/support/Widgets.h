/*
 * Builds bare elements and widgets for tests and measures their geometry, with matchers that allow
 * for rounding.
 */
#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "ui/widgets/UIBounds.h"
#include "ui/widgets/UIElement.h"

#include <gmock/gmock.h>

namespace fizzmere::ui {

// Without a parent, the element's object is created with a null parent.
inline Weak<UIElement> AddElement(Vector2 size, const Weak<UIElement>& parent = {}, std::string name = {})
{
    const auto element =
        SceneObject::Create(std::move(name), parent ? parent->Owner() : nullptr)->AddComponent<UIElement>();
    element->SetSizeAndDoLayout(size);
    return element;
}

template <class Widget>
Weak<Widget> AddWidget(Vector2 size, const Weak<UIElement>& parent = {})
{
    return AddElement(size, parent)->Owner()->template AddComponent<Widget>();
}

/// The rectangle around one group of four vertices.
inline Rect QuadOf(const Mesh& mesh, int quad)
{
    // Quad 2 covers the vertices 8 to 11. Starting from empty bounds keeps the origin out of the
    // box.
    UIBounds bounds = UIBounds::Empty();
    for (int corner = 0; corner < 4; ++corner)
        bounds.Encapsulate(Vector2(At(mesh.vertices, quad * 4 + corner)));
    return Rect::FromMinMax(bounds.min, bounds.max);
}

/// These match a vector and a Rect but for rounding errors.
MATCHER_P2(IsAt, x, y, "")
{
    *result_listener << "is (" << arg.x << ", " << arg.y << ")";
    // The limit applies to the distance, not to x and y separately.
    return glm::distance(Vector2(arg), Vector2(x, y)) < 1e-3f;
}

MATCHER_P4(IsRect, x, y, width, height, "")
{
    *result_listener << "is " << arg.ToString();
    // Corner and size form one vector, so their errors count together.
    return glm::distance(Vector4(arg.Min(), arg.Size()), Vector4(x, y, width, height)) < 1e-3f;
}

} // namespace fizzmere::ui

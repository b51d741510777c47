/*
 * Measures the children's rectangles in world space, fits the element around them, then puts the
 * children back.
 */
#include "ui/widgets/layouts/UIContentFitter.h"

#include "engine/scene/SceneObject.h"
#include "ui/widgets/UIBounds.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::ui {

void UIContentFitter::Layout()
{
    const auto children = GetChildElements(AllChildren);
    UIBounds bounds = children.empty() ? UIBounds() : UIBounds::Empty();
    std::vector<Vector3> originalPositions;
    for (const auto& child : children)
    {
        // Noted before the element changes, since moving a parent carries its children along.
        originalPositions.push_back(child->Owner()->Position());
        bounds.Encapsulate(child->GetRectInWorldPos());
    }

    GetElement(*this)->SetNewSize(bounds.Size(), false);
    // Only x and y follow the children; the element's depth stays.
    Owner()->SetPosition({bounds.Center(), Owner()->Position().z});
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->Owner()->SetPosition(originalPositions[i]);
}

} // namespace fizzmere::ui

/*
 * Switches one of two pivots on and the other off, by a compile-time constant.
 */
#include "popups/widgets/ToggleBySafeArea.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::popups {

void ToggleBySafeArea::Describe(TypeBuilder<ToggleBySafeArea>& type)
{
    type.Name("ToggleBySafeArea")
        .Base<Component>()
        .Field("hasSafeAreaPivot", &ToggleBySafeArea::hasSafeAreaPivot)
        .Field("noSafeAreaPivot", &ToggleBySafeArea::noSafeAreaPivot);
}

void ToggleBySafeArea::OnEnabled()
{
    // Both pivots must be assigned; with the constant false, the second is the one shown.
    hasSafeAreaPivot->SetActive(HasSafeArea);
    noSafeAreaPivot->SetActive(!HasSafeArea);
}

} // namespace fizzmere::popups

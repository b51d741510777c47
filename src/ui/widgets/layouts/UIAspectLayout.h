#pragma once

#include "ui/widgets/UIUtility.h"
#include "ui/widgets/layouts/UILayout.h"

namespace fizzmere::ui {

/// Centres every child and makes it fit or fill the element, keeping the child's aspect.
class UIAspectLayout : public UILayout
{
public:
    AspectCorrection correction = AspectCorrection::Fit;

    void Layout() override;

    static void Describe(TypeBuilder<UIAspectLayout>& type);
};

} // namespace fizzmere::ui

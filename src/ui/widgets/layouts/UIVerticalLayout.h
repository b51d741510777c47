#pragma once

#include "ui/widgets/UIPivot.h"
#include "ui/widgets/layouts/UILayout.h"

namespace fizzmere::ui {

/// Stacks the active children, by name, from the top down, and gives them its full width.
class UIVerticalLayout : public UILayout
{
public:
    VAlignment alignment = VAlignment::Top;
    float spacing = 0;

    void Layout() override;

    static void Describe(TypeBuilder<UIVerticalLayout>& type);
};

} // namespace fizzmere::ui

#pragma once

#include "ui/widgets/UIPivot.h"
#include "ui/widgets/layouts/UILayout.h"

namespace fizzmere::ui {

/// Places the active children in rows. Aligned right, a row fills leftwards; aligned to the bottom, rows go upwards.
class UIAdvancedFlowLayout : public UILayout
{
public:
    Alignment horizontalAlignment = Alignment::Left;
    VAlignment verticalAlignment = VAlignment::Top;
    float horizontalSpacing = 0;
    float verticalSpacing = 0;
    Vector2 layoutPadding;

    void Layout() override;

    static void Describe(TypeBuilder<UIAdvancedFlowLayout>& type);
};

} // namespace fizzmere::ui

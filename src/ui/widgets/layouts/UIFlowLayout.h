#pragma once

#include "ui/widgets/layouts/UILayout.h"

namespace fizzmere::ui {

/// Places the active children, by name, in rows from the top left.
class UIFlowLayout : public UILayout
{
public:
    bool center = false;

    /// Puts the first row on the middle line.
    bool centerY = false;

    /// x is the left inset and the gap between children, y the gap between rows.
    Vector2 padding;

    void Layout() override;

    static void Describe(TypeBuilder<UIFlowLayout>& type);
};

} // namespace fizzmere::ui

#pragma once

#include "ui/widgets/layouts/UILayout.h"

namespace fizzmere::ui {

/// Moves and resizes its element to enclose the children, which stay where they are on the screen.
class UIContentFitter : public UILayout
{
public:
    void Layout() override;
};

} // namespace fizzmere::ui

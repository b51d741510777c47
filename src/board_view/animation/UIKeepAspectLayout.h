#pragma once

#include "ui/widgets/layouts/UILayout.h"

namespace fizzmere::board_view {

/// Centres its children and fits them to its height.
class UIKeepAspectLayout : public ui::UILayout
{
public:
    static void Describe(TypeBuilder<UIKeepAspectLayout>& type);

    void Layout() override;
};

} // namespace fizzmere::board_view

#pragma once

#include "ui/panels/UIListPanel.h"

namespace fizzmere::ui {

/// Sizes its cells so that whole columns and rows fill the panel. Call ArrangeItems before EndAdding.
class UIGridPanel : public UIListPanelBase
{
public:
    int showNumColumns = 0;

    /// With 0, a vertical grid's cells keep the shape of its first item.
    int showNumRows = 0;
    float paddingX = 0;
    float paddingY = 0;

    void AddToContent(const Weak<UIElement>& cell) override { items.push_back(cell); }
    void AddToContent(const std::vector<Weak<UIElement>>& cells)
    {
        items.insert(items.end(), cells.begin(), cells.end());
    }
    void ArrangeItems();
    void DestroyAllContent() override;

private:
    std::vector<Weak<UIElement>> items;
};

} // namespace fizzmere::ui

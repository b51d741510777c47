#pragma once

#include "ui/panels/UIListPanel.h"

namespace fizzmere::ui {

/// A horizontal row of equal slots that comes to rest with one of them centred.
class UIPickerPanel : public UIListPanel
{
public:
    /// Raised for each slot that the scrolling enters.
    Event<int> IndexChanged;

    /// The share of the remaining way that a second closes.
    int snapSpeed = 20;

    /// A slot's width; there is no snapping without one.
    float snapSize = 0;

    int SnapIndex() const { return currentSnapIndex; }

    /// Moves nothing.
    void SetSnapIndex(int index);
    void SetSnapIndex(int index, bool animation);

protected:
    void OnPress(bool pressed) override;
    void ScrollLogic(Vector2& newOffset, const Edges& edges) override;
    Rect GetOffsetBoundaries() const override;

private:
    bool Snaps() const { return scrollAxis == ScrollAxis::Horizontal && snapSize > 0; }
    void UpdateSnapIndex();
    float IndexToOffset() const { return -(static_cast<float>(currentSnapIndex) + 0.5f) * snapSize; }

    /// 0, which is no slot's, until there is one.
    float snapOffsetTarget = 0;
    int currentSnapIndex = 0;
};

} // namespace fizzmere::ui

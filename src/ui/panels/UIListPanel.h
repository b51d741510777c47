#pragma once

#include "ui/panels/UIScrollablePanel.h"

// Scrolling panels that are filled cell by cell, and how their cells animate in.

namespace fizzmere::ui {

/// Durations are seconds; an empty curve is linear.
struct ListPanelAnimationOptions
{
    bool ScaleMovingItem = true;
    float ScaleAnimationDuration = 0.5f;
    float TranslateAnimationDuration = 0.5f;
    float AutoScrollDuration = 0.4f;
    float PauseDuration = 0.2f;
    float MovingItemZ = -50;
    AnimationCurve ScaleCurve;
    AnimationCurve TranslateCurve;
    AnimationCurve AutoScrollCurve;
    AnimationCurve ListContentTranslateCurve;
};

/// A panel that is filled cell by cell: BeginAdding, AddToContent for each, then EndAdding.
class UIListPanelBase : public UIScrollablePanel
{
public:
    float cellZPosition = 0;

    /// The gap between two cells.
    float paddingAmount = 0;

    /// Destroys the earlier cells.
    void BeginAdding();
    virtual void AddToContent(const Weak<UIElement>& cell) = 0;

    /// Scrolls to the start.
    void EndAdding();

    /// These centre the cell, as far as the limits allow.
    void SetScrollToItem(int index);
    Routine AnimateScrollToItem(int index, float duration, AnimationCurve curve = {});

    /// In a list that starts from the top: lifts a cell out, lets those in between make room, and sets it down.
    /// Afterwards it is the scroll root's last child, whatever its place.
    Routine AnimateCellToPosition(int from, int to, ListPanelAnimationOptions options = {});

    /// With the default options but for these four.
    Routine AnimateCellToPosition(int from, int to, float scaleAnimationDuration, float translationAnimationDuration,
                                  AnimationCurve scaleCurve, AnimationCurve translateCurve);

protected:
    /// Makes it a child of the scroll root, on the panel's layer.
    void Adopt(const UIElement& cell);

    /// Where the next cell begins.
    Vector2 elapsed;

private:
    Vector2 OffsetOfItem(int index) const;
    Routine MakeRoom(int from, int to, float height, ListPanelAnimationOptions options);
    Routine ForceUpdateCellVisibility(float duration);

    /// The cell that a move has taken out of the scroll root. It stays out if the move is cut short.
    Weak<SceneObject> liftedCell;
};

/// Rows, or columns, of one size, which stretch across the panel.
class UIListPanel : public UIListPanelBase
{
public:
    void AddToContent(const Weak<UIElement>& cell) override;
};

/// Rows of any heights.
class UIVerticalListVariableHeightItems : public UIListPanelBase
{
public:
    void AddToContent(const Weak<UIElement>& cell) override { AddToContent(cell, true); }

    /// Without the layout, the row keeps its own width.
    void AddToContent(const Weak<UIElement>& cell, bool doLayout);
};

} // namespace fizzmere::ui

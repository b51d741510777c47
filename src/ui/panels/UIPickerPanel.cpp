/*
 * Keeps track of the slot at the panel's centre and, once a horizontal scroll is slow and no drag
 * holds it, draws that slot to the middle. Slot i is centred at the offset -(i + 0.5) * snapSize.
 * ScrollLogic lets the base class move the content first and then corrects the result towards
 * snapOffsetTarget, which SetSnapIndex and OnPress also set.
 */
#include "ui/panels/UIPickerPanel.h"

#include "core/math/Scalar.h"
#include "engine/time/Time.h"

namespace fizzmere::ui {

namespace {

/// A faster glide runs on freely.
constexpr float SnapBelowSpeed = 10;

} // namespace

void UIPickerPanel::SetSnapIndex(int index)
{
    // The content and snapSize must be set before this, as they give the limits. Rounding forgives
    // small errors: content of 499.9 with slots of 100 still has the indices 0 to 4.
    const int slotCount = RoundToInt(TotalContentSize().x / snapSize);
    currentSnapIndex = Clamp(index, 0, std::max(slotCount, 0) - 1);
}

void UIPickerPanel::SetSnapIndex(int index, bool animation)
{
    SetSnapIndex(index);
    snapOffsetTarget = IndexToOffset();
    if (animation)
        return;
    // This happens outside OnUpdate, which then finds no change and would not refresh the cells.
    SetActualScrollOffset({snapOffsetTarget, ActualScrollOffset().y});
    UpdateCellVisibility();
}

void UIPickerPanel::OnPress(bool pressed)
{
    // The base class is about to zero the speed, after which ScrollLogic no longer picks a target.
    // Without this, a press that stops a glide would send the content back to an older slot.
    if (pressed && glm::length(speed) > 0.01f)
    {
        UpdateSnapIndex();
        snapOffsetTarget = IndexToOffset();
    }
    UIListPanel::OnPress(pressed);
}

void UIPickerPanel::ScrollLogic(Vector2& newOffset, const Edges& edges)
{
    const int previous = currentSnapIndex;
    UIListPanel::ScrollLogic(newOffset, edges);
    UpdateSnapIndex();

    const bool isSlow = std::abs(speed.x) < SnapBelowSpeed;
    // At rest the target is left alone, so that a target from SetSnapIndex with animation survives
    // while currentSnapIndex follows the slots passing by.
    if (isSlow && (IsDragging() || speed.x != 0 || snapOffsetTarget == 0))
        snapOffsetTarget = IndexToOffset();
    if (isSlow && !IsDragging() && Snaps())
    {
        speed.x = 0;
        // The last 2% of the panel's width is taken in one step, since the easing alone only comes
        // nearer. At 60 frames per second and a snapSpeed of 20, a gap of 90 shrinks to 60 in a
        // frame.
        const bool isClose = std::abs(snapOffsetTarget - newOffset.x) <= 0.02f * Size().x;
        newOffset.x =
            Lerp(newOffset.x, snapOffsetTarget, isClose ? 1 : Time::DeltaTime() * static_cast<float>(snapSpeed));
    }

    if (currentSnapIndex != previous)
        IndexChanged.Raise(currentSnapIndex);
}

Rect UIPickerPanel::GetOffsetBoundaries() const
{
    // From the first slot centred to the last.
    return Snaps() ? Rect{-snapSize / 2, 0, snapSize, 0} : UIListPanel::GetOffsetBoundaries();
}

void UIPickerPanel::UpdateSnapIndex()
{
    // With slots of 100, the offset -250 gives slot 2.
    if (Snaps())
        SetSnapIndex(FloorToInt(-ActualScrollOffset().x / snapSize));
}

} // namespace fizzmere::ui

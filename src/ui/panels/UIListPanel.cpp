/*
 * Lays cells out one after another under the scroll root and animates one cell's move to another's
 * place. BeginAdding clears the old cells and the running position in elapsed, AddToContent places
 * a cell there and advances it, and EndAdding has the content measured and scrolls to the start.
 * Item indices are child indices of the scroll root, so they follow its present child order. A
 * moving cell is taken out of that root for a while, which renumbers the cells after it.
 */
#include "ui/panels/UIListPanel.h"

#include "core/Error.h"
#include "engine/time/Time.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"

#include <fmt/format.h>

namespace fizzmere::ui {

namespace {

constexpr UIAutoSizing FullWidth = UIAutoSizing::LeftAnchor | UIAutoSizing::RightAnchor;

} // namespace

void UIListPanelBase::BeginAdding()
{
    // SetLimitedOffset follows a target only on a single scroll axis, so with Both the list could
    // not be scrolled to an item.
    if (scrollAxis == ScrollAxis::Both)
        scrollAxis = ScrollAxis::Vertical;
    // A lifted cell hangs on the panel and not on the scroll root, so DestroyAllContent would miss
    // it.
    if (const Weak<SceneObject> lifted = std::exchange(liftedCell, nullptr))
        lifted->Destroy();
    DestroyAllContent();
    elapsed = {};
}

void UIListPanelBase::EndAdding()
{
    CalculateContentSize();
    // Both targets lie at or beyond the end meant, and the limits bring them back. In a vertical
    // list with a panel 400 high and content of 1000, -1000 becomes -800, the top, and 0 becomes
    // -200, the bottom.
    SetScroll(startFromTop ? -TotalContentSize() : Vector2());
}

void UIListPanelBase::SetScrollToItem(int index)
{
    SetScroll(OffsetOfItem(index));
}

Routine UIListPanelBase::AnimateScrollToItem(int index, float duration, AnimationCurve curve)
{
    // The scroll runs on the panel's own fiber and this routine only waits for it, so ending the
    // routine does not end the scroll.
    SetScrollAnimated(OffsetOfItem(index), duration, std::move(curve));
    co_yield WaitForScrollAnimation();
}

Routine UIListPanelBase::AnimateCellToPosition(int from, int to, ListPanelAnimationOptions options)
{
    if (std::min(from, to) < 0 || std::max(from, to) >= ScrollRoot()->ChildCount())
        throw Error(ErrorKind::ArgumentOutOfRange,
                    fmt::format("Trying to animate a cell that doesn't exist. From: {} to: {}", from, to));
    if (from == to)
        co_return;

    // Held, so that a list that is rebuilt or closed in the meantime only makes the animation run out unseen.
    const Ref<SceneObject> moving = ScrollRoot()->Child(from).Lock();
    const Ref<SceneObject> target = ScrollRoot()->Child(to).Lock();
    const float height = GetElementSize(*moving).y;
    // The distance between the centres of two cells whose edges touch: 80 for heights of 100 and
    // 60.
    const float distance = (height + GetElementSize(*target).y) / 2;
    if (!moving->IsActiveSelf())
        co_yield AnimateScrollToItem(from, options.AutoScrollDuration, options.AutoScrollCurve);
    // Read before the list moves, because MakeRoom updates the visibility of the cells and may
    // change the answer.
    const bool isScrollNeeded = !target->IsActiveSelf();

    moving->SetLocalPosition({Vector2(moving->LocalPosition()), options.MovingItemZ});
    // Out of the scroll root the cell no longer scrolls with the list, and Cells() does not list
    // it, so it is not hidden. Each later sibling drops by one index, which MakeRoom and the
    // scroll below count on.
    moving->SetParent(Owner());
    liftedCell = moving;
    if (options.ScaleMovingItem)
    {
        co_yield FiberAnimation::ScaleTransform(moving, moving->LocalScale(), moving->LocalScale() + 0.2f,
                                                options.ScaleCurve, options.ScaleAnimationDuration);
        co_yield FiberHelper::Wait(options.PauseDuration);
    }

    // The list may have been rebuilt during the waits. Going on would shift the cells of the new
    // list.
    if (moving->IsDoomed())
        co_return;
    co_yield MakeRoom(from, to, height, options);
    co_yield FiberHelper::Wait(options.PauseDuration);
    // After a move down the target itself is now child to - 1. After a move up that is the cell
    // before the gap, or the target when to is 0.
    if (isScrollNeeded && !target->IsDoomed())
        co_yield AnimateScrollToItem(std::max(to - 1, 0), options.AutoScrollDuration, options.AutoScrollCurve);

    // Read only now, when the target has made room and the scroll is over. Moving down, a cell of
    // height 100 and a target of height 60 at -300 give: the target shifts to -200 and the cell
    // goes to -280, so its bottom edge is at -330, where the target's was.
    const Vector3 destination(target->Position().x, target->Position().y + (from < to ? -distance : distance),
                              moving->Position().z);
    co_yield FiberAnimation::MoveTransform(moving, moving->Position(), destination, options.TranslateCurve,
                                           options.TranslateAnimationDuration);
    co_yield FiberHelper::Wait(options.PauseDuration);

    if (moving->IsDoomed())
        co_return;
    moving->SetParent(ScrollRoot());
    // Back under the scroll root the cell is DestroyAllContent's to remove again.
    liftedCell = nullptr;
    if (options.ScaleMovingItem)
        co_yield FiberAnimation::ScaleTransform(moving, moving->LocalScale(), Vector3(1), options.ScaleCurve,
                                                options.ScaleAnimationDuration);
    // Last, so that the cell stays at its raised depth until it has shrunk back.
    moving->SetPosition({Vector2(moving->Position()), target->Position().z});
}

Routine UIListPanelBase::AnimateCellToPosition(int from, int to, float scaleAnimationDuration,
                                               float translationAnimationDuration, AnimationCurve scaleCurve,
                                               AnimationCurve translateCurve)
{
    ListPanelAnimationOptions options;
    options.ScaleAnimationDuration = scaleAnimationDuration;
    options.TranslateAnimationDuration = translationAnimationDuration;
    options.ScaleCurve = std::move(scaleCurve);
    options.TranslateCurve = std::move(translateCurve);
    co_yield AnimateCellToPosition(from, to, std::move(options));
}

void UIListPanelBase::Adopt(const UIElement& cell)
{
    // Keep::Local leaves the cell's local transform alone; the callers set its position
    // afterwards.
    cell.Owner()->SetParent(ScrollRoot(), Keep::Local);
    cell.Owner()->SetLayerRecursively(Owner()->Layer());
}

Vector2 UIListPanelBase::OffsetOfItem(int index) const
{
    if (index < 0 || index >= ScrollRoot()->ChildCount())
        throw Error(ErrorKind::ArgumentOutOfRange,
                    fmt::format("Trying to scroll to a cell that doesn't exist. Index: {}", index));
    // The negated position brings the cell's centre to the panel's: a cell at y = 750 needs the
    // offset -750. SetLimitedOffset applies the limits later.
    return -Vector2(ScrollRoot()->Child(index)->LocalPosition());
}

Routine UIListPanelBase::MakeRoom(int from, int to, float height, ListPanelAnimationOptions options)
{
    const Vector3 shift(0, from < to ? height : -height, 0);
    std::vector<Routine> moves;
    // The lifted cell is already gone, so one range serves both directions. From 1 to 4, the
    // former cells 2 to 4 are now children 1 to 3; from 4 to 1, the cells 1 to 3 have kept their
    // indices. The root and its count are checked because the list may have changed since the move
    // began.
    for (int i = std::min(from, to); ScrollRoot() && i < std::min(std::max(from, to), ScrollRoot()->ChildCount()); ++i)
    {
        const Weak<SceneObject> cell = ScrollRoot()->Child(i);
        moves.push_back(FiberAnimation::MoveLocalTransform(cell, cell->LocalPosition(), cell->LocalPosition() + shift,
                                                           options.ListContentTranslateCurve,
                                                           options.TranslateAnimationDuration));
    }
    // The offset stays the same here, so OnUpdate would not show the cells that slide into sight.
    moves.push_back(ForceUpdateCellVisibility(options.TranslateAnimationDuration));
    co_yield FiberHelper::RunParallel(std::move(moves));
}

Routine UIListPanelBase::ForceUpdateCellVisibility(float duration)
{
    while (duration > 0)
    {
        UpdateCellVisibility();
        duration -= Time::DeltaTime();
        co_yield NextFrame;
    }
}

void UIListPanel::AddToContent(const Weak<UIElement>& cell)
{
    // Taken before the size flags and the layout stretch the cell.
    const Vector2 size = cell->Size();
    Adopt(*cell);
    cell->SetSizeFlags(FullWidth);
    // The position is the cell's centre. Rows of 50 with a gap of 10 lie at 25, 85 and 145, or
    // from the top at 25, -35 and -95; CalculateContentSize later moves them all to the margins.
    cell->Owner()->SetLocalPosition({elapsed + size / 2.0f, cellZPosition});

    if (scrollAxis == ScrollAxis::Horizontal)
    {
        cell->SetSizeAndDoLayout({size.x, Size().y});
        elapsed.x += size.x + paddingAmount;
        return;
    }
    cell->SetSizeAndDoLayout({Size().x, size.y});
    elapsed.y += (size.y + paddingAmount) * (startFromTop ? -1.0f : 1.0f);
}

void UIVerticalListVariableHeightItems::AddToContent(const Weak<UIElement>& cell, bool doLayout)
{
    Adopt(*cell);
    cell->SetSizeFlags(FullWidth);
    if (doLayout)
        cell->SetSizeAndDoLayout({Size().x, cell->Size().y});

    // Read after the layout, which may have changed the height. From the top, rows of 40 and 60
    // with a gap of 10 are centred at -20 and -80.
    const Vector2 size = cell->Size();
    const float direction = startFromTop ? -1 : 1;
    cell->Owner()->SetLocalPosition({size.x / 2, elapsed.y + direction * size.y / 2, cellZPosition});
    elapsed.y += direction * (size.y + paddingAmount);
}

} // namespace fizzmere::ui

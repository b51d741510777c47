/*
 * Drives scrolling panels with posted mouse events and whole frames, then compares scroll offsets,
 * cell places and reported events. Show puts a panel in the middle of a view and waits for the
 * view to settle, Fill gives it cells, and MoveMouse and SetButton act out a drag, one frame for
 * each event. Offsets name the content's point at the panel's middle, so a list at its start rests
 * at minus half its own length and not at 0.
 */
#include "core/Error.h"
#include "engine/EngineLog.h"
#include "engine/input/Input.h"
#include "foundation/fibers/Fiber.h"
#include "tests/support/Templates.h"
#include "tests/support/ViewTest.h"
#include "tests/support/Widgets.h"
#include "ui/input/UIButton.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIGridPanel.h"
#include "ui/panels/UIPickerPanel.h"
#include "ui/panels/UIVirtualListPanel.h"

namespace fizzmere::ui {
namespace {

using testing::ElementsAre;

class Panels : public ViewTest
{
protected:
    /// In the middle of a view, where one unit is one pixel.
    template <class Panel>
    Weak<Panel> Show(Vector2 size, UIScrollablePanel::ScrollAxis axis = UIScrollablePanel::ScrollAxis::Vertical)
    {
        const auto view =
            InstantiateJson(R"({"UIElement": {"size": [640, 960]}, "UIView": {}})")->GetComponent<UIView>();
        const Weak<Panel> panel = AddElement(size, view->GetElement())->Owner()->template AddComponent<Panel>();
        panel->scrollAxis = axis;
        views->ShowViewInstance(view);
        SettleViews();
        return panel;
    }

    static std::vector<Weak<UIElement>> Fill(UIListPanelBase& list, int count, Vector2 cellSize = {100, 100})
    {
        std::vector<Weak<UIElement>> cells;
        // Adding between these two calls starts the content afresh: a second Fill on the same list
        // replaces the cells of the first.
        list.BeginAdding();
        for (int i = 0; i < count; ++i)
            list.AddToContent(cells.emplace_back(AddElement(cellSize)));
        list.EndAdding();
        return cells;
    }

    static void MoveMouse(float x, float y)
    {
        // The view is 640 by 960, so adding its middle lets tests give positions from the panel's
        // centre.
        Input::PostMouseMove(Vector2(320, 480) + Vector2(x, y));
        Step();
    }

    static void SetButton(bool isDown)
    {
        Input::PostMouseButton(MouseButton::Left, isDown);
        Step();
    }
};

TEST_F(Panels, AShortMoveStillClicksTheCellAndALongerOneDrags)
{
    const auto list = Show<UIListPanel>({300, 400});
    std::string calls;
    const auto button = Fill(*list, 10)[2]->Owner()->AddComponent<UIButton>();
    button->PressedDown.Subscribe([&](UIButton&) { calls += "down "; });
    button->ButtonReleased.Subscribe([&](UIButton&) { calls += "up "; });
    button->Clicked.Subscribe([&](UIButton&) { calls += "clicked "; });

    // The bar is written between move and release and so tells which of them caused a word. After
    // 15 units the release brings "up down clicked up"; after 15.01 the move itself brings "up",
    // and the release adds nothing.
    for (const float distance : {15.0f, 15.01f})
    {
        MoveMouse(0, 50);
        SetButton(true);
        MoveMouse(0, 50 - distance);
        calls += "| ";
        SetButton(false);
    }
    EXPECT_EQ(calls, "down | up down clicked up down up | ");
}

TEST_F(Panels, FollowsAtHalfRateBeyondItsLimitsAndSettlesBack)
{
    const auto list = Show<UIListPanel>({300, 400});
    Fill(*list, 10);
    // Ten cells make 1000 units in a panel of 400, so y runs from -200 to -(1000 - 200) = -800. A
    // vertical list ignores the x of 77 and keeps -150, half its width.
    list->SetScroll({77, -5000});
    EXPECT_THAT(list->ActualScrollOffset(), IsAt(-150, -800));
    list->SetScroll({});
    EXPECT_THAT(list->ActualScrollOffset(), IsAt(-150, -200));

    MoveMouse(0, 0);
    SetButton(true);
    // The first move goes beyond the 15 units of a click and starts the drag. The scroll ends 60
    // past its limit of -200, which the other two moves give as 10 whole and 100 halved.
    for (const float y : {20.0f, 30.0f, 130.0f})
        MoveMouse(0, y);
    EXPECT_NEAR(list->ActualScrollOffset().y, -140, 0.01f);

    // The release falls into a fade, and is never seen.
    UICamera::DisableInput();
    SetButton(false);
    UICamera::EnableInput();
    MoveMouse(0, 130);
    // With the button up, this move must not drag the list, which is left to glide back to its
    // limit.
    MoveMouse(0, -100);
    StepSeconds(3);
    EXPECT_NEAR(list->ActualScrollOffset().y, -200, 0.1f);
}

TEST_F(Panels, AJumpTouchesEachCellAtMostOnce)
{
    const auto list = Show<UIListPanel>({300, 250});
    const auto cells = Fill(*list, 50);
    list->PrepareOptimization();
    // Settles the first three cells before anyone subscribes, so that the list below holds the
    // jump's changes alone.
    list->UpdateCellVisibility();
    std::vector<std::pair<int, bool>> changes;
    const auto watching = list->OnCellVisibilityChanged.Subscribe(
        [&](UIElement& cell, bool shown) { changes.emplace_back(cell.Owner()->SiblingIndex(), shown); });

    // The window of 250 now spans 2005 to 2255, which cuts cells 20 to 22. The cells passed on the
    // way are not reported.
    list->JumpToTarget({0, -2130});
    using testing::Pair;
    EXPECT_THAT(changes, ElementsAre(Pair(0, false), Pair(1, false), Pair(2, false), Pair(20, true), Pair(21, true),
                                     Pair(22, true)));
    // The handler writes to a local vector, which ends before the scene that owns the list.
    list->OnCellVisibilityChanged.Unsubscribe(watching);
}

TEST_F(Panels, ANewAnimatedScrollEndsTheOldAndDisablingEndsBoth)
{
    const auto list = Show<UIListPanel>({300, 400});
    Fill(*list, 10);
    list->SetScrollAnimated({0, -800}, 1);
    RunToEnd(list->AnimateScrollToItem(4, 0.2f));
    // Gives the first animation time to reach -800 if it were still running. Item 4 spans 400 to
    // 500, so its middle puts the offset at -450.
    StepSeconds(1);
    EXPECT_NEAR(list->ActualScrollOffset().y, -450, 0.01f);

    list->SetScrollAnimated({}, 1);
    list->SetEnabled(false);
    EXPECT_FALSE(list->IsAnimating());
    // Ten cells have the indexes 0 to 9, so 10 is the first one refused.
    EXPECT_THROW(list->SetScrollToItem(10), Error);
}

TEST_F(Panels, ListsAndGridsPlaceTheirCells)
{
    const auto rows = Show<UIVerticalListVariableHeightItems>({300, 400});
    rows->startFromTop = true;
    rows->paddingAmount = 10;
    const auto first = AddElement({50, 40});
    const auto second = AddElement({50, 80});
    rows->BeginAdding();
    rows->AddToContent(first);
    rows->AddToContent(second);
    rows->EndAdding();
    // Rows are stretched to the panel's width of 300 but keep their height. The first hangs from
    // the top at 200, and the second lies 10 below it: 160 - 10 - 80 = 70.
    EXPECT_THAT(first->GetRectInWorldPos(), IsRect(-150, 160, 300, 40));
    EXPECT_THAT(second->GetRectInWorldPos(), IsRect(-150, 70, 300, 80));

    const auto grid = Show<UIGridPanel>({300, 400});
    grid->showNumColumns = 3;
    grid->paddingX = 6;
    const auto items = Fill(*grid, 10, {100, 50});
    grid->ArrangeItems();
    // Three columns with two gaps of 6 leave (300 - 12) / 3 = 96 for a cell, and its height
    // shrinks alike, from 50 to 48. Item 4 is the second of the second row, at x = 96 + 6.
    EXPECT_THAT(items[4]->GetRectInLocalPos(), IsRect(102, 48, 96, 48));
}

TEST_F(Panels, ACellMovesToAnotherPlaceOrStaysInItsOwn)
{
    const auto list = Show<UIListPanel>({300, 600});
    list->startFromTop = true;
    const auto cells = Fill(*list, 5);
    RunToEnd(list->AnimateCellToPosition(4, 4));
    RunToEnd(list->AnimateCellToPosition(0, 3));

    std::vector<int> heights;
    for (const Weak<UIElement>& cell : cells)
        heights.push_back(static_cast<int>(std::lround(cell->LocalPosition().y)));
    // The order from the top is now 1, 2, 3, 0, 4, at heights 450, 350, 250, 150 and 50; the
    // values here go by the cells' first order.
    EXPECT_THAT(heights, ElementsAre(150, 450, 350, 250, 50));
}

TEST_F(Panels, RebuildingAListDuringAMoveLeavesNothingOfTheMove)
{
    const auto list = Show<UIListPanel>({300, 600});
    list->startFromTop = true;
    const Weak<UIElement> lifted = Fill(*list, 5)[0];
    // Started as a fiber and not run to its end, so the move is still under way when the list is
    // filled again.
    const auto move = New<Fiber>(list->AnimateCellToPosition(0, 3));
    Step(5);
    const auto cells = Fill(*list, 5);
    StepSeconds(5);

    EXPECT_FALSE(lifted);
    EXPECT_EQ(list->ScrollRoot()->ChildCount(), 5);
    EXPECT_THAT(cells[1]->LocalPosition().y, 350);
}

/// As when its view moves to a layer that no camera shows while a finger drags it.
TEST_F(Panels, APanelThatNoCameraShowsDropsItsDrag)
{
    const auto list = Show<UIListPanel>({300, 400});
    Fill(*list, 10);
    MoveMouse(0, 0);
    SetButton(true);
    MoveMouse(0, -20);
    constexpr int layerWithoutCamera = 30;
    // The drag has begun by now, so the next move would scroll the list if the panel still held
    // the pointer.
    list->Owner()->SetLayerRecursively(layerWithoutCamera);
    const float before = list->ActualScrollOffset().y;
    MoveMouse(0, -150);
    EXPECT_TRUE(EngineLog::TakeEscapedErrors().empty());
    EXPECT_EQ(list->ActualScrollOffset().y, before);
    SetButton(false);
}

TEST_F(Panels, AVirtualListThatIsHiddenLetsGoOfThePointer)
{
    const auto list = Show<UIVirtualListPanel>({300, 400});
    Fill(*list, 10);
    MoveMouse(0, 0);
    SetButton(true);
    MoveMouse(0, -20);
    // The release comes while the list is inactive, so the list has to drop the drag on being
    // hidden.
    list->Owner()->SetActive(false);
    SetButton(false);
    list->Owner()->SetActive(true);

    const float before = list->ActualScrollOffset().y;
    MoveMouse(0, -150);
    EXPECT_EQ(list->ActualScrollOffset().y, before);
}

TEST_F(Panels, APickerRestsOnASlotAlsoAtItsEnds)
{
    const auto picker = Show<UIPickerPanel>({300, 100}, UIScrollablePanel::ScrollAxis::Horizontal);
    picker->snapSize = 100;
    Fill(*picker, 5);
    std::vector<int> entered;
    picker->IndexChanged.Subscribe([&](int index) { entered.push_back(index); });

    MoveMouse(0, 0);
    SetButton(true);
    // The pointer covers just 80 units; the rest of the way to the last slot is momentum. Slots of
    // 100 rest at their middles, from -50 to -450, and each one passed is reported in turn.
    for (const float x : {-20.0f, -50.0f, -80.0f})
        MoveMouse(x, 0);
    SetButton(false);
    StepSeconds(3);
    EXPECT_EQ(picker->ActualScrollOffset().x, -450);
    EXPECT_THAT(entered, ElementsAre(1, 2, 3, 4));

    // An index below the first is held at slot 0.
    picker->SetSnapIndex(-3, true);
    StepSeconds(1);
    EXPECT_EQ(picker->ActualScrollOffset().x, -50);
}

struct RowNames : IVirtualListDataProvider
{
    void FillCellWithData(int row, SceneObject& cell) override
    {
        filled.insert(row);
        cell.SetName(std::to_string(row));
    }

    std::set<int> filled;
};

TEST_F(Panels, AVirtualListFillsOnlyTheRowsInRangeAndCanStartAgain)
{
    const auto list = Show<UIVirtualListPanel>({300, 500});
    const auto rows = New<RowNames>();
    const auto cell = AddElement({300, 50});
    for (int round = 0; round < 2; ++round)
    {
        list->InitializeList(*cell->Owner(), 100, rows);
        // Cleared after the set-up, so the count below is of rows filled by the frame alone.
        rows->filled.clear();
        Step();
        // The second round must replace the cells of the first and not add 30 more.
        EXPECT_EQ(list->ScrollRoot()->ChildCount(), 30);
        EXPECT_EQ(list->ActualScrollOffset().y, -250);
        // Ten rows of 50 fill the panel's 500, and five more are filled beyond its edge. Fifteen
        // rows from 85 on are 85 to 99: this end of the scroll shows the last rows.
        EXPECT_EQ(rows->filled.size(), 15u);
        EXPECT_EQ(*rows->filled.begin(), 85);
    }

    list->SetScroll({0, -5000});
    Step();
    // The scroll stops at its far end, where row 0 touches the panel's top: 250 - 25 = 225. It is
    // found by the name that FillCellWithData gave it.
    EXPECT_THAT(list->ScrollRoot()->Find("0")->Position(), IsAt(0, 225));
}

} // namespace
} // namespace fizzmere::ui

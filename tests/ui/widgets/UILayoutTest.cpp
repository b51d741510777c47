/*
 * Runs the layout components on a 300 by 300 parent and compares where the children end up.
 * Arrange adds the children and then the layout; Positions lays the parent out at once and returns
 * the children's centres, in the order they were added. The parent reaches from -150 to 150 on
 * both axes, which is where the expected numbers start. Tests that check the layout done by a
 * frame use Step and read the children directly.
 */
#include "engine/input/BoxCollider.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Widgets.h"
#include "ui/widgets/layouts/UIAdvancedFlowLayout.h"
#include "ui/widgets/layouts/UIAspectLayout.h"
#include "ui/widgets/layouts/UIContentFitter.h"
#include "ui/widgets/layouts/UIFlowLayout.h"
#include "ui/widgets/layouts/UIGridLayout.h"
#include "ui/widgets/layouts/UIVerticalLayout.h"

namespace fizzmere::ui {
namespace {

using testing::ElementsAre;

class UILayoutTest : public EngineTest
{
protected:
    template <class Layout>
    Weak<Layout> Arrange(const std::vector<Vector2>& sizes)
    {
        for (const Vector2& size : sizes)
            children.push_back(AddElement(size, parent));
        return parent->Owner()->AddComponent<Layout>();
    }

    std::vector<Vector2> Positions()
    {
        parent->DoLayout();
        std::vector<Vector2> positions;
        for (const auto& child : children)
            positions.push_back(child->LocalPosition());
        return positions;
    }

    // The base class is constructed before this initialiser runs, so the engine is there for
    // AddElement.
    Weak<UIElement> parent = AddElement({300, 300});
    std::vector<Weak<UIElement>> children;
};

TEST_F(UILayoutTest, FlowBreaksRowsAndCentresThem)
{
    const auto flow = Arrange<UIFlowLayout>({{100, 40}, {100, 20}, {400, 10}, {50, 10}});
    flow->padding = {10, 5};
    // Rows start at -140, one padding in from the left, and lie 45 apart: the tallest child's 40
    // plus 5. The 400 wide child fits nowhere but still gets a row of its own.
    EXPECT_THAT(Positions(), ElementsAre(IsAt(-90, 130), IsAt(20, 140), IsAt(60, 100), IsAt(-115, 55)));

    flow->center = flow->centerY = true;
    // The first row is 210 wide, so it starts at -105. Its middle sits at the parent's, and
    // further rows go down from there.
    EXPECT_THAT(Positions(), ElementsAre(IsAt(-55, 0), IsAt(55, 0), IsAt(0, -45), IsAt(0, -90)));
}

TEST_F(UILayoutTest, AlignedFlowStartsFromAnyCorner)
{
    const auto flow = Arrange<UIAdvancedFlowLayout>({{100, 40}, {100, 20}, {100, 20}});
    flow->horizontalSpacing = flow->verticalSpacing = 10;
    flow->layoutPadding = {10, 20};
    flow->horizontalAlignment = Alignment::Right;
    flow->verticalAlignment = VAlignment::Bottom;
    // The third child would need 320 of the 280 left between the paddings, so it goes into a
    // second row, which grows upwards: -130 + 40 + 10 = -80 is its lower edge.
    EXPECT_THAT(Positions(), ElementsAre(IsAt(90, -110), IsAt(-20, -120), IsAt(90, -70)));

    flow->horizontalAlignment = Alignment::Center;
    flow->verticalAlignment = VAlignment::Center;
    // Both rows together are 40 + 10 + 20 = 70 high and start at 35. Children of one row share its
    // top edge, hence 15 and 25.
    EXPECT_THAT(Positions(), ElementsAre(IsAt(-55, 15), IsAt(55, 25), IsAt(0, -25)));
}

TEST_F(UILayoutTest, GridAlignsAnIncompleteRow)
{
    const auto grid = Arrange<UIGridLayout>(std::vector(7, Vector2(1)));
    // Seven children make three rows of three cells, 100 by 100. The width is capped at 80, while
    // 0 sets no cap on the height.
    grid->maxElementSize = {80, 0};
    grid->centerAlign = true;
    EXPECT_THAT(Positions()[0], IsAt(-100, 100));
    EXPECT_THAT(Positions()[6], IsAt(0, -100));
    EXPECT_EQ(children[0]->Size(), Vector2(80, 100));

    grid->rightAlign = grid->centerCells = true;
    // The first child now starts at the bottom right, and its column is one element width of 80
    // from the middle instead of a cell's 100.
    EXPECT_THAT(Positions()[0], IsAt(80, -100));
}

TEST_F(UILayoutTest, StackSortsByNameAndClosesTheGapOfAHiddenChild)
{
    const auto stack = Arrange<UIVerticalLayout>({{10, 40}, {10, 40}, {10, 40}});
    stack->alignment = VAlignment::Center;
    stack->spacing = 10;
    children[0]->Owner()->SetName("B");
    children[1]->Owner()->SetName("a");
    children[2]->Owner()->SetName("_c");
    // From the top the order is _c, a, B. Plain character codes would put B first, so the
    // comparison must ignore case.
    EXPECT_THAT(Positions(), ElementsAre(IsAt(0, -50), IsAt(0, 0), IsAt(0, 50)));
    EXPECT_EQ(children[0]->Size(), Vector2(300, 40));

    Step();
    children[1]->Owner()->SetActive(false);
    Step();
    // Two children and one gap take 90, so the lower centre is at -45 + 20 = -25. Read directly,
    // to show that hiding a child makes the frame lay out again.
    EXPECT_THAT(children[0]->LocalPosition(), IsAt(0, -25));
}

TEST_F(UILayoutTest, ALayoutAddedAfterTheElementFoundNoneIsUsedThoughAnotherComponentWentMeanwhile)
{
    for (int i = 0; i < 3; ++i)
        children.push_back(AddElement({10, 40}, parent));
    const auto collider = parent->Owner()->AddComponent<BoxCollider>();
    EXPECT_THAT(Positions(), ElementsAre(IsAt(0, 0), IsAt(0, 0), IsAt(0, 0))) << "by the anchors alone";

    // As many components as when it last looked, but not the same ones.
    collider->DestroyNow();
    parent->Owner()->AddComponent<UIVerticalLayout>();
    EXPECT_THAT(Positions(), ElementsAre(IsAt(0, 130), IsAt(0, 90), IsAt(0, 50)));
}

TEST_F(UILayoutTest, AspectLayoutFitsOrFills)
{
    const auto aspect = Arrange<UIAspectLayout>({{20, 10}});
    parent->DoLayout();
    EXPECT_EQ(children[0]->Size(), Vector2(300, 150));
    aspect->correction = AspectCorrection::Fill;
    parent->DoLayout();
    // Fit takes the smaller scale, 300 / 20 = 15, and Fill the larger, 300 / 10 = 30, which lets
    // the width overflow.
    EXPECT_EQ(children[0]->Size(), Vector2(600, 300));
}

TEST_F(UILayoutTest, ContentFitterEnclosesChildrenWithoutMovingThem)
{
    Arrange<UIContentFitter>({{20, 20}, {20, 20}});
    children[1]->SetLocalPosition({100, 40});
    parent->DoLayout();
    EXPECT_THAT(parent->GetRectInWorldPos(), IsRect(-10, -10, 120, 60));
    // The parent's middle moves to (50, 20), so the child's local position must be shifted back by
    // as much to keep its world position.
    EXPECT_THAT(children[1]->Owner()->Position(), IsAt(100, 40));
}

} // namespace
} // namespace fizzmere::ui

/*
 * Checks how elements size, place and announce themselves, alone and within a tree. A resized
 * parent hands the change to its children by their size flags, normally late in the frame, so most
 * layout tests resize, Step and then compare rectangles. Others use calls that act at once, such
 * as SetSizeAndDoLayout, CreateInstance and activation. Positions are those of an element's
 * middle, with y pointing up.
 */
#include "ui/widgets/UIElement.h"

#include "engine/input/BoxCollider.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Widgets.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/UISafeAreaElement.h"

namespace fizzmere::ui {
namespace {

using UIElementTest = EngineTest;
using enum UIAutoSizing;

TEST_F(UIElementTest, ChildrenFollowTheirFlagsLateInTheFrame)
{
    // The child starts 10 from the left, 70 from the right, 20 from the top and 60 from the
    // bottom. Anchored sides keep these distances and flexible ones scale them. FlexibleWidth with
    // LeftAnchor keeps 10 on the left and doubles 70 to 140, which leaves 200 - 10 - 140 = 50 for
    // the width.
    const std::pair<UIAutoSizing, Rect> cases[] = {
        {None, {-40, 10, 20, 20}},
        {LeftAnchor | TopAnchor, {-90, 110, 20, 20}},
        {RightAnchor | BottomAnchor, {10, -90, 20, 20}},
        {AllCorners, {-90, -90, 120, 220}},
        {FlexibleWidth | FlexibleHeight, {-80, 30, 40, 60}},
        {FlexibleWidth | LeftAnchor, {-90, 10, 50, 20}},
    };
    for (const auto& [flags, expected] : cases)
    {
        const auto parent = AddElement({100, 100});
        const auto child = AddElement({20, 20}, parent);
        child->Owner()->SetLocalPosition({-30, 20, 5});
        child->SetSizeFlags(flags);
        parent->SetSize({200, 300});
        // The parent's new size has not reached the child yet; that waits for the frame's layout.
        EXPECT_EQ(child->Size(), Vector2(20));

        Step();
        EXPECT_THAT(child->GetRectInLocalPos(), IsRect(expected.x, expected.y, expected.width, expected.height))
            << static_cast<int>(flags);
        EXPECT_EQ(child->Owner()->LocalPosition().z, 5);
    }
}

TEST_F(UIElementTest, AResizeIsNotLostWhenAnAncestorLaysOutFirstOrTheElementIsNotYetActive)
{
    const auto root = AddElement({500, 500});
    const auto panel = AddElement({100, 100}, root);
    const auto fill = AddElement({90, 90}, panel);
    fill->SetSizeFlags(AllCorners);
    Step();

    panel->SetSize({200, 200});
    // The root now has a layout of its own to do, and running it must not use up the panel's
    // pending resize. The fill keeps its margins of 5, so 200 becomes 190.
    root->MarkNeedsLayout();
    Step();
    EXPECT_EQ(fill->Size(), Vector2(190));

    root->Owner()->SetActive(false);
    const auto copy = Instantiate(panel, root->Owner());
    // The copy is resized while its parent is inactive, so the change must be kept until
    // activation: 300 less the two margins is 290.
    copy->SetSize({300, 300});
    root->Owner()->SetActive(true);
    Step();
    EXPECT_EQ(GetElementSize(*copy->Owner()->Child(0)), Vector2(290));
}

TEST_F(UIElementTest, AChildFindsItsParentsElementAfterTheTreeChanges)
{
    const auto holder = SceneObject::Create("holder");
    const auto child = AddElement({10, 10});
    child->Owner()->SetParent(holder);
    // This search finds no element. Should that result be remembered, it must give way once the
    // holder gains one.
    child->MarkParentNeedsLayout();

    const auto gained = holder->AddComponent<UIElement>();
    ASSERT_FALSE(gained->NeedsLayout());
    child->MarkParentNeedsLayout();
    EXPECT_TRUE(gained->NeedsLayout()) << "an element added to the parent is found";

    const auto other = AddElement({50, 50});
    child->Owner()->SetParent(other->Owner());
    ASSERT_FALSE(other->NeedsLayout());
    child->MarkParentNeedsLayout();
    EXPECT_TRUE(other->NeedsLayout()) << "a new parent's element is found";

    // The parent object stays the same here and only its element is exchanged, so watching for a
    // new parent is not enough.
    const auto otherObject = other->Owner();
    other->DestroyNow();
    const auto replacement = otherObject->AddComponent<UIElement>();
    child->MarkParentNeedsLayout();
    EXPECT_TRUE(replacement->NeedsLayout()) << "a destroyed element is not kept";
}

TEST_F(UIElementTest, ALastSizeWithAZeroAxisCountsAsUnchanged)
{
    const auto parent = AddElement({0, 100});
    const auto child = AddElement({10, 10}, parent);
    child->SetSizeFlags(FlexibleWidth);
    // The old width of 0 allows no ratio, so the margins are taken over unscaled. The child stuck
    // out by 5 on both sides and still does: 50 + 2 * 5 = 60, starting at -30.
    parent->SetSizeAndDoLayout({50, 100});
    EXPECT_THAT(child->GetRectInLocalPos(), IsRect(-30, -5, 60, 10));
}

TEST_F(UIElementTest, OnlyARealChangeIsAnnouncedAndSizesTheCollider)
{
    const auto element = AddElement({10, 10});
    const auto collider = element->Owner()->AddComponent<BoxCollider>();
    collider->size.z = 0;
    int changes = 0;
    element->SizeHasChanged.Subscribe([&] { ++changes; });

    element->SetSize({10, 10.000001f});
    // Setting a rectangle raises no event, even with another size than the element had.
    element->SetRectInLocalPos({0, 0, 20, 20});
    EXPECT_EQ(changes, 0);
    element->SetSize({30, 40});
    EXPECT_EQ(changes, 1);
    // The collider takes the element's width and height, and its depth of 0 becomes 1.
    EXPECT_EQ(collider->size, Vector3(30, 40, 1));
}

TEST_F(UIElementTest, RotatesAndScalesAroundItsPivot)
{
    const auto element = AddElement({100, 20});
    // The pivot is the middle of the left edge, at (-50, 0). A quarter turn carries the centre
    // from 50 right of it to 50 above it, and doubling the width then moves it to 100 above.
    element->SetPivot({0, 0.5f});
    element->RotateAroundPivot(90);
    EXPECT_THAT(element->LocalPosition(), IsAt(-50, 50));
    element->ScaleAroundPivot({200, 20});
    EXPECT_THAT(element->LocalPosition(), IsAt(-50, 100));
    EXPECT_THAT(element->GetPivotPosition(), IsAt(-50, 0));
}

TEST_F(UIElementTest, AnInstantiatorGivesItsSizeOrTakesTheTemplates)
{
    const auto original = AddElement({100, 50});
    AddElement({90, 40}, original)->SetSizeFlags(AllCorners);
    const auto prefab = original->Owner()->CopyAsTemplate();

    // A zero size means that the template's own size is taken; any other is imposed on the
    // instance.
    for (const auto& [given, expected] : {std::pair(Vector2(), Vector2(100, 50)), {Vector2(300), Vector2(300)}})
    {
        const auto instantiator = AddElement(given)->Owner()->AddComponent<UIInstantiator>();
        instantiator->SetPrefab(prefab);
        instantiator->CreateInstance();
        EXPECT_EQ(instantiator->Size(), expected);
        // The child has to fit before any frame has passed, and the Step after it must not change
        // the size again.
        EXPECT_EQ(GetElementSize(*instantiator->GetInstance()->Child(0)), expected - 10.f);
        Step();
        EXPECT_EQ(instantiator->GetInstance<UIElement>()->Size(), expected);
    }
}

// Stands in for a view whose units differ from pixels, so that a missing conversion shows up as a
// factor of 1.5.
struct ZoomedView : Component, IScreenFittedView
{
    Vector2 CalculateViewSizeForScreen(Vector2 screenSize) override { return screenSize * 1.5f; }
};

TEST_F(UIElementTest, ASafeAreaElementWaitsForItsViewAndThenCoversTheSafePart)
{
    Screen::Resize(1125, 2436);
    const auto object = SceneObject::Create();
    const auto safe = object->AddComponent<UISafeAreaElement>();
    safe->SetScreenAndSafeAreaRects({0, 0, 1125, 2436}, SafeArea::EmulateSafeArea());
    safe->SetSize({5, 5});
    EXPECT_FALSE(safe->SizeIsValid());

    object->SetActive(false);
    // Joining the view while inactive leaves it to the activation to find the view and apply the
    // size, without a Step.
    object->SetParent(SceneObject::Create()->AddComponent<ZoomedView>()->Owner());
    object->SetActive(true);
    // The safe part is 2202 of 2436 pixels high. With 132 cut off above and 102 below, its centre
    // lies 15 under the screen's.
    EXPECT_THAT(safe->Size(), IsAt(1125 * 1.5f, 2202 * 1.5f));
    EXPECT_THAT(safe->LocalPosition(), IsAt(0, -15 * 1.5f));
}

} // namespace
} // namespace fizzmere::ui

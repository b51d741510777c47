#include "map/side_buttons/SideButtonsArea.h"

#include "core/Error.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Widgets.h"
#include "ui/input/UIButton.h"

namespace fizzmere::map {
namespace {

using Side = SideMapButton::AreaSide;
using ui::IsAt;

/// Counts its hooks; shows while `wanted` is set.
class CountingButton : public SideMapButton
{
public:
    bool VisibilityChecker(const Ref<Object>&) const override { return wanted; }
    Vector2 Size() const override { return {60, 50}; }
    void OnButtonShown() override { ++shown; }
    void OnButtonHidden() override { ++hidden; }

    bool wanted = true;
    int shown = 0;
    int hidden = 0;
};

struct SideButtons : EngineTest
{
    SideButtons()
    {
        area = ui::AddElement({400, 600})->Owner()->AddComponent<SideButtonsArea>();
        area->animTime = 0.3f;
    }

    /// A button whose check answers what `wanted` says.
    Weak<SceneObject> Add(Side side, Vector2 size, bool startsWanted = true)
    {
        const Weak<SceneObject> button = ui::AddElement(size)->Owner();
        wanted[button.Get()] = startsWanted;
        area->InitButton(button, side, size, [this, key = button.Get()](const Ref<Object>&) { return wanted[key]; });
        return button;
    }

    Weak<SideButtonsArea> area;
    std::map<const SceneObject*, bool> wanted;
};

TEST_F(SideButtons, ColumnsFillFromTheTopAndHiddenButtonsTakeNoRoom)
{
    const auto first = Add(Side::Right, {60, 100});
    const auto hidden = Add(Side::Right, {60, 40}, false);
    const auto last = Add(Side::Right, {60, 80});
    const auto left = Add(Side::Left, {60, 70});
    const auto empty = Add(Side::Left, {});

    EXPECT_THAT(first->LocalPosition(), IsAt(200, 250));
    EXPECT_FALSE(hidden->IsActiveSelf());
    EXPECT_THAT(last->LocalPosition(), IsAt(200, 160));
    EXPECT_THAT(left->LocalPosition(), IsAt(-200, 265));
    EXPECT_THAT(empty->LocalPosition(), IsAt(-200, 230));
    EXPECT_EQ(first->Parent(), area->Owner());

    // The buttons after it jump down at once; only the one that appears slides, from two widths beyond the edge.
    area->Show(hidden, true, true);
    EXPECT_THAT(last->LocalPosition(), IsAt(200, 120));
    EXPECT_THAT(hidden->LocalPosition(), IsAt(320, 180));
    StepSeconds(0.5f);
    EXPECT_THAT(hidden->LocalPosition(), IsAt(200, 180));

    area->Hide(left, true, true);
    Step();
    EXPECT_LT(left->LocalPosition().x, -200);
    StepSeconds(0.5f);
    EXPECT_FALSE(left->IsActiveSelf());
    EXPECT_THAT(empty->LocalPosition(), IsAt(-200, 300));
}

// A column keeps its buttons apart while they fit the area, and closes the gaps, down to none, as far as they do not.
TEST_F(SideButtons, AColumnStandsItsButtonsApartWhileTheAreaHasRoom)
{
    area->spacing = 10;
    std::vector<Weak<SceneObject>> column;
    for (int index = 0; index < 4; ++index)
        column.push_back(Add(Side::Left, {60, 145}));
    // 580 of the 600 are filled: the three gaps share what is left, less than the spacing.
    EXPECT_THAT(column[1]->LocalPosition(), IsAt(-200, 300 - 72.5f - 145 - 20.f / 3));
    EXPECT_THAT(column[3]->LocalPosition(), IsAt(-200, -300 + 72.5f));

    area->Hide(column[3], false, false);
    area->UpdateAllButtonPosition();
    EXPECT_THAT(column[1]->LocalPosition(), IsAt(-200, 300 - 72.5f - 145 - 10));
    EXPECT_THAT(column[2]->LocalPosition(), IsAt(-200, 300 - 72.5f - 290 - 20));

    // One that would run past the area's bottom starts a second column, a width and a gap further in, which slides
    // in from where the first column's would; the first column keeps its gaps.
    area->Show(column[3], false, false);
    column.push_back(Add(Side::Left, {60, 145}, false));
    area->Show(column[4], true, true);
    EXPECT_THAT(column[4]->LocalPosition(), IsAt(-320, 300 - 72.5f));
    StepSeconds(0.5f);
    EXPECT_THAT(column[4]->LocalPosition(), IsAt(-130, 300 - 72.5f));
    EXPECT_THAT(column[3]->LocalPosition(), IsAt(-200, -300 + 72.5f));
    column.push_back(Add(Side::Left, {60, 145}));
    EXPECT_THAT(column[5]->LocalPosition(), IsAt(-130, 300 - 72.5f - 145 - 10));
    // Once the first column has room again, the others move back into it.
    area->Hide(column[0], false, false);
    area->UpdateAllButtonPosition();
    EXPECT_THAT(column[4]->LocalPosition(), IsAt(-200, -300 + 72.5f));
    EXPECT_THAT(column[5]->LocalPosition(), IsAt(-130, 300 - 72.5f));
    // The other column keeps its own.
    const auto right = Add(Side::Right, {60, 100});
    const auto under = Add(Side::Right, {60, 100});
    EXPECT_THAT(right->LocalPosition(), IsAt(200, 250));
    EXPECT_THAT(under->LocalPosition(), IsAt(200, 140));
}

// As the map's buttons are during the story, when the window may change size.
TEST_F(SideButtons, AnAreaThatWasHiddenWhileItsSizeChangedPlacesItsButtonsAtItsNewEdges)
{
    const auto right = Add(Side::Right, {60, 100});
    const auto left = Add(Side::Left, {60, 70});
    area->Owner()->SetActive(false);
    ui::GetElement(*area)->SetSize({800, 400});
    area->Owner()->SetActive(true);

    EXPECT_THAT(right->LocalPosition(), IsAt(400, 150));
    EXPECT_THAT(left->LocalPosition(), IsAt(-400, 165));
}

TEST_F(SideButtons, TheCheckSlidesAButtonOutAndTheOthersCloseUpAfterwards)
{
    const auto top = Add(Side::Right, {60, 100});
    const auto below = Add(Side::Right, {60, 80});
    area->Init();

    wanted[top.Get()] = false;
    ASSERT_TRUE(StepUntil([&] { return top->LocalPosition().x > 200; }, 1.1f));
    EXPECT_TRUE(top->IsActiveSelf());
    EXPECT_THAT(below->LocalPosition(), IsAt(200, 160));
    ASSERT_TRUE(StepUntil([&] { return !top->IsActiveSelf(); }, 1));
    EXPECT_THAT(below->LocalPosition(), IsAt(200, 260));

    // Shown without ticking, it stays whatever its check says; with the check on again it slides back in.
    area->Show(top, false, false);
    StepSeconds(2);
    EXPECT_TRUE(top->IsActiveSelf());
    wanted[below.Get()] = false;
    StepSeconds(1.5f);
    EXPECT_FALSE(below->IsActiveSelf());
    wanted[below.Get()] = true;
    StepSeconds(1.5f);
    EXPECT_THAT(below->LocalPosition(), IsAt(200, 160));
}

TEST_F(SideButtons, AButtonsOwnHooksAndChecks)
{
    const Weak<SceneObject> object = ui::AddElement({60, 50})->Owner();
    object->AddComponent<ui::UIButton>();
    const Weak<CountingButton> button = object->AddComponent<CountingButton>();
    button->wanted = false;
    area->InitButton(*button);
    EXPECT_FALSE(object->IsActiveSelf());
    EXPECT_EQ(button->hidden, 1);

    // Registered but hidden, it answers what its check says now.
    button->wanted = true;
    EXPECT_TRUE(area->IsButtonVisible(*button));
    EXPECT_EQ(area->FindButton<CountingButton>(), button);
    area->Show(object, false, true);
    EXPECT_EQ(button->shown, 1);
    area->Show(object, true, true);
    EXPECT_EQ(button->shown, 1);

    // The hook comes when the slide starts.
    area->Hide(object, true, true);
    EXPECT_EQ(button->hidden, 2);
    EXPECT_TRUE(object->IsActiveSelf());

    int clicks = 0;
    button->Clicked.Subscribe([&] { ++clicks; });
    Step();
    object->GetComponent<ui::UIButton>()->Clicked.Raise(*object->GetComponent<ui::UIButton>());
    EXPECT_EQ(clicks, 1);
}

TEST_F(SideButtons, RemovalFreesASlotThatTheNextButtonTakes)
{
    const auto first = Add(Side::Right, {60, 100});
    const auto second = Add(Side::Right, {60, 80}, false);
    const auto third = Add(Side::Right, {60, 60});

    // Inactive, it goes at once and without the hidden hook.
    area->Destroy(second, true);
    Step();
    EXPECT_FALSE(second);

    const auto late = Add(Side::Right, {60, 40});
    EXPECT_THAT(late->LocalPosition(), IsAt(200, 180));
    EXPECT_THAT(third->LocalPosition(), IsAt(200, 130));

    // A second registration keeps the first side and size.
    area->InitButton(late, Side::Left, {60, 300}, [](const Ref<Object>&) { return true; });
    EXPECT_THAT(late->LocalPosition(), IsAt(200, 180));

    bool removed = false;
    area->Destroy(first, true, [&] { removed = true; });
    EXPECT_FALSE(removed);
    StepSeconds(0.5f);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(first);
    EXPECT_THAT(late->LocalPosition(), IsAt(200, 280));
    EXPECT_FALSE(area->IsButtonVisible<CountingButton>());
    EXPECT_THROW(area->Show(ui::AddElement({1, 1})->Owner(), false, true), Error);
}

// A map with many buttons must not run all their checks in one frame.
TEST_F(SideButtons, EachButtonIsCheckedOnceASecondInItsOwnShareOfIt)
{
    constexpr int Buttons = 4;
    std::vector<int> checks(Buttons);
    for (int i = 0; i < Buttons; ++i)
        area->InitButton(ui::AddElement({60, 10})->Owner(), Side::Right, {60, 10}, [&checks, i](const Ref<Object>&) {
            ++checks[i];
            return true;
        });
    area->Init();
    std::ranges::fill(checks, 0);

    constexpr int Seconds = 3;
    int mostInAFrame = 0;
    for (int frame = 0; frame < Seconds * Engine::FramesPerSecond; ++frame)
    {
        const std::vector<int> before = checks;
        Step();
        int inThisFrame = 0;
        for (int i = 0; i < Buttons; ++i)
            inThisFrame += checks[i] - before[i];
        mostInAFrame = std::max(mostInAFrame, inThisFrame);
    }
    EXPECT_EQ(mostInAFrame, 1);
    // The window of the count may cut a second of a button's.
    EXPECT_THAT(checks, testing::Each(testing::AllOf(testing::Ge(Seconds - 1), testing::Le(Seconds))));
}

// The once-a-second check runs each button's own check, which may register buttons, and so move every record, or
// remove its own button.
TEST_F(SideButtons, ACheckMayRegisterButtonsAndRemoveItsOwnWhileItRuns)
{
    std::vector<Weak<SceneObject>> added;
    int checks = 0;
    const Weak<SceneObject> leaving = ui::AddElement({60, 10})->Owner();
    area->InitButton(leaving, Side::Left, {60, 10}, [&, label = std::string(64, 'x')](const Ref<Object>&) {
        if (++checks == 2)
        {
            for (int i = 0; i < 20; ++i)
                added.push_back(Add(Side::Right, {60, 10}));
            area->Destroy(leaving, false);
        }
        return label.size() == 64;
    });
    area->Init();
    Step();

    EXPECT_EQ(checks, 2);
    EXPECT_FALSE(leaving);
    ASSERT_EQ(added.size(), 20u);
    EXPECT_TRUE(added.back()->IsActiveSelf());
    EXPECT_THAT(added.back()->LocalPosition(), IsAt(200, 105));
}

} // namespace
} // namespace fizzmere::map

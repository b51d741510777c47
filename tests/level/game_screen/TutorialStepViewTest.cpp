/*
 * Shows a pooled tutorial view twice and checks that nothing of the first showing survives into
 * the second. The first showing is changed in each way the test later looks for: the bubble is
 * moved, arrows are added, and a tap closes it. The second showing must then get the same view
 * object in its starting state.
 */
#include "level/game_screen/TutorialStepView.h"

#include "engine/resources/Resources.h"
#include "popups/dialogs/TutorialSpeechBubble.h"
#include "tests/support/ViewTest.h"
#include "ui/widgets/UIInstantiator.h"

namespace fizzmere::level {
namespace {

class PooledTutorialStepView : public ViewTest
{
protected:
    // Set before the first showing, so that the closed view is kept and handed out again. The test
    // depends on this when it asserts that both showings have the same view.
    PooledTutorialStepView() { Resources::Require<TutorialStepView>("Views/TutorialStepView")->poolingAmount = 1; }

    Ref<ui::UIViewState> Show(Ref<TutorialViewParameters> parameters)
    {
        const Ref<ui::UIViewState> shown = views->ShowView<TutorialStepView>({std::move(parameters)});
        SettleViews();
        return shown;
    }

    static Weak<SceneObject> Part(const ui::UIViewState& shown, std::string_view name)
    {
        return shown.View()->Owner()->FindDescendant(name);
    }

    static Weak<SceneObject> Bubble(const ui::UIViewState& shown) { return Part(shown, "Bubble"); }

    /// The template of the arrows stays hidden.
    static auto DownArrows(const ui::UIViewState& shown)
    {
        return std::ranges::count_if(shown.View()->Owner()->Children(), [](const Weak<SceneObject>& child) {
            return child->IsActiveSelf() && child->Name() == "DownArrow";
        });
    }
};

} // namespace

// Every step of a tutorial shows the view again; a pooled one must not keep the last step's bubble, arrows or
// dismissal.
TEST_F(PooledTutorialStepView, ASecondShowingStartsClean)
{
    int firstClosed = 0, secondClosed = 0;
    const auto first = New<TutorialViewParameters>();
    first->message = "Tap them!";
    first->fingerPosition = Vector3(10, 20, 0);
    first->enableInvisibleDismissArea = first->enableInvisibleDismissAreaButton = true;
    first->closed = [&] { ++firstClosed; };
    const Ref<ui::UIViewState> shown = Show(first);
    const Weak<TutorialStepView> view = Cast<TutorialStepView>(shown->View());
    const Vector3 home = Bubble(*shown)->LocalPosition();
    view->PositionMessage(0.9f);
    view->MoveMessage({30, -40});
    // Guards the later comparison with home: had the bubble not moved here, that check would pass
    // without any reset.
    ASSERT_NE(Bubble(*shown)->LocalPosition(), home);
    view->CreateDownArrow({0, 100, 0});
    view->CreateDownArrow({0, -100, 0});
    ASSERT_EQ(DownArrows(*shown), 2);
    Tap("TutorialStepView/DismissArea");
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 2));
    EXPECT_EQ(firstClosed, 1);

    // Sets neither a finger position nor the dismiss area, so both must be hidden again although
    // the first showing used them.
    const auto second = New<TutorialViewParameters>();
    second->message = "Well done!";
    second->closed = [&] { ++secondClosed; };
    const Ref<ui::UIViewState> again = Show(second);
    ASSERT_EQ(again->View(), view);
    EXPECT_EQ(Bubble(*again)->LocalPosition(), home);
    EXPECT_EQ(DownArrows(*again), 0);
    EXPECT_FALSE(Part(*again, "Finger")->IsActiveSelf());
    EXPECT_FALSE(Part(*again, "DismissArea")->IsActiveSelf());
    EXPECT_EQ(Bubble(*again)->GetComponentInChildren<popups::TutorialSpeechBubble>()->Message(), "Well done!");

    // Dismissing twice must still run the closed callback once, and the first showing's callback
    // must not run again.
    view->Dismiss();
    view->Dismiss();
    ASSERT_TRUE(StepUntil([&] { return again->HasClosed(); }, 2));
    EXPECT_EQ(secondClosed, 1);
    EXPECT_EQ(firstClosed, 1);
}

} // namespace fizzmere::level

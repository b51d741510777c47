#include "popups/dialogs/AskForReviewView.h"
#include "popups/dialogs/MessageBoxView.h"
#include "tests/support/ViewTest.h"

namespace fizzmere::popups {

using DialogsTest = ViewTest;

TEST_F(DialogsTest, MessageBoxShowsOnlyWhatItIsGiven)
{
    const auto box = views->ShowView<MessageBoxView>({"Gate", "Come back tomorrow.", "Fine", nullptr, "key"});
    SettleViews();
    SaveScreenshot("MessageBoxView");
    const Weak<SceneObject> root = box->View()->Owner();
    EXPECT_FALSE(root->FindDescendant("Button1")->IsActiveSelf());
    EXPECT_TRUE(root->FindDescendant("Picture")->IsActiveSelf());
    EXPECT_EQ(root->Find("Dialog")->LocalPosition().y, 0);

    const auto question = views->ShowView<MessageBoxView>({"Leave?", "You will lose a life.", "Stay", "Leave"});
    SettleViews();
    Tap("Button1");
    SettleViews();
    EXPECT_TRUE(question->ClosedWith(1));
}

TEST_F(DialogsTest, ReviewPromptReportsItsTick)
{
    const auto prompt = views->ShowView<AskForReviewView>();
    SettleViews();
    StepSeconds(1);
    Tap("Checkbox");
    SaveScreenshot("AskForReviewView");
    Tap("Yes");
    SettleViews();
    const auto result = prompt->ClosingResult().Get<AskForReviewView::Result>();
    EXPECT_EQ(result.askForReviewViewResult, AskForReviewViewResult::FIVE_STARS);
    EXPECT_TRUE(result.dontAskAgain);
}

} // namespace fizzmere::popups

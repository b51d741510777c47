/*
 * Shows the message boxes, basic dialogs and spinners that other modules ask for, and closes them
 * by tap and by call. A dialog's outcome is the index of the button that closed it, and a close
 * from code counts as button 0. Showing and closing take effect over several frames, so the tests
 * mostly settle the views before they look at them, and waiting routines run on fibers beside
 * them.
 */
#include "foundation/fibers/Fiber.h"
#include "game/boot/providers/DialogViewProvider.h"
#include "game/boot/providers/UserNotification.h"
#include "game/boot/providers/ViewControllers.h"
#include "popups/dialogs/MessageBoxView.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"

namespace fizzmere::game {
namespace {

using DialogsForModules = ViewTest;

// Reads the part's own flag, so a hidden parent makes no difference. The view has to contain a
// part of that name.
bool IsShown(const Weak<ui::UIView>& view, std::string_view part)
{
    return view->Owner()->FindDescendant(part)->IsActiveSelf();
}

TEST_F(DialogsForModules, AMessageBoxWithOneButtonClosesWithZeroWhicheverWay)
{
    const auto dialogs = New<DialogViewProvider>();
    const Ref<Object> tapped = dialogs->ShowMessageBox("Gate", "Come back tomorrow.", "Fine", std::nullopt);
    SettleViews();
    EXPECT_FALSE(IsShown(Cast<ui::UIViewState>(tapped)->View(), "Button1"));
    // While the box is open the result is none, which keeps an unanswered box apart from one
    // closed with 0.
    EXPECT_TRUE(dialogs->GetViewResult(tapped).IsNone());

    const auto waiting = New<Fiber>(dialogs->WaitForClosingView(tapped));
    Tap("Button0");
    SettleViews();
    EXPECT_EQ(dialogs->GetViewResult(tapped), Any(0));
    EXPECT_TRUE(waiting->IsTerminated());
    // A module may close a box that the player has closed already, while another one shows.
    const Ref<Object> next = dialogs->ShowMessageBox("Gate", "Come back tomorrow.", "Fine", std::nullopt);
    SettleViews();
    EXPECT_NO_THROW(dialogs->CloseView(tapped));
    SettleViews();
    EXPECT_TRUE(dialogs->GetViewResult(next).IsNone());
    dialogs->CloseView(next);
    SettleViews();

    const Ref<Object> closed = dialogs->ShowMessageBox("Leave?", "You will lose a life.", "Stay", "Leave");
    SettleViews();
    // With two buttons a close from code still gives 0, the index of "Stay", and so never passes
    // for the player's choice of "Leave".
    dialogs->CloseView(closed);
    SettleViews();
    EXPECT_EQ(dialogs->GetViewResult(closed), Any(0));

    // An object that no ShowMessageBox call returned is refused with an error by both methods, and
    // not treated as a box without an answer.
    const auto notAHandle = New<EnumeratorResult<int>>();
    EXPECT_ANY_THROW(dialogs->GetViewResult(notAHandle));
    EXPECT_ANY_THROW(dialogs->CloseView(notAHandle));
}

TEST_F(DialogsForModules, TheBasicDialogReportsTheButtonThatClosedIt)
{
    const auto controller = New<BasicDialogViewController>(views);
    const Weak<ui::UIView> question =
        controller->ShowBasicDialogView("Leave?", "You will lose a life.", "Stay", "Leave");
    SettleViews();
    EXPECT_TRUE(IsShown(question, "Button1"));
    const auto result = New<EnumeratorResult<Any>>();
    const auto waiting = New<Fiber>(controller->WaitForClosingResult(question, result));
    Tap("Button1");
    // Checked before the views settle: the tap alone has to end the wait and fill the result,
    // without waiting for the view to go.
    EXPECT_TRUE(waiting->IsTerminated());
    EXPECT_EQ(result->value, Any(1));
    SettleViews();

    const Weak<ui::UIView> notice = controller->ShowBasicDialogView("Gate", "Come back tomorrow.", std::nullopt, {});
    SettleViews();
    EXPECT_FALSE(IsShown(notice, "Button1"));
    controller->CloseBasicDialogView(notice);
    const auto closing = New<EnumeratorResult<Any>>();
    // The wait begins only after the view was told to close. It must still come to an end and
    // report 0, or a module that asks late would hang.
    EXPECT_EQ(RunToEnd(controller->WaitForClosingResult(notice, closing)), 0);
    EXPECT_EQ(closing->value, Any(0));
}

TEST_F(DialogsForModules, TheSpinnerShowsItsMessageOrNoTitle)
{
    const auto spinner = New<SpinnerViewController>(views);
    const Weak<Object> busy = spinner->ShowSpinnerView("Logging in");
    const Weak<Object> quiet = spinner->ShowSpinnerView("");
    SettleViews();
    EXPECT_EQ(Cast<popups::ProgressView>(busy)->title->Text(), "Logging in");
    // An empty message hides the object that carries the title, so no blank title takes up room.
    EXPECT_FALSE(Cast<popups::ProgressView>(quiet)->title->Owner()->IsActiveSelf());

    spinner->CloseSpinnerView(busy);
    spinner->CloseSpinnerView(quiet);
    SettleViews();
    EXPECT_FALSE(views->FindView<popups::ProgressView>());
}

TEST_F(DialogsForModules, TheLogoutNoticeWaitsForThePlayer)
{
    const auto notification = New<UserNotification>(New<DialogViewProvider>());
    // The routine is kept on a fiber so that its progress can be read on both sides of the tap:
    // still waiting while the notice is open, ended once it has closed.
    const auto telling = New<Fiber>(notification->NotifyUserLogoutFromUnsupportedAccountType());
    SettleViews();
    const Weak<popups::MessageBoxView> notice = views->FindView<popups::MessageBoxView>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->Owner()->FindDescendant("Message")->GetComponentInChildren<ui::UILabel>()->Text(),
              UserNotification::DESCRIPTION_TEXT);
    EXPECT_FALSE(telling->IsTerminated());

    Tap("Button0");
    SettleViews();
    EXPECT_TRUE(telling->IsTerminated());
}

} // namespace
} // namespace fizzmere::game

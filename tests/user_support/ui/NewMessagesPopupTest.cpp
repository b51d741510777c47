/*
 * Checks the new-messages popup at two levels. The first tests run PopupViewController against
 * recording doubles: Dialogs makes the dialogs and logs the order in which they show, Requests
 * counts the SetRead calls, and a test closes each dialog by hand to let the popup's flow go on.
 * The last two run the real AvailableMessagesViewController through the fixture's mediator and
 * templates, with just the conversation screen replaced. Flows advance in engine steps, so these
 * tests step or settle the views before they look.
 */
#include "tests/user_support/ui/SupportViewsFixture.h"
#include "user_support/core/ConversationRequests.h"
#include "user_support/core/UnreadMessages.h"
#include "user_support/ui/PopupViewController.h"
#include "user_support/ui/UserSupportDisplayers.h"

namespace fizzmere::user_support {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Shows until it is told to close.
struct Dialog : IUIViewController
{
    // Keeps a reference to the log of the Dialogs that makes it, so that object has to live as
    // long as the dialog may still show.
    explicit Dialog(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}

    void ShowView() override
    {
        log.push_back(name);
        showing = true;
    }
    bool IsShowing() const override { return showing; }
    void Close() override
    {
        // Cleared before the event, so a listener that asks IsShowing gets false.
        showing = false;
        ViewClosed.Raise();
    }

    std::string name;
    std::vector<std::string>& log;
    bool showing = false;
};

// One object plays both factories, so the claim dialog and the available-messages dialog land in
// one log and their order can be compared.
struct Dialogs : IUserSupportViewControllerFactory, IAvailableMessagesViewControllerFactory
{
    Ref<IUIViewController> CreateUserInformationInputViewController() override { return Make("name"); }
    Ref<IUIViewController> CreateBackupDialogueViewController() override { return Make("backup"); }
    Ref<IUIViewController> CreateImageUploadViewController() override { return Make("image"); }
    Ref<IUIViewController> CreateClaimEngagementRewardsViewController(std::string context) override
    {
        return Make("claim " + context);
    }
    Ref<IUIViewController> CreateUrlsViewController(std::vector<std::string>) override { return Make("urls"); }
    Ref<IUIViewController> CreateAvailableMessagesViewController() override { return Make("available"); }

    Ref<Dialog> Make(std::string name)
    {
        made.push_back(New<Dialog>(std::move(name), log));
        return made.back();
    }
    /// Closes the newest dialog that still shows.
    void CloseShowing()
    {
        // Goes from the newest back and closes one at most. Returning at once matters: a listener
        // of ViewClosed may have Make add a dialog, and growing the vector can invalidate the
        // iterator.
        for (auto dialog = made.rbegin(); dialog != made.rend(); ++dialog)
            if ((*dialog)->showing)
                return (*dialog)->Close();
    }

    std::vector<Ref<Dialog>> made;
    std::vector<std::string> log;
};

/// Counts what the popup asks of the backend.
struct Requests : IConversationRequests
{
    Routine LoadMessages() override { co_return; }
    Routine SubmitMessage(std::string) override { co_return; }
    Routine SubmitMessage(SubmitMessageData) override { co_return; }
    Routine SetRead() override
    {
        ++reads;
        co_return;
    }
    Routine Claim() override { co_return; }
    Routine BackupDismissed(Ref<Message>) override { co_return; }

    int reads = 0;
};

Ref<Message> MessageWith(std::optional<std::string> context)
{
    auto message = New<Message>();
    message->Context = std::move(context);
    message->Body = "Hello";
    return message;
}

struct NewMessagesPopup : SupportViewsTest
{
    Ref<PopupViewController> Popup()
    {
        const auto popup = New<PopupViewController>(dialogs, unread, requests, dialogs);
        // Subscribed before ShowView, because with nothing new the popup closes inside that call
        // and the event would be missed.
        popup->ViewClosed.Subscribe([this] { ++closes; });
        return popup;
    }

    Ref<Dialogs> dialogs = New<Dialogs>();
    Ref<UnreadMessages> unread = New<UnreadMessages>();
    Ref<Requests> requests = New<Requests>();
    int closes = 0;
};

TEST_F(NewMessagesPopup, WithNothingNewItClosesInsideShowView)
{
    const auto popup = Popup();
    // No Step follows, so the close has to happen within the call.
    popup->ShowView();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(closes, 1);
    EXPECT_THAT(dialogs->log, IsEmpty());
}

TEST_F(NewMessagesPopup, HandsOutRewardsFirstAndLeadsToTheConversationOnlyForOtherMessages)
{
    const std::optional<std::string> reward = "facebook_engagement_reward";
    struct Case
    {
        std::vector<std::optional<std::string>> contexts;
        std::vector<std::string> dialogs;
        int reads;
    };
    // Two rewards share one claim dialog and lead to one SetRead. Any other message adds the
    // available-messages dialog and keeps SetRead at 0; in the last case the claim still comes
    // first, though its message is second.
    const Case cases[] = {
        {{reward, reward}, {"claim facebook_engagement_reward"}, 1},
        {{std::nullopt, "support_message"}, {"available"}, 0},
        {{"support_message", reward}, {"claim facebook_engagement_reward", "available"}, 0},
    };
    for (const Case& test : cases)
    {
        // New doubles for each case, so log and counts start from zero; Popup() reads these
        // members when it is called. The unread list is shared and replaced below.
        dialogs = New<Dialogs>();
        requests = New<Requests>();
        closes = 0;
        std::vector<Ref<Message>> messages;
        for (const auto& context : test.contexts)
            messages.push_back(MessageWith(context));
        unread->SetNewMessagesAvailable(messages);

        const auto popup = Popup();
        popup->ShowView();
        // Each pass expects exactly one more dialog than the last: in the third case the log holds
        // 1 entry and, once the claim is closed, 2.
        for (std::size_t shown = 0; shown < test.dialogs.size(); ++shown)
        {
            Step(3);
            EXPECT_TRUE(popup->IsShowing());
            ASSERT_EQ(dialogs->log.size(), shown + 1);
            dialogs->CloseShowing();
        }
        Step(3);
        EXPECT_THAT(dialogs->log, testing::ElementsAreArray(test.dialogs));
        EXPECT_FALSE(popup->IsShowing());
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(requests->reads, test.reads);
    }
}

/// The conversation screen as the popup sees it: a displayer that shows until the screen closes.
struct ConversationScreen : IClosableViewDisplayer
{
    void Show() override
    {
        ++shows;
        showing = true;
    }
    bool IsShowing() const override { return showing; }
    // Raises no event, so the popup can learn of it just by asking IsShowing.
    void Close() override { showing = false; }

    int shows = 0;
    bool showing = false;
};

TEST_F(NewMessagesPopup, TheAvailableMessagesPopupStaysUnderTheConversationAndClosesWithIt)
{
    const auto screen = New<ConversationScreen>();
    const auto available = New<AvailableMessagesViewController>(screen, mediator);
    int closed = 0;
    available->ViewClosed.Subscribe([&] { ++closed; });
    available->ShowView();
    SettleViews();
    SaveScreenshot("AvailableMessagesView");
    EXPECT_TRUE(available->IsShowing());

    Tap("AvailableMessagesView/Read");
    Step(3);
    EXPECT_EQ(screen->shows, 1);
    EXPECT_TRUE(available->IsShowing());
    EXPECT_TRUE(IsOnScreen("AvailableMessagesPopupView"));

    screen->Close();
    // The popup's flow notices in its next step.
    Step(2);
    SettleViews();
    EXPECT_FALSE(available->IsShowing());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(IsOnScreen("AvailableMessagesPopupView"));
}

TEST_F(NewMessagesPopup, TheAvailableMessagesPopupsCloseButtonEndsIt)
{
    const auto screen = New<ConversationScreen>();
    const auto available = New<AvailableMessagesViewController>(screen, mediator);
    available->ShowView();
    SettleViews();
    Tap("AvailableMessagesView/Close");
    SettleViews();
    EXPECT_FALSE(available->IsShowing());
    // Closing isn't reading: the conversation never opens.
    EXPECT_EQ(screen->shows, 0);
    EXPECT_FALSE(IsOnScreen("AvailableMessagesPopupView"));
}

} // namespace
} // namespace fizzmere::user_support

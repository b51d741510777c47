/*
 * Tests the controller of the conversation screen with a scripted backend, recorded dialogs and a
 * real view. ScriptedRequests writes down each request, waits a frame and publishes its messages
 * through HeldConversations, whose Loaded event tells the controller to go on. Tests raise the
 * view's events directly, step a few frames and compare the list of calls. Order and number matter
 * more here than content: a load is followed by a read, and claims and alerts must not pile up.
 */
#include "user_support/ui/ConversationViewController.h"

#include "core/routine/Routine.h"
#include "tests/support/ViewTest.h"
#include "tests/user_support/ui/ConversationDoubles.h"
#include "user_support/core/ConversationRequests.h"
#include "user_support/core/Conversations.h"
#include "user_support/core/PushNotifications.h"
#include "user_support/core/UrlsTextParser.h"
#include "user_support/ui/AlertView.h"
#include "user_support/ui/ConversationView.h"
#include "user_support/ui/ConversationsViewMediator.h"
#include "user_support/ui/MessageRenderers.h"

namespace fizzmere::user_support {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The conversation that the scripted backend last sent.
class HeldConversations : public NullConversations
{
public:
    Ref<IConversation> GetConversation() override { return conversation; }
    // Worked out from the messages now held, so the answer changes with the next Publish().
    bool HasPendingBackup() override
    {
        return std::ranges::any_of(conversation->GetMessages(), &Message::HasPendingBackup);
    }

    void Publish(std::vector<Ref<Message>> messages)
    {
        // The conversation is replaced before the event is raised, because listeners read it
        // through GetConversation() while handling the event.
        conversation = New<Conversation>(std::move(messages));
        Loaded.Raise();
    }

    // Starts as an empty conversation, so it can be read before the first load.
    Ref<Conversation> conversation = New<Conversation>();
};

/// Each request takes a frame and is written down. A refused claim fails, and its reload brings the gifts unclaimed.
class ScriptedRequests : public IConversationRequests
{
public:
    explicit ScriptedRequests(Ref<HeldConversations> conversations) : conversations(std::move(conversations)) {}

    Routine LoadMessages() override { return Reply("load"); }
    Routine SubmitMessage(std::string message) override { return Reply("submit " + message); }
    Routine SubmitMessage(SubmitMessageData data) override { return Reply("submit " + data.Message); }
    Routine SetRead() override { return Reply("read"); }
    Routine Claim() override { return Reply("claim"); }
    Routine BackupDismissed(Ref<Message>) override { return Reply("dismiss"); }

    // Holds requests that are still waiting as well as finished ones, since an entry is added
    // before the frame's wait.
    std::vector<std::string> calls;
    // What the next load or claim publishes. The messages are shared with the published
    // conversation, but the list is copied, so a message added here stays unseen until then.
    std::vector<Ref<Message>> backend;
    bool refuseClaims = false;

private:
    Routine Reply(std::string call)
    {
        // The text is taken by value because the routine still needs it after the wait, when a
        // caller's string may be gone.
        calls.push_back(call);
        co_yield NextFrame;
        // A refused claim raises the failure and then still publishes below. The gifts come back
        // unclaimed, which is just what would set off another claim if the controller didn't hold
        // back.
        if (call == "claim" && refuseClaims)
            RequestsFailed.Raise(nullptr);
        if (call == "claim" && !refuseClaims)
            for (const Ref<Message>& message : backend)
                for (Attachment& attachment : message->Attachments)
                    attachment.Claimed = true;
        if (call == "load" || call == "claim")
            conversations->Publish(backend);
    }

    Ref<HeldConversations> conversations;
};

/// Shows nothing and stays until closed.
class OpenedDialog : public IUIViewController
{
public:
    void ShowView() override { ++shows; }
    bool IsShowing() const override { return false; }
    // Raises the event that the controller waits for. A test uses it to play the player leaving
    // the form.
    void Close() override { ViewClosed.Raise(); }

    int shows = 0;
};

class RecordingDialogs : public IUserSupportViewControllerFactory
{
public:
    Ref<IUIViewController> CreateUserInformationInputViewController() override { return Make("name form"); }
    Ref<IUIViewController> CreateBackupDialogueViewController() override { return Make("backup dialogue"); }
    Ref<IUIViewController> CreateImageUploadViewController() override { return Make("image upload"); }
    Ref<IUIViewController> CreateClaimEngagementRewardsViewController(std::string context) override
    {
        return Make("rewards " + context);
    }
    // The addresses follow the name in their given order, parted by spaces, so one comparison
    // covers both which links were found and their order.
    Ref<IUIViewController> CreateUrlsViewController(std::vector<std::string> urls) override
    {
        std::string name = "links";
        for (const std::string& url : urls)
            name += " " + url;
        return Make(name);
    }

    std::vector<std::string> made;
    // Replaced with each dialog made, so a test closes the most recent one through it.
    Ref<OpenedDialog> last;

private:
    Ref<IUIViewController> Make(std::string name)
    {
        made.push_back(std::move(name));
        last = New<OpenedDialog>();
        return last;
    }
};

// Each gift is given as name, amount and whether it is already claimed, as in {"Coin", 100,
// false}.
Ref<Message> FromSupport(std::string body, std::vector<Attachment> gifts = {})
{
    auto message = New<Message>();
    message->Sender = MessageSender::SUPPORT;
    message->Body = std::move(body);
    message->Attachments = std::move(gifts);
    return message;
}

struct ConversationController : ViewTest
{
    /// Opens the screen as its displayer does, and lets the opening requests run.
    void Open(int frames = 3)
    {
        controller = New<ConversationViewController>(
            ConversationViewController::Services{.user = user,
                                                 .conversations = conversations,
                                                 .pushNotificationHandler = pushes,
                                                 .viewMediator = mediator,
                                                 .requests = requests,
                                                 .controllerFactory = dialogs,
                                                 .urlCacherFactory = New<FolderCacherFactory>(),
                                                 .urlsTextParser = New<RegexUrlsTextParser>()});
        controller->ViewClosed.Subscribe([this] { ++closedEvents; });
        controller->ShowView();
        // Can only be looked up after ShowView(), which puts the view on the stack.
        view = ui::UIViewManager::Instance()->FindView<ConversationView>();
        // Three frames are enough for the load and the read that follows it, each of which takes
        // one. A claim after them needs more steps.
        Step(frames);
    }

    /// The busy indicator stands where the picture button does, while a request runs.
    bool IsBusy() const
    {
        // Searches depth first and returns the first object with the name. It is a std::function
        // because a lambda stored with auto cannot name itself in its own body.
        const std::function<Weak<SceneObject>(const SceneObject&, std::string_view)> find =
            [&find](const SceneObject& parent, std::string_view name) -> Weak<SceneObject> {
            for (const Weak<SceneObject>& child : parent.Children())
                if (child->Name() == name)
                    return child;
                else if (const Weak<SceneObject> found = find(*child, name))
                    return found;
            return nullptr;
        };
        // The result is used without a check, so both names must exist somewhere under the view.
        const auto isActive = [&](std::string_view name) { return find(*view->Owner(), name)->IsActiveSelf(); };
        // Both conditions are needed: an indicator shown on top of a visible picture button would
        // not count as busy.
        return isActive("Loading") && !isActive("Picture");
    }

    int AlertsOnScreen() const
    {
        // Walks the whole stack, since several alerts may lie on top of each other. One that is
        // already closing is left out, though it may still be on the stack.
        int count = 0;
        for (int index = 0; index < ui::UIViewManager::Instance()->StackCount(); ++index)
            if (Is<AlertView>(Weak<Object>(ui::UIViewManager::Instance()->GetAtIndex(index))) &&
                !ui::UIViewManager::Instance()->GetAtIndex(index)->IsClosing())
                ++count;
        return count;
    }

    // Compares whole entries, so it suits "claim" or "load"; a submit entry also carries its text.
    int Count(std::string_view call) const { return static_cast<int>(std::ranges::count(requests->calls, call)); }

    Ref<NamedUser> user = New<NamedUser>();
    Ref<HeldConversations> conversations = New<HeldConversations>();
    // Members are initialised in the order they are declared, so conversations has to stand above
    // this line.
    Ref<ScriptedRequests> requests = New<ScriptedRequests>(conversations);
    Ref<IPushNotificationHandler> pushes = New<IPushNotificationHandler>();
    Ref<RecordingDialogs> dialogs = New<RecordingDialogs>();
    Ref<ConversationsViewMediator> mediator =
        New<ConversationsViewMediator>(ui::UIViewManager::Instance(), New<AssetModelFactory>());
    Ref<ConversationViewController> controller;
    // Weak, so that the fixture does not keep the view alive.
    Weak<ConversationView> view;
    int closedEvents = 0;
};

TEST_F(ConversationController, LoadsAndMarksReadOnOpeningReloadsOnAPushAndLetsGoWhenClosed)
{
    requests->backend = {FromSupport("Hello")};
    // Stops after one frame, while the opening requests are still under way.
    Open(1);
    EXPECT_TRUE(IsBusy()) << "the load started before the view existed shows the indicator too";
    Step(2);
    EXPECT_FALSE(IsBusy());
    EXPECT_THAT(requests->calls, ElementsAre("load", "read"));
    EXPECT_TRUE(controller->IsShowing());
    EXPECT_EQ(view->Owner()->GetComponentsInChildren<MessageRenderer>().size(), 1u) << "the loaded message shows";

    // A push repeats the opening pair, so new messages are both fetched and marked as read.
    pushes->NotificationReceived.Raise({});
    Step(3);
    EXPECT_THAT(requests->calls, ElementsAre("load", "read", "load", "read"));

    view->Closed.Raise();
    EXPECT_FALSE(controller->IsShowing());
    EXPECT_EQ(closedEvents, 1);
    // Both events are raised again after closing. The calls stay at 4 and no alert opens, which
    // shows that the controller no longer reacts to either.
    pushes->NotificationReceived.Raise({});
    requests->RequestsFailed.Raise(nullptr);
    Step(3);
    EXPECT_EQ(requests->calls.size(), 4u);
    EXPECT_EQ(AlertsOnScreen(), 0);
}

TEST_F(ConversationController, SendsTrimmedTextWithANameAndOtherwiseAsksForTheNameFirst)
{
    Open();
    // An empty text sends nothing, so the next submit is the only one in the list.
    view->SubmitMessage.Raise("");
    view->SubmitMessage.Raise("  Where are my coins?  ");
    Step(2);
    EXPECT_THAT(requests->calls, ElementsAre("load", "read", "submit Where are my coins?"));

    requests->calls.clear();
    // Without a name the message is stored and the form opens; the request has to wait until the
    // form closes.
    user->name = std::nullopt;
    view->SubmitMessage.Raise(" Hi ");
    EXPECT_THAT(dialogs->made, ElementsAre("name form"));
    EXPECT_EQ(user->stored, " Hi ");
    // The user still has no name when the form closes, which is how the controller can tell that
    // it was dismissed.
    dialogs->last->Close();
    Step(2);
    EXPECT_THAT(requests->calls, IsEmpty()) << "a dismissed form sends nothing";

    view->SubmitMessage.Raise(" Hi ");
    // Set before closing, as the form would do, because the controller looks at the name when the
    // form closes.
    user->name = "Ada";
    dialogs->last->Close();
    Step(2);
    // The two spaces are the one after "submit" and the one that begins " Hi ".
    EXPECT_THAT(requests->calls, ElementsAre("submit  Hi ")) << "the stored text goes as it was typed";
}

TEST_F(ConversationController, ClaimsOneAtATimeAndAfterARefusalOnlyWhenTheGiftIsTapped)
{
    requests->backend = {FromSupport("A gift", {{"Coin", 100, false}})};
    requests->refuseClaims = true;
    Open();
    // Leaves time for the claim that follows the load, its refusal and the alert.
    Step(5);
    EXPECT_EQ(Count("claim"), 1) << "the load brought an unclaimed gift";
    EXPECT_EQ(AlertsOnScreen(), 1);

    for (int push = 0; push < 3; ++push)
    {
        // Each push publishes the same unclaimed gift again. Without the hold after a refusal,
        // three reloads would bring three more claims and alerts.
        pushes->NotificationReceived.Raise({});
        Step(5);
    }
    EXPECT_EQ(Count("claim"), 1) << "reloads start no claim after a refusal";

    requests->refuseClaims = false;
    view->AttachmentClicked.Raise(requests->backend.front());
    // Comes before any frame has passed, so the first tap's claim is still running and this one is
    // dropped. The count goes from 1 to 2, not 3.
    view->AttachmentClicked.Raise(requests->backend.front());
    Step(5);
    EXPECT_EQ(Count("claim"), 2) << "a tap claims again, once while one is in flight";
    EXPECT_TRUE(conversations->GetConversation()->GetUnclaimedAttachments().empty());
}

TEST_F(ConversationController, AClaimedConversationStartsNoClaim)
{
    // The gift is marked as claimed from the start, so the load gives no reason for a claim.
    requests->backend = {FromSupport("Thanks", {{"Coin", 100, true}})};
    Open();
    Step(5);
    EXPECT_EQ(Count("claim"), 0);
}

TEST_F(ConversationController, OneAlertAtATimeUntilItIsClosed)
{
    Open();
    requests->RequestsFailed.Raise(nullptr);
    // Comes while the first alert is still open, so it adds none.
    requests->RequestsFailed.Raise(nullptr);
    SettleViews();
    EXPECT_EQ(AlertsOnScreen(), 1);

    const Weak<AlertView> alert = ui::UIViewManager::Instance()->FindView<AlertView>();
    // Only the event is raised; the view itself stays on the stack. That is why the next failure
    // brings the count to 2.
    alert->Closed.Raise();
    requests->RequestsFailed.Raise(nullptr);
    SettleViews();
    EXPECT_EQ(AlertsOnScreen(), 2) << "the first was only told it closed; the next failure opens a new alert";
}

TEST_F(ConversationController, ATappedMessageListsItsLinksAndAPendingBackupOpensTheDialogue)
{
    // One address has no scheme and the other has "http"; both are expected as "https" in the
    // dialog, in the order of the text.
    auto withLinks = FromSupport("See example.com/faq and http://example.org");
    auto without = FromSupport("Nothing to open here");
    auto applied = FromSupport("Restored");
    applied->Backup = Backup{.State = Backup::APPLIED};
    requests->backend = {withLinks, without, applied};
    Open();

    // The bubbles are expected in the order of the messages, so index 1 is the message without
    // links.
    const auto bubbles = view->Owner()->GetComponentsInChildren<MessageRenderer>();
    ASSERT_EQ(bubbles.size(), 3u);
    view->MessageClicked.Raise(*bubbles[1]);
    EXPECT_THAT(dialogs->made, IsEmpty());
    view->MessageClicked.Raise(*bubbles[0]);
    EXPECT_THAT(dialogs->made, ElementsAre("links https://example.com/faq https://example.org"));

    view->BackupClicked.Raise(*applied->Backup);
    EXPECT_EQ(dialogs->made.size(), 1u) << "with no pending backup a tap opens nothing";
    auto pending = FromSupport("Here is your backup");
    pending->Backup = Backup{.State = Backup::PENDING};
    requests->backend.push_back(pending);
    // The pending backup reaches the conversation only through this reload.
    pushes->NotificationReceived.Raise({});
    Step(3);
    // The tap passes the applied backup once more. What changed is that the conversation now has a
    // pending one, and that alone decides whether the dialogue opens.
    view->BackupClicked.Raise(*applied->Backup);
    EXPECT_EQ(dialogs->made.back(), "backup dialogue") << "the dialogue works on the pending backup";
}

} // namespace
} // namespace fizzmere::user_support

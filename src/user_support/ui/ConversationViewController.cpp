/*
 * Connects the conversation view to the user, the requests and the dialogs. Requests run as
 * routines in the fiber pool, and their outcome comes back through the Loaded and RequestsFailed
 * events rather than as return values. OnLoaded takes the new conversation, may start a claim and
 * renders. The constructor subscribes to the services and starts the first load, ShowView connects
 * the view, and Close undoes the service subscriptions. The pool's routines refer to the
 * controller weakly, so they do not keep it alive.
 */
#include "user_support/ui/ConversationViewController.h"

#include "content/localization/L.h"
#include "core/text/Text.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "user_support/core/ConversationRequests.h"
#include "user_support/core/Conversations.h"
#include "user_support/core/PushNotifications.h"
#include "user_support/core/UrlsTextParser.h"
#include "user_support/core/User.h"
#include "user_support/ui/AlertView.h"
#include "user_support/ui/ConversationView.h"
#include "user_support/ui/ConversationsViewMediator.h"
#include "user_support/ui/MessageRenderers.h"

namespace fizzmere::user_support {
namespace {

constexpr const char* RequestFailedText = "It was not possible to complete the request at this time, please check your "
                                          "internet connection or try again later.";

// A missing name and an empty one count the same.
bool HasName(const IUser& user)
{
    const std::optional<std::string> name = user.GetName();
    return name && !name->empty();
}

} // namespace

// The parameter hides the member of the same name and has been moved from, so the body must go
// through this->services.
ConversationViewController::ConversationViewController(Services services) : services(std::move(services))
{
    conversation = this->services.conversations->GetConversation();
    // Before the view exists, so that a failure or a push in between is handled too.
    this->services.requests->RequestsFailed.Subscribe(this, &ConversationViewController::OnRequestsFailed);
    this->services.pushNotificationHandler->NotificationReceived.Subscribe(
        this, &ConversationViewController::OnNotificationReceived);
    this->services.conversations->Loaded.Subscribe(this, &ConversationViewController::OnLoaded);
    // Its first step comes at the pool's next pass, after ShowView has made the view.
    Load();
}

void ConversationViewController::ShowView()
{
    isShowing = true;
    view = services.viewMediator->ShowConversationView();
    view->Init();
    view->SetupUrlCaching(services.urlCacherFactory);
    view->SetUser(services.user);

    view->Closed.Subscribe(this, &ConversationViewController::Close);
    view->SubmitMessage.Subscribe(this, &ConversationViewController::OnSubmitMessage);
    view->AttachmentClicked.Subscribe(this, &ConversationViewController::OnAttachmentClicked);
    view->ImageSelectorClicked.Subscribe(this, &ConversationViewController::OnImageSelectorClicked);
    view->FileClicked.Subscribe(this, &ConversationViewController::OnFileClicked);
    view->BackupClicked.Subscribe(this, &ConversationViewController::OnBackupClicked);
    view->MessageClicked.Subscribe(this, &ConversationViewController::OnMessageClicked);

    // Shows what is known already, without waiting for the load that the constructor started;
    // OnLoaded renders again. The user is set before this, since the greeting and the bubbles read
    // it.
    view->RenderMessages(conversation->GetMessages());
    SetRead();
}

void ConversationViewController::Close()
{
    isShowing = false;
    if (view)
        view->Close(0);
    services.requests->RequestsFailed.Unsubscribe(this, &ConversationViewController::OnRequestsFailed);
    services.pushNotificationHandler->NotificationReceived.Unsubscribe(
        this, &ConversationViewController::OnNotificationReceived);
    services.conversations->Loaded.Unsubscribe(this, &ConversationViewController::OnLoaded);
    // Raised last, so that a listener finds the view closed and the service subscriptions gone.
    ViewClosed.Raise();
}

void ConversationViewController::SetRead()
{
    RunBusy(services.requests->SetRead());
}

Routine ConversationViewController::Busy(Weak<ConversationViewController> controller, Routine request)
{
    const Weak<IConversationView> view = controller ? controller->view : nullptr;
    if (view)
        view->ShowLoadingIndicator();
    // Keeps the view rather than the controller, so the indicator is hidden even when the
    // controller has gone by then.
    co_yield Fiber::OnExit{[view] {
        if (view)
            view->HideLoadingIndicator();
    }};
    co_yield std::move(request);
}

void ConversationViewController::RunBusy(Routine request)
{
    FiberCtrl::Pool().Run(Busy(Weak<ConversationViewController>(this), std::move(request)));
}

void ConversationViewController::Load()
{
    RunBusy(services.requests->LoadMessages());
}

// Example: a load brings two gifts and a claim starts; the claim's own reload comes back here
// through OnLoaded and stops at claimInFlight. If one gift is left, ClaimEnded stops automatic
// claims, so the load after the next push starts none, while a tap still does.
void ConversationViewController::CheckClaims(ClaimTrigger trigger)
{
    if (claimInFlight || (trigger == ClaimTrigger::Automatic && automaticClaimsStopped))
        return;
    if (conversation->GetUnclaimedAttachments().empty())
        return;
    // Set before the routine is handed to the pool, so that a call in the meantime starts no
    // second claim.
    claimInFlight = true;
    FiberCtrl::Pool().Run(RunClaim(Weak<ConversationViewController>(this), services.requests->Claim()));
}

Routine ConversationViewController::RunClaim(Weak<ConversationViewController> controller, Routine claim)
{
    // Runs also when the routine is ended early; otherwise claimInFlight would stay set and block
    // later claims, tapped ones included.
    co_yield Fiber::OnExit{[controller] {
        if (controller)
            controller->ClaimEnded();
    }};
    co_yield Busy(controller, std::move(claim));
}

void ConversationViewController::ClaimEnded()
{
    claimInFlight = false;
    // The claim's own reload has run by now: gifts still unclaimed mean that the claim did not take.
    automaticClaimsStopped = !conversation->GetUnclaimedAttachments().empty();
}

// The conversation is replaced first, because both CheckClaims and the render read it. Without a
// view the gifts are still claimed; just the render is left out.
void ConversationViewController::OnLoaded()
{
    conversation = services.conversations->GetConversation();
    CheckClaims(ClaimTrigger::Automatic);
    if (view)
        view->RenderMessages(conversation->GetMessages());
}

// With the screen open a new message counts as seen, so the conversation is marked read along with
// the reload. Without a view the push is ignored.
void ConversationViewController::OnNotificationReceived(const PushNotificationPayload&)
{
    if (!view)
        return;
    Load();
    SetRead();
}

void ConversationViewController::OnRequestsFailed(const Ref<ICloudRequestsSequence>&)
{
    if (isShowingAlert)
        return;
    const Weak<IAlertView> alert = services.viewMediator->ShowAlertView();
    if (!alert)
        return;
    // Set only once an alert exists: without one, no Closed event would come to clear the flag,
    // and later failures would show nothing.
    isShowingAlert = true;
    alert->Closed.Subscribe(this, [this] { isShowingAlert = false; });
    alert->Show(L::Get(RequestFailedText));
}

void ConversationViewController::OnSubmitMessage(const std::string& text)
{
    if (text.empty())
        return;
    if (HasName(*services.user))
    {
        Submit(Trim(text));
        return;
    }
    // Without a name the text waits with the user until OnNameFormClosed sends it.
    services.user->SetStoredMessage(text);
    OpenNameForm();
}

void ConversationViewController::Submit(std::string text)
{
    RunBusy(services.requests->SubmitMessage(std::move(text)));
}

void ConversationViewController::OpenNameForm()
{
    if (view)
        view->HideKeyboard();
    nameForm = services.controllerFactory->CreateUserInformationInputViewController();
    nameForm->ShowView();
    nameForm->ViewClosed.Subscribe(this, &ConversationViewController::OnNameFormClosed);
}

void ConversationViewController::OnNameFormClosed()
{
    // Unsubscribing first keeps a form that reports its closing twice from sending the message
    // twice. If there is still no name, nothing is sent.
    if (nameForm)
        nameForm->ViewClosed.Unsubscribe(this, &ConversationViewController::OnNameFormClosed);
    if (HasName(*services.user))
        Submit(services.user->GetStoredMessage().value_or(""));
}

void ConversationViewController::OnAttachmentClicked(const Ref<Message>&)
{
    // Which message was tapped makes no difference: the claim request is made for the
    // conversation, not for one message.
    CheckClaims(ClaimTrigger::Tapped);
}

void ConversationViewController::OnImageSelectorClicked()
{
    uploadView = services.controllerFactory->CreateImageUploadViewController();
    uploadView->ShowView();
}

void ConversationViewController::OnFileClicked(const FileAttachment& file)
{
    services.viewMediator->ShowFileAttachmentView(file);
}

void ConversationViewController::OnBackupClicked(const Backup&)
{
    // The dialogue works on the conversation's pending backup; with none, an applied or dismissed one opens nothing.
    if (!services.conversations->HasPendingBackup())
        return;
    backupDialogue = services.controllerFactory->CreateBackupDialogueViewController();
    backupDialogue->ShowView();
}

void ConversationViewController::OnMessageClicked(IConversationEntry& entry)
{
    const Ref<Message> message = entry.GetMessage();
    if (!message)
        return;
    // A click on a message without links does nothing; with links, a list of them opens.
    const UrlCollection urls = services.urlsTextParser->ParseFrom(message->Body);
    if (urls.IsEmpty())
        return;
    urlsList = services.controllerFactory->CreateUrlsViewController(urls.Urls());
    urlsList->ShowView();
}

} // namespace fizzmere::user_support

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

bool HasName(const IUser& user)
{
    const std::optional<std::string> name = user.GetName();
    return name && !name->empty();
}

} // namespace

ConversationViewController::ConversationViewController(
    Ref<IUser> user, Ref<IConversations> conversations, Ref<IPushNotificationHandler> pushNotificationHandler,
    Ref<IConversationsViewMediator> viewMediator, Ref<IConversationRequests> requests,
    Ref<IUserSupportViewControllerFactory> controllerFactory, Ref<content::IUrlCacherFactory> urlCacherFactory,
    Ref<IBackupStatusLogger> backupStatusLogger, Ref<IUrlsTextParser> urlsTextParser)
    : user(std::move(user)),
      conversations(std::move(conversations)),
      pushNotificationHandler(std::move(pushNotificationHandler)),
      viewMediator(std::move(viewMediator)),
      requests(std::move(requests)),
      controllerFactory(std::move(controllerFactory)),
      urlCacherFactory(std::move(urlCacherFactory)),
      backupStatusLogger(std::move(backupStatusLogger)),
      urlsTextParser(std::move(urlsTextParser))
{
    conversation = this->conversations->GetConversation();
    // Before the view exists, so that a failure or a push in between is handled too.
    this->requests->RequestsFailed.Subscribe(this, &ConversationViewController::OnRequestsFailed);
    this->pushNotificationHandler->NotificationReceived.Subscribe(this,
                                                                  &ConversationViewController::OnNotificationReceived);
    this->conversations->Loaded.Subscribe(this, &ConversationViewController::OnLoaded);
    // Its first step comes at the pool's next pass, after ShowView has made the view.
    Load();
}

void ConversationViewController::ShowView()
{
    isShowing = true;
    view = viewMediator->ShowConversationView();
    view->Init();
    view->SetupUrlCaching(urlCacherFactory);
    view->SetUser(user);

    view->Closed.Subscribe(this, &ConversationViewController::Close);
    view->SubmitMessage.Subscribe(this, &ConversationViewController::OnSubmitMessage);
    view->AttachmentClicked.Subscribe(this, &ConversationViewController::OnAttachmentClicked);
    view->ImageSelectorClicked.Subscribe(this, &ConversationViewController::OnImageSelectorClicked);
    view->FileClicked.Subscribe(this, &ConversationViewController::OnFileClicked);
    view->BackupClicked.Subscribe(this, &ConversationViewController::OnBackupClicked);
    view->MessageClicked.Subscribe(this, &ConversationViewController::OnMessageClicked);

    view->RenderMessages(conversation->GetMessages());
    SetRead();
}

void ConversationViewController::Close()
{
    isShowing = false;
    if (view)
        view->Close(0);
    requests->RequestsFailed.Unsubscribe(this, &ConversationViewController::OnRequestsFailed);
    pushNotificationHandler->NotificationReceived.Unsubscribe(this,
                                                              &ConversationViewController::OnNotificationReceived);
    conversations->Loaded.Unsubscribe(this, &ConversationViewController::OnLoaded);
    ViewClosed.Raise();
}

void ConversationViewController::SetRead()
{
    RunBusy(requests->SetRead());
}

Routine ConversationViewController::Busy(Weak<ConversationViewController> controller, Routine request)
{
    const Weak<IConversationView> view = controller ? controller->view : nullptr;
    if (view)
        view->ShowLoadingIndicator();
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
    RunBusy(requests->LoadMessages());
}

void ConversationViewController::CheckClaims(ClaimTrigger trigger)
{
    if (claimInFlight || (trigger == ClaimTrigger::Automatic && automaticClaimsStopped))
        return;
    if (conversation->GetUnclaimedAttachments().empty())
        return;
    claimInFlight = true;
    FiberCtrl::Pool().Run(RunClaim(Weak<ConversationViewController>(this), requests->Claim()));
}

Routine ConversationViewController::RunClaim(Weak<ConversationViewController> controller, Routine claim)
{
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

void ConversationViewController::OnLoaded()
{
    conversation = conversations->GetConversation();
    CheckClaims(ClaimTrigger::Automatic);
    if (view)
        view->RenderMessages(conversation->GetMessages());
}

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
    const Weak<IAlertView> alert = viewMediator->ShowAlertView();
    if (!alert)
        return;
    isShowingAlert = true;
    alert->Closed.Subscribe(this, [this] { isShowingAlert = false; });
    alert->Show(L::Get(RequestFailedText));
}

void ConversationViewController::OnSubmitMessage(const std::string& text)
{
    if (text.empty())
        return;
    if (HasName(*user))
    {
        Submit(Trim(text));
        return;
    }
    user->SetStoredMessage(text);
    OpenNameForm();
}

void ConversationViewController::Submit(std::string text)
{
    RunBusy(requests->SubmitMessage(std::move(text)));
}

void ConversationViewController::OpenNameForm()
{
    if (view)
        view->HideKeyboard();
    nameForm = controllerFactory->CreateUserInformationInputViewController();
    nameForm->ShowView();
    nameForm->ViewClosed.Subscribe(this, &ConversationViewController::OnNameFormClosed);
}

void ConversationViewController::OnNameFormClosed()
{
    if (nameForm)
        nameForm->ViewClosed.Unsubscribe(this, &ConversationViewController::OnNameFormClosed);
    if (HasName(*user))
        Submit(user->GetStoredMessage().value_or(""));
}

void ConversationViewController::OnAttachmentClicked(const Ref<Message>&)
{
    CheckClaims(ClaimTrigger::Tapped);
}

void ConversationViewController::OnImageSelectorClicked()
{
    uploadView = controllerFactory->CreateImageUploadViewController();
    uploadView->ShowView();
}

void ConversationViewController::OnFileClicked(const FileAttachment& file)
{
    viewMediator->ShowFileAttachmentView(file);
}

void ConversationViewController::OnBackupClicked(const Backup&)
{
    // The dialogue works on the conversation's pending backup; with none, an applied or dismissed one opens nothing.
    if (!conversations->HasPendingBackup())
        return;
    backupDialogue = controllerFactory->CreateBackupDialogueViewController();
    backupDialogue->ShowView();
}

void ConversationViewController::OnMessageClicked(IConversationEntry& entry)
{
    const Ref<Message> message = entry.GetMessage();
    if (!message)
        return;
    const UrlCollection urls = urlsTextParser->ParseFrom(message->Body);
    if (urls.IsEmpty())
        return;
    urlsList = controllerFactory->CreateUrlsViewController(urls.Urls());
    urlsList->ShowView();
}

} // namespace fizzmere::user_support

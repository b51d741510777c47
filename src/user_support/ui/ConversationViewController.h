#pragma once

#include "core/routine/Routine.h"
#include "user_support/ui/UIViewController.h"

#include <string>

namespace fizzmere::content {
class IUrlCacherFactory;
}

namespace fizzmere::user_support {

struct Backup;
class IAlertView;
class IBackupStatusLogger;
class ICloudRequestsSequence;
class IConversation;
class IConversationEntry;
class IConversationRequests;
class IConversations;
class IConversationsViewMediator;
class IConversationView;
class IPushNotificationHandler;
class IUrlsTextParser;
class IUser;
class Message;
struct FileAttachment;
struct PushNotificationPayload;

/// Drives the conversation screen while it exists: loads the conversation, marks it read, claims gifts, reloads on a
/// support push and shows one alert at a time when a request fails.
///
/// At most one claim is in flight. A claim that leaves gifts unclaimed (the backend refused it, or no answer came)
/// starts no further automatic claim until the player taps a gift or opens the screen again.
class ConversationViewController : public IUIViewController
{
public:
    struct Services
    {
        Ref<IUser> user;
        Ref<IConversations> conversations;
        Ref<IPushNotificationHandler> pushNotificationHandler;
        Ref<IConversationsViewMediator> viewMediator;
        Ref<IConversationRequests> requests;
        /// Makes the dialogs the screen opens: the name form, the picture upload, the backup dialogue, the links.
        Ref<IUserSupportViewControllerFactory> controllerFactory;
        Ref<content::IUrlCacherFactory> urlCacherFactory;
        Ref<IBackupStatusLogger> backupStatusLogger;
        Ref<IUrlsTextParser> urlsTextParser;
    };

    explicit ConversationViewController(Services services);

    void ShowView() override;
    bool IsShowing() const override { return isShowing; }
    void Close() override;

    /// Marks the conversation read.
    virtual void SetRead();

private:
    enum class ClaimTrigger
    {
        Automatic,
        Tapped,
    };

    /// Shows the busy indicator around the request, and hides it again when the request ends or is ended. The view is
    /// the one of its first step, so a request started before ShowView shows the indicator too.
    static Routine Busy(Weak<ConversationViewController> controller, Routine request);
    static Routine RunClaim(Weak<ConversationViewController> controller, Routine claim);

    void RunBusy(Routine request);
    void Load();
    void CheckClaims(ClaimTrigger trigger);
    void ClaimEnded();

    void OnLoaded();
    void OnNotificationReceived(const PushNotificationPayload&);
    void OnRequestsFailed(const Ref<ICloudRequestsSequence>&);
    void OnSubmitMessage(const std::string& text);
    void OnAttachmentClicked(const Ref<Message>&);
    void OnImageSelectorClicked();
    void OnFileClicked(const FileAttachment& file);
    void OnBackupClicked(const Backup&);
    void OnMessageClicked(IConversationEntry& entry);
    void OnNameFormClosed();
    void Submit(std::string text);
    void OpenNameForm();

    Services services;

    Ref<IUIViewController> uploadView;
    // The dialogs this screen opened last; each lives while it is kept here or shown.
    Ref<IUIViewController> nameForm;
    Ref<IUIViewController> backupDialogue;
    Ref<IUIViewController> urlsList;

    Weak<IConversationView> view;
    Ref<IConversation> conversation;
    bool isShowing = false;
    bool isShowingAlert = false;
    bool claimInFlight = false;
    bool automaticClaimsStopped = false;
};

} // namespace fizzmere::user_support

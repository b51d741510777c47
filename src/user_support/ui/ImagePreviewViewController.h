/*
 * Declares the picture dialog, the permission notice and the controller that drives them. The
 * views hold no logic beyond their visible state and report clicks through events; the controller
 * subscribes to these, decides the next step and calls back through the view interfaces. It uses
 * the interfaces only, so the concrete views can change without touching it.
 */
#pragma once

#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"
#include "user_support/core/SubmitMessageData.h"
#include "user_support/ui/UIViewController.h"

namespace fizzmere {
class Texture;
}

namespace fizzmere::ui {
class UITextureQuad;
}

namespace fizzmere::user_support {

class IConversationRequests;
class IConversationsViewMediator;
class IImageSelector;
class IImageUploader;
class IUser;
class IUserInformationInputView;

/// Shows the picked picture and sends it. Select state, then upload state, then progress.
class IImageUploadPreviewView : public virtual Object
{
public:
    Event<> Closed;
    Event<> Upload;
    Event<> Select;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetImage(Ref<Texture> texture) = 0;
    virtual Ref<Texture> GetImage() const = 0;
    virtual void ShowProgress() = 0;
    virtual void HideProgress() = 0;
};

class ImageUploadPreviewView : public ui::UIView, public IImageUploadPreviewView
{
public:
    void Show() override;
    // Used once the message has been submitted. Unlike Dismiss it closes with 1 and does not raise
    // Closed itself.
    void Hide() override { Close(1); }
    void SetImage(Ref<Texture> texture) override;
    // Null until SetImage has been called; UploadClicked relies on this to ignore a click without
    // a picture.
    Ref<Texture> GetImage() const override { return image; }
    void ShowProgress() override;
    void HideProgress() override;

    static void Describe(TypeBuilder<ImageUploadPreviewView>& type);

private:
    void OnSelect() { Select.Raise(); }
    void OnUpload() { Upload.Raise(); }
    void Dismiss();

    Weak<ui::UITextureQuad> imagePreview;
    Weak<SceneObject> imageIcon;
    Weak<SceneObject> selectButton;
    Weak<SceneObject> uploadButton;
    Weak<SceneObject> loadingIndicator;
    Ref<Texture> image;
};

/// Explains how to grant the photo permission after the player refused it.
class IRejectedPermissionRequestView : public virtual Object
{
public:
    Event<> GoToNativeSettingsClicked;
    Event<> Closed;

    virtual void Close() = 0;
};

class RejectedPermissionRequestView : public ui::UIView, public IRejectedPermissionRequestView
{
public:
    // Declaring Close without arguments hides the base class's overload that takes one, so the
    // call has to name UIView.
    void Close() override { UIView::Close(0); }

    static void Describe(TypeBuilder<RejectedPermissionRequestView>& type);

private:
    void GoToNativeSettings() { GoToNativeSettingsClicked.Raise(); }
    // Only raises the event and leaves the view open; the controller's handler closes it through
    // Close. ImageUploadPreviewView::Dismiss differs in closing itself first.
    void Dismiss() { Closed.Raise(); }
};

/// The player picks a picture, sees it and sends it; the picture goes to the object store and a message links it.
/// Closing the dialog at any time drops the upload and the message.
class ImagePreviewViewController : public IUIViewController
{
public:
    // The body of the sent message; the picture's address travels separately in the message's
    // Files.
    static constexpr const char* ImageMessage = "This is a message containing an image link.";

    ImagePreviewViewController(Ref<IConversationsViewMediator> viewMediator, Ref<IImageSelector> imageSelector,
                               Ref<IImageUploader> imageUploader, Ref<IConversationRequests> requests,
                               Ref<IFiber> messageUploadFiber, Ref<IUser> user);

    void ShowView() override;
    bool IsShowing() const override { return isShowing; }
    void Close() override;

private:
    void SelectClicked();
    void NameSubmitted(const std::string& name);
    void CloseNameForm();
    void SelectPicture();
    void ShowRejectedPermission();
    void CloseRejectedPermission();
    void PictureLoaded(Ref<Texture> texture);
    void UploadClicked();
    void UploadFailed(const std::string& error);
    void UploadComplete(const std::string& url);
    Routine SubmitImageMessage(SubmitMessageData message);

    Ref<IConversationsViewMediator> viewMediator;
    Ref<IImageSelector> imageSelector;
    Ref<IImageUploader> imageUploader;
    Ref<IConversationRequests> requests;
    // Runs SubmitImageMessage. Close terminates it, so the message is dropped if it is still being
    // submitted.
    Ref<IFiber> messageUploadFiber;
    Ref<IUser> user;
    // The view manager owns the views, so these references are weak and turn null when a view is
    // destroyed. Handlers that may run late must test them before use.
    Weak<IImageUploadPreviewView> view;
    // Null while no name form is open, which is the test CloseNameForm uses; the permission view
    // below follows the same rule.
    Weak<IUserInformationInputView> userInformationInputView;
    Weak<IRejectedPermissionRequestView> rejectedPermissionRequestView;
    bool isShowing = false;
};

} // namespace fizzmere::user_support

/*
 * Runs the picture dialog from choosing a file to sending the message that links it. ShowView
 * wires a fresh view to the controller; a select click first makes sure the user has a name, then
 * goes through the photo permission to the picker. The picked texture is kept in the view, from
 * where UploadClicked hands it to the uploader, and the resulting address goes into a message
 * submitted on a fiber. Close cancels the upload and the fiber. Views are held weakly, and the
 * picker and upload callbacks hold the controller weakly, since either may be gone when a result
 * arrives.
 */
#include "user_support/ui/ImagePreviewViewController.h"

#include "core/crypto/Guid.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "ui/widgets/quads/UITextureQuad.h"
#include "user_support/core/ConversationRequests.h"
#include "user_support/core/User.h"
#include "user_support/game/ImageSelector.h"
#include "user_support/game/ImageUploader.h"
#include "user_support/ui/AlertView.h"
#include "user_support/ui/ConversationsViewMediator.h"
#include "user_support/ui/UserInformationInputView.h"

namespace fizzmere::user_support {

// Puts the view in its select state. The loading indicator is left as it is, so ShowView calls
// HideProgress as well.
void ImageUploadPreviewView::Show()
{
    imageIcon->SetActive(true);
    imagePreview->Owner()->SetActive(false);
    selectButton->SetActive(true);
    uploadButton->SetActive(false);
}

void ImageUploadPreviewView::SetImage(Ref<Texture> texture)
{
    imagePreview->Owner()->SetActive(true);
    imageIcon->SetActive(false);
    selectButton->SetActive(false);
    uploadButton->SetActive(true);
    // The texture is set before the aspect is corrected, so that the fit is worked out from the
    // new picture. The parameter is moved into the image field last because SetTexture still needs
    // it.
    imagePreview->SetTexture(texture);
    imagePreview->CorrectAspect(ui::AspectCorrection::Fit);
    image = std::move(texture);
}

// Hiding the upload button keeps the player from starting a second upload while one is running.
void ImageUploadPreviewView::ShowProgress()
{
    loadingIndicator->SetActive(true);
    imagePreview->Owner()->SetActive(false);
    uploadButton->SetActive(false);
}

// Turns off the indicator only; the preview and the upload button that ShowProgress hid come back
// through SetImage.
void ImageUploadPreviewView::HideProgress()
{
    loadingIndicator->SetActive(false);
}

void ImageUploadPreviewView::Dismiss()
{
    // The view closes itself before it raises Closed, so the controller's handler only has to stop
    // the work and drop its subscriptions.
    Close(0);
    Closed.Raise();
}

void ImageUploadPreviewView::Describe(TypeBuilder<ImageUploadPreviewView>& type)
{
    // OnSelect, OnUpload and Dismiss are private and the class never calls them itself; they are
    // reached through the names given here. Renaming a string breaks whatever refers to it by that
    // name.
    type.Name("UserSupport.ImageUploadPreviewView")
        .Base<ui::UIView>()
        .Implements<IImageUploadPreviewView>()
        .Field("imagePreview", &ImageUploadPreviewView::imagePreview)
        .Field("imageIcon", &ImageUploadPreviewView::imageIcon)
        .Field("selectButton", &ImageUploadPreviewView::selectButton)
        .Field("uploadButton", &ImageUploadPreviewView::uploadButton)
        .Field("loadingIndicator", &ImageUploadPreviewView::loadingIndicator)
        .Method("OnSelect", &ImageUploadPreviewView::OnSelect)
        .Method("OnUpload", &ImageUploadPreviewView::OnUpload)
        .Method("Dismiss", &ImageUploadPreviewView::Dismiss);
}

void RejectedPermissionRequestView::Describe(TypeBuilder<RejectedPermissionRequestView>& type)
{
    type.Name("UserSupport.RejectedPermissionRequestView")
        .Base<ui::UIView>()
        .Implements<IRejectedPermissionRequestView>()
        .Method("GoToNativeSettings", &RejectedPermissionRequestView::GoToNativeSettings)
        .Method("Dismiss", &RejectedPermissionRequestView::Dismiss);
}

ImagePreviewViewController::ImagePreviewViewController(Ref<IConversationsViewMediator> viewMediator,
                                                       Ref<IImageSelector> imageSelector,
                                                       Ref<IImageUploader> imageUploader,
                                                       Ref<IConversationRequests> requests,
                                                       Ref<IFiber> messageUploadFiber, Ref<IUser> user)
    : viewMediator(std::move(viewMediator)),
      imageSelector(std::move(imageSelector)),
      imageUploader(std::move(imageUploader)),
      requests(std::move(requests)),
      messageUploadFiber(std::move(messageUploadFiber)),
      user(std::move(user))
{}

void ImagePreviewViewController::ShowView()
{
    // The mediator makes a new view at each call, so the subscriptions have to be made again each
    // time.
    view = viewMediator->ShowImagePreviewView();
    view->Upload.Subscribe(this, &ImagePreviewViewController::UploadClicked);
    view->Select.Subscribe(this, &ImagePreviewViewController::SelectClicked);
    view->Closed.Subscribe(this, &ImagePreviewViewController::Close);
    view->HideProgress();
    view->Show();
}

void ImagePreviewViewController::SelectClicked()
{
    // A missing name and an empty one are treated alike: both open the name form, while a name
    // such as "Ann" leads straight to the picture.
    const std::optional<std::string> name = user->GetName();
    if (name && !name->empty())
        return SelectPicture();
    userInformationInputView = viewMediator->ShowUserInformationInputView();
    userInformationInputView->Submit.Subscribe(this, &ImagePreviewViewController::NameSubmitted);
    // Closing the form without submitting ends the selection there, and the picture dialog stays
    // as it was.
    userInformationInputView->Closed.Subscribe(this, &ImagePreviewViewController::CloseNameForm);
}

void ImagePreviewViewController::NameSubmitted(const std::string& name)
{
    // The name is stored before the picker opens; UploadComplete reads it back from the user when
    // it builds the message.
    user->SetName(name);
    CloseNameForm();
    SelectPicture();
}

void ImagePreviewViewController::CloseNameForm()
{
    // Returns at once when no form is open, so a repeated call does nothing.
    if (!userInformationInputView)
        return;
    // The subscriptions go before the form closes, so an event raised by the close cannot lead
    // back into this function.
    userInformationInputView->Submit.UnsubscribeAll(this);
    userInformationInputView->Closed.UnsubscribeAll(this);
    userInformationInputView->Close(0);
    userInformationInputView = nullptr;
}

void ImagePreviewViewController::SelectPicture()
{
    // The selector keeps the callback beyond this call, so it gets a weak reference and does
    // nothing once the controller is destroyed. It is set before the selector is asked for
    // anything, so that no result can come too early.
    const Weak<ImagePreviewViewController> self = this;
    imageSelector->SetOnImageLoadedCallback([self](Ref<Texture> texture) {
        if (self)
            self->PictureLoaded(std::move(texture));
    });
    // There are three cases: the permission is held and the picker opens, it is missing but may
    // still be asked for, or asking is no longer possible and a view explains how to grant it.
    if (imageSelector->HasLoadImagePermission())
        imageSelector->Select();
    else if (imageSelector->ShouldAskForPermission())
        imageSelector->AskForPermission();
    else
        ShowRejectedPermission();
}

void ImagePreviewViewController::ShowRejectedPermission()
{
    rejectedPermissionRequestView = viewMediator->ShowRejectedPermissionRequestView();
    rejectedPermissionRequestView->GoToNativeSettingsClicked.Subscribe(
        this, [this] { imageSelector->OpenNativePermissions(); });
    rejectedPermissionRequestView->Closed.Subscribe(this, &ImagePreviewViewController::CloseRejectedPermission);
}

void ImagePreviewViewController::CloseRejectedPermission()
{
    if (!rejectedPermissionRequestView)
        return;
    rejectedPermissionRequestView->GoToNativeSettingsClicked.UnsubscribeAll(this);
    rejectedPermissionRequestView->Closed.UnsubscribeAll(this);
    rejectedPermissionRequestView->Close();
    rejectedPermissionRequestView = nullptr;
}

void ImagePreviewViewController::PictureLoaded(Ref<Texture> texture)
{
    // A null texture is ignored and leaves the dialog in its current state, as does a picture that
    // arrives after the view is gone.
    if (view && texture)
        view->SetImage(std::move(texture));
}

void ImagePreviewViewController::UploadClicked()
{
    if (!view || !view->GetImage())
        return;
    view->ShowProgress();
    const Weak<ImagePreviewViewController> self = this;
    imageUploader->Upload(
        view->GetImage(),
        [self](std::string url) {
            if (self)
                self->UploadComplete(url);
        },
        [self](std::string error) {
            if (self)
                self->UploadFailed(error);
        });
}

void ImagePreviewViewController::UploadFailed(const std::string& error)
{
    viewMediator->ShowAlertView()->Show(error);
}

void ImagePreviewViewController::UploadComplete(const std::string& url)
{
    SubmitMessageData message;
    message.Message = ImageMessage;
    message.Name = user->GetName();
    // The file name is the texture's name, a hyphen and a new GUID: a texture named "cat" gives
    // "cat-" and the GUID, so two uploads of the same picture get different names. If the view or
    // its image is gone, the name starts with the hyphen.
    const std::string name = view && view->GetImage() ? view->GetImage()->Name() : std::string();
    message.Files.push_back(
        UploadedFile{.Url = url, .FileType = "image/png", .FileName = name + "-" + Guid::NewGuid().ToString()});
    messageUploadFiber->Start(SubmitImageMessage(std::move(message)));
}

// Takes the message by value because the routine runs on after UploadComplete has returned; a
// reference to its local variable would dangle.
Routine ImagePreviewViewController::SubmitImageMessage(SubmitMessageData message)
{
    co_yield requests->SubmitMessage(std::move(message));
    // The view may have been destroyed while the request was running, so it is tested again here.
    if (view)
    {
        view->HideProgress();
        view->Hide();
    }
}

void ImagePreviewViewController::Close()
{
    // Cancelling the upload and terminating the fiber cover the two stages of sending, and both
    // are called whichever stage has been reached.
    imageUploader->CancelUpload();
    messageUploadFiber->Terminate();
    if (view)
    {
        view->Upload.UnsubscribeAll(this);
        view->Select.UnsubscribeAll(this);
        view->Closed.UnsubscribeAll(this);
    }
    ViewClosed.Raise();
}

} // namespace fizzmere::user_support

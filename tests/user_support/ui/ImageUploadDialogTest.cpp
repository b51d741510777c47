/*
 * Walks the image upload dialog from picking a picture to the message that is sent, including the
 * detours for a missing name, a refused permission, a failed upload and an early close. The
 * doubles for picker, uploader and requests record their calls and keep the callbacks they are
 * given, so a test decides when a picture arrives or an upload ends. The normal order is Select,
 * Pick, Upload and then onComplete, after which the submitted data can be read.
 */
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "tests/user_support/ui/ConversationDoubles.h"
#include "tests/user_support/ui/SupportViewsFixture.h"
#include "tools/drive/SceneSearch.h"
#include "ui/views/UIView.h"
#include "user_support/core/ConversationRequests.h"
#include "user_support/game/ImageSelector.h"
#include "user_support/game/ImageUploader.h"
#include "user_support/ui/ImagePreviewViewController.h"

namespace fizzmere::user_support {
namespace {

using testing::IsEmpty;
using testing::MatchesRegex;

struct Selector : IImageSelector
{
    // Only counts the request. No picture arrives until the test calls Pick, as if the player were
    // still browsing.
    void Select() override { ++selects; }
    bool ShouldAskForPermission() const override { return askable; }
    void OpenNativePermissions() override { ++settingsOpened; }
    bool HasLoadImagePermission() const override { return permitted; }
    void AskForPermission() override { ++asks; }
    const ImageLoadedCallback& OnImageLoadedCallback() const override { return callback; }
    void SetOnImageLoadedCallback(ImageLoadedCallback value) override { callback = std::move(value); }

    // Plays the part of the phone's picker handing over its result. The dialog must have
    // registered its callback by then. The texture's name matters, because it becomes the start of
    // the uploaded file's name.
    void Pick(const std::string& name)
    {
        auto texture = New<Texture>(40, 30);
        texture->SetName(name);
        callback(texture);
    }

    // By default the permission is granted, so Select leads straight to the picker. With permitted
    // off, askable decides between asking the system and explaining the refusal.
    bool permitted = true;
    bool askable = false;
    int selects = 0;
    int asks = 0;
    int settingsOpened = 0;
    ImageLoadedCallback callback;
};

// An upload stays pending until the test calls onComplete or onFailed. A further upload would
// overwrite both callbacks, while the list of pictures keeps growing.
struct Uploader : IImageUploader
{
    void Upload(Ref<Texture> image, std::function<void(std::string)> complete,
                std::function<void(std::string)> failed) override
    {
        uploaded.push_back(std::move(image));
        onComplete = std::move(complete);
        onFailed = std::move(failed);
    }
    void CancelUpload() override { ++cancels; }

    std::vector<Ref<Texture>> uploaded;
    std::function<void(std::string)> onComplete;
    std::function<void(std::string)> onFailed;
    int cancels = 0;
};

struct Requests : IConversationRequests
{
    Routine LoadMessages() override { co_return; }
    Routine SubmitMessage(std::string) override { co_return; }
    // The one request that matters here. The data is taken by value, so the coroutine's frame owns
    // it however late the body runs.
    Routine SubmitMessage(SubmitMessageData data) override
    {
        submitted.push_back(std::move(data));
        co_return;
    }
    Routine SetRead() override { co_return; }
    Routine Claim() override { co_return; }
    Routine BackupDismissed(Ref<Message>) override { co_return; }

    std::vector<SubmitMessageData> submitted;
};

struct ImageUploadDialog : SupportViewsTest
{
    ImageUploadDialog()
    {
        dialog->ViewClosed.Subscribe([this] { ++closes; });
        dialog->ShowView();
        SettleViews();
    }

    // Calls a handler of the view by its name, without going through a button. The view must be on
    // screen, since front() needs a match.
    static void Press(const std::string& method)
    {
        drive::FindActive("ImageUploadPreviewView").front()->SendMessage(method);
        Step(2);
    }

    // Members are initialised in the order they are declared, so the doubles and the user have to
    // stay above the dialog that receives them. The user has a name from the start, which keeps
    // the name form out of the other tests.
    Ref<Selector> selector = New<Selector>();
    Ref<Uploader> uploader = New<Uploader>();
    Ref<Requests> requests = New<Requests>();
    Ref<NamedUser> user = New<NamedUser>("Tabby");
    Ref<ImagePreviewViewController> dialog =
        New<ImagePreviewViewController>(mediator, selector, uploader, requests, New<Fiber>(), user);
    int closes = 0;
};

TEST_F(ImageUploadDialog, SendsThePickedPictureAsAPngNamedAfterItsFile)
{
    // No picture has been picked yet, so the handler itself has to hold back the upload.
    Press("OnUpload");
    EXPECT_THAT(uploader->uploaded, IsEmpty());

    Tap("ImageUploadPreviewView/Select");
    EXPECT_EQ(selector->selects, 1);
    selector->Pick("holiday");
    SettleViews();
    SaveScreenshot("ImageUploadPreviewView");
    EXPECT_FALSE(IsOnScreen("ImageUploadPreviewView/Select"));
    Tap("ImageUploadPreviewView/Upload");
    ASSERT_EQ(uploader->uploaded.size(), 1u);
    EXPECT_EQ(uploader->uploaded[0]->Name(), "holiday");
    EXPECT_TRUE(IsOnScreen("ImageUploadPreviewView/Loading"));

    // The upload ends only here, and the message is built from the address passed in. The file's
    // type is set separately, since its name carries no extension.
    uploader->onComplete("https://uploads.example.com/holiday.png");
    SettleViews();
    ASSERT_EQ(requests->submitted.size(), 1u);
    const SubmitMessageData& sent = requests->submitted[0];
    EXPECT_EQ(sent.Message, "This is a message containing an image link.");
    EXPECT_EQ(sent.Name, "Tabby");
    ASSERT_EQ(sent.Files.size(), 1u);
    EXPECT_EQ(sent.Files[0].Url, "https://uploads.example.com/holiday.png");
    EXPECT_EQ(sent.Files[0].FileType, "image/png");
    // The picture's name is followed by an identifier in the 8-4-4-4-12 form of a UUID. The
    // pattern has to match the whole string, so an added ".png" would fail.
    EXPECT_THAT(sent.Files[0].FileName,
                MatchesRegex("holiday-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    EXPECT_FALSE(IsOnScreen("ImageUploadPreviewView"));
}

TEST_F(ImageUploadDialog, ClosingDuringTheUploadCancelsItAndSendsNothing)
{
    Tap("ImageUploadPreviewView/Select");
    selector->Pick("holiday");
    Tap("ImageUploadPreviewView/Upload");
    Tap("ImageUploadPreviewView/Close");
    SettleViews();
    // The upload is still pending at this point because neither callback has been called, so
    // closing has something to cancel.
    EXPECT_EQ(uploader->cancels, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(IsOnScreen("ImageUploadPreviewView"));
    EXPECT_THAT(requests->submitted, IsEmpty());
}

TEST_F(ImageUploadDialog, AFailedUploadIsShownAsTheUploaderSaysAndTheDialogWaits)
{
    Tap("ImageUploadPreviewView/Select");
    selector->Pick("holiday");
    Tap("ImageUploadPreviewView/Upload");
    uploader->onFailed("AccessDenied");
    SettleViews();
    EXPECT_EQ(TextOf("AlertView/Message"), "AccessDenied");
    // The failure does not reset the dialog: the loading sign stays behind the alert, and no
    // message goes out.
    EXPECT_TRUE(IsOnScreen("ImageUploadPreviewView/Loading"));
    EXPECT_THAT(requests->submitted, IsEmpty());
}

TEST_F(ImageUploadDialog, WithoutANameItAsksForOneFirstAndADismissedFormOpensNoPicker)
{
    user->name.reset();
    Tap("ImageUploadPreviewView/Select");
    SettleViews();
    ASSERT_TRUE(IsOnScreen("UserInformationInputView"));
    Tap("UserInformationInputView/Close");
    SettleViews();
    EXPECT_FALSE(IsOnScreen("UserInformationInputView"));
    // Dismissing the form ends the attempt. The picker must not open while the user has no name.
    EXPECT_EQ(selector->selects, 0);

    Tap("ImageUploadPreviewView/Select");
    SettleViews();
    Tap("UserInformationInputView/Name");
    Input::PostText("Tabby\n");
    Step(3);
    SettleViews();
    EXPECT_EQ(user->name, "Tabby");
    EXPECT_FALSE(IsOnScreen("UserInformationInputView"));
    // Confirming the name carries on with the interrupted selection, so the picker opens without
    // another tap on Select.
    EXPECT_EQ(selector->selects, 1);
}

TEST_F(ImageUploadDialog, ARefusedPermissionExplainsItselfAndOpensThePhonesSettings)
{
    // While the system can still be asked, Select asks it and shows no explanation. Once asking is
    // no longer possible, the same tap opens the explanation instead.
    selector->permitted = false;
    selector->askable = true;
    Tap("ImageUploadPreviewView/Select");
    EXPECT_EQ(selector->asks, 1);
    EXPECT_FALSE(IsOnScreen("RejectedPermissionRequestView"));

    selector->askable = false;
    Tap("ImageUploadPreviewView/Select");
    SettleViews();
    SaveScreenshot("RejectedPermissionRequestView");
    Tap("RejectedPermissionRequestView/Settings");
    SettleViews();
    EXPECT_EQ(selector->settingsOpened, 1);
    // Opening the settings leaves the explanation on screen, and it takes its own Close to go
    // away.
    EXPECT_TRUE(IsOnScreen("RejectedPermissionRequestView"));
    Tap("RejectedPermissionRequestView/Close");
    SettleViews();
    EXPECT_FALSE(IsOnScreen("RejectedPermissionRequestView"));
    EXPECT_EQ(selector->selects, 0);
}

} // namespace
} // namespace fizzmere::user_support

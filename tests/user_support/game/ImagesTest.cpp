/*
 * Takes a picture from the player's choice to its public address. The selector reads the picked
 * file, shrinks it when it is too large and hands over a texture; the uploader asks the backend
 * for a signed form, posts the picture to the object store and reports a URL or an error. The
 * tests queue the picker's answers in advance and step the game until the callbacks arrive. The
 * first tests cover the parts that need no game: the scale factor and the reading of the store's
 * XML answers.
 */
#include "cloud/api/RequestFactory.h"
#include "engine/net/Http.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "foundation/fibers/Fiber.h"
#include "platform/image_picker/ImagePicker.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/OnlineGameTest.h"
#include "user_support/core/Conversations.h"
#include "user_support/game/ImageSelector.h"
#include "user_support/game/ImageUploader.h"

namespace fizzmere::user_support {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

const std::string uploadRequestPath = "/game/v1/user-support-conversations/generate-partial-upload-request";

std::filesystem::path WritePicture(const std::string& name, int width, int height)
{
    const std::filesystem::path file = Folders::Data() / name;
    Image(width, height, {200, 40, 90, 255}).SavePng(file);
    return file;
}

std::optional<Vector2Int> SizeOf(const std::string& bytes)
{
    return Image::DeclaredSize(std::as_bytes(std::span(bytes.data(), bytes.size())));
}

// The longer side decides, whichever it is: 4032 x 3024 gets 1024/4032 and becomes 1024 x 768, and
// 512 x 2048 gets 0.5 and becomes 256 x 1024. Exactly 1024 is left alone, 1025 is not, and small
// pictures are never enlarged.
TEST(ImageSelectorBase, ScalesOnlyAPictureWhoseLongerSideIsOverTheMaximum)
{
    struct Case
    {
        int width, height;
        float factor;
    };
    for (const Case& test : {Case{4032, 3024, 1024.f / 4032}, Case{800, 600, 1}, Case{1024, 512, 1},
                             Case{1025, 512, 1024.f / 1025}, Case{512, 2048, 0.5f}})
        EXPECT_FLOAT_EQ(ImageSelectorBase::GetScaleFactor(1024, test.width, test.height), test.factor)
            << test.width << " x " << test.height;
}

// Parse returns whether the answer could be read, not whether the upload worked. A refusal
// therefore parses with true and shows only in the error code, which stays "NoError" for an empty
// answer or a document of another kind.
TEST(AmazonErrorResponse, AnEmptyAnswerIsASuccessAndOnlyTheCodeOfAnErrorIsRead)
{
    AmazonErrorResponse empty;
    EXPECT_TRUE(empty.Parse(""));
    EXPECT_EQ(empty.ErrorCode(), "NoError");

    AmazonErrorResponse denied;
    EXPECT_TRUE(denied.Parse("<Error><Message>Access Denied</Message><Code>AccessDenied</Code></Error>"));
    EXPECT_EQ(denied.ErrorCode(), "AccessDenied");
    EXPECT_EQ(denied.ErrorMessage(), "Access Denied");

    AmazonErrorResponse other;
    EXPECT_TRUE(other.Parse("<PostResponse><Location>https://x/y</Location></PostResponse>"));
    EXPECT_EQ(other.ErrorCode(), "NoError");

    for (const std::string text : {"<html>Please sign in", "not xml at all", "<Error><Code>Bad</Error>"})
        EXPECT_FALSE(AmazonErrorResponse().Parse(text)) << text;
}

// A reference to an entity leaves the text empty, both for one declared inside the document and
// for one that points to a file. The document itself still parses.
TEST(XmlDocument, ReadsNoEntitiesNothingOutsideTheTextAndNothingTooLong)
{
    const auto internal = platform::XmlDocument::Parse(
        R"(<?xml version="1.0"?><!DOCTYPE Error [<!ENTITY e "Injected">]><Error><Code>&e;</Code></Error>)");
    ASSERT_TRUE(internal);
    EXPECT_EQ(internal->FindChild("Code")->text, "");

    const auto external = platform::XmlDocument::Parse(
        R"(<?xml version="1.0"?><!DOCTYPE Error [<!ENTITY e SYSTEM "file:///etc/hostname">]><Error><Code>&e;</Code></Error>)");
    ASSERT_TRUE(external);
    EXPECT_EQ(external->FindChild("Code")->text, "");

    // The tags add 28 characters to MaxSize, so the text is well formed and is refused for its
    // length alone.
    const std::string longAnswer =
        "<Error><Code>" + std::string(platform::XmlDocument::MaxSize, 'x') + "</Code></Error>";
    EXPECT_FALSE(platform::XmlDocument::Parse(longAnswer));
    EXPECT_TRUE(platform::XmlDocument::Parse("<a><![CDATA[<b>]]></a>"));
    // Markup inside a CDATA section is plain text and must not turn into a child element.
    EXPECT_EQ(platform::XmlDocument::Parse("<a><![CDATA[<b>]]></a>")->text, "<b>");
}

class SupportPictures : public OnlineGameTest
{
protected:
    void SetUp() override
    {
        OnlineGameTest::SetUp();
        BootOnline();
        uploader =
            New<ImageUploader>(New<CloudRequestFactory>(New<NullConversations>(), Built<cloud::IRequestFactory>()),
                               New<AmazonImageUploadRequestFactory>(), New<Fiber>());
        selector->SetOnImageLoadedCallback([this](Ref<Texture> texture) { picked.push_back(texture); });
    }

    void TearDown() override
    {
        // The picker is one object for the whole process, so an answer left in its queue would be
        // given to the next test.
        platform::ImagePicker::Instance().ClearAnswers();
        OnlineGameTest::TearDown();
    }

    /// The player picks the file, or cancels for none; true once a picture arrived.
    bool Pick(std::optional<std::filesystem::path> file)
    {
        // The texture arrives through the callback some steps after Select, so success is seen by
        // the list growing and not by a return value.
        const std::size_t before = picked.size();
        platform::ImagePicker::Instance().QueueAnswer(std::move(file));
        selector->Select();
        StepSeconds(0.5f);
        return picked.size() > before;
    }

    /// The texts that the callbacks received, as "complete: ..." or "failed: ...".
    std::vector<std::string> Upload(const Ref<Texture>& picture)
    {
        // Shared with the callbacks instead of held on the stack, because an upload that outlasts
        // the wait below could call back after this method has returned.
        const auto results = std::make_shared<std::vector<std::string>>();
        uploader->Upload(
            picture, [results](std::string url) { results->push_back("complete: " + url); },
            [results](std::string error) { results->push_back("failed: " + error); });
        EXPECT_TRUE(StepUntil([&] { return !results->empty(); }, 30));
        // Half a second more lets a second callback show itself; tests that expect one result
        // would then see two.
        StepSeconds(0.5f);
        return *results;
    }

    Ref<ImageSelectorAndroid> selector = New<ImageSelectorAndroid>();
    Ref<ImageUploader> uploader;
    std::vector<Ref<Texture>> picked;
};

TEST_F(SupportPictures, APickedPhotoIsShrunkPostedWithTheFormFileLastAndServedAtItsAddress)
{
    const auto original = WritePicture("photo.png", 4032, 3024);
    // Read before the pick to prove that the player's own photo is not overwritten. The shrunk
    // copy goes to a file of its own in the cache folder.
    const std::string originalBytes = Files::ReadBytes(original);
    ASSERT_TRUE(Pick(original));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0]->Width(), 1024);
    EXPECT_EQ(picked[0]->Height(), 768);
    EXPECT_EQ(Files::ReadBytes(original), originalBytes);
    EXPECT_EQ(SizeOf(Files::ReadBytes(Folders::Cache() / ImageSelectorAndroid::OutputFileName)),
              (Vector2Int{1024, 768}));

    const auto results = Upload(picked[0]);
    ASSERT_EQ(results.size(), 1u);
    const auto uploads = backend.ObjectStore().Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    const auto& upload = uploads[0];
    // The order matters: Amazon S3 ignores form fields that come after the file, so "file" has to
    // stay last when a field is added.
    EXPECT_THAT(upload.fieldNames, ElementsAre("AWSAccessKeyId", "policy", "signature", "acl", "Cache-Control", "key",
                                               "fileName", "Content-Type", "file"));
    const std::string name = upload.fields.at("key");
    EXPECT_THAT(name, StartsWith("user-support/"));
    EXPECT_THAT(name,
                testing::MatchesRegex(R"(.*/_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\.png)"));
    // The same generated name is used as key, as form field and as file name of the part, and the
    // address below is built from it too.
    EXPECT_EQ(upload.fields.at("fileName"), name);
    EXPECT_EQ(upload.fields.at("Content-Type"), "image/png");
    EXPECT_EQ(upload.fields.at("AWSAccessKeyId"), "STANDINACCESSKEY");
    EXPECT_EQ(upload.fileName, name);
    EXPECT_EQ(upload.contentType, "image/png");
    EXPECT_EQ(SizeOf(upload.file), (Vector2Int{1024, 768}));

    const std::string url = backend.Url() + StandInUserSupport::uploadPath + name;
    EXPECT_EQ(results[0], "complete: " + url);
    // Fetching the reported address must return the very bytes that were uploaded, so the URL is
    // usable and not just well formed.
    EXPECT_EQ(Http::Fetch(HttpRequest::Get(url)).body, upload.file);
}

// Each kind of refusal keeps its own text: the code from the store's XML, the HTTP status, or a
// fixed message when the answer cannot be read.
TEST_F(SupportPictures, EachRefusalOfTheUploadIsReportedAsFailed)
{
    ASSERT_TRUE(Pick(WritePicture("small.png", 300, 200)));
    EXPECT_EQ(picked[0]->Width(), 300);

    backend.ObjectStore().FailNextUpload(StandInObjectStore::Fault::AccessDenied);
    EXPECT_THAT(Upload(picked[0]), ElementsAre("failed: AccessDenied"));
    backend.ObjectStore().FailNextUpload(StandInObjectStore::Fault::Http403);
    EXPECT_THAT(Upload(picked[0]), ElementsAre(testing::HasSubstr("403")));
    backend.ObjectStore().FailNextUpload(StandInObjectStore::Fault::NotXml);
    EXPECT_THAT(Upload(picked[0]), ElementsAre(std::string("failed: ") + AmazonUploadRequest::UNREADABLE_ANSWER));
    backend.FailNext(uploadRequestPath, -500);
    EXPECT_THAT(Upload(picked[0]), ElementsAre(StartsWith("failed: ")));
    // Four uploads were tried but only three reached the store. The last one failed earlier, when
    // the backend refused to generate the form.
    EXPECT_EQ(backend.ObjectStore().UploadRequests(), 3);
    EXPECT_TRUE(backend.ObjectStore().Uploads().empty());
}

TEST_F(SupportPictures, EveryFaultOfTheObjectStoreFailsTheUploadAndKeepsNothing)
{
    ASSERT_TRUE(Pick(WritePicture("small.png", 300, 200)));
    // A store that hangs is given up after a minute of real time without a byte; the player may cancel before.
    for (const char* mode : {"error-status", "malformed-json", "wrong-signature", "another-player"})
    {
        SCOPED_TRACE(mode);
        // This fault stays on for every path under the upload address until it is cleared below,
        // unlike the faults above that hit only the next request.
        backend.SetFaultMode(std::string(StandInUserSupport::uploadPath) + "*", *StandInBackend::ParseFaultMode(mode));
        EXPECT_THAT(Upload(picked[0]), ElementsAre(StartsWith("failed: ")));
    }
    EXPECT_TRUE(backend.ObjectStore().Uploads().empty());

    backend.SetFaultMode(std::string(StandInUserSupport::uploadPath) + "*", std::nullopt);
    // The same uploader and picture work again once the fault is gone, so the failures leave
    // nothing behind that blocks a later upload.
    EXPECT_THAT(Upload(picked[0]), ElementsAre(StartsWith("complete: ")));
}

TEST_F(SupportPictures, ACancelledUploadSendsNothingAndOnlyTheLastUploadCallsBack)
{
    ASSERT_TRUE(Pick(WritePicture("small.png", 300, 200)));
    std::vector<std::string> results;
    uploader->Upload(picked[0], [&](std::string) { results.push_back("first"); }, [&](std::string) {});
    // Cancelled before the game has taken a step, so nothing has reached the store yet and the
    // completion callback stays silent.
    uploader->CancelUpload();
    StepSeconds(2);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(backend.ObjectStore().UploadRequests(), 0);

    uploader->Upload(picked[0], [&](std::string) { results.push_back("first"); }, [&](std::string) {});
    // Starting a second upload replaces the first, which neither calls back nor leaves a picture
    // in the store.
    uploader->Upload(picked[0], [&](std::string) { results.push_back("second"); }, [&](std::string) {});
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    StepSeconds(1);
    EXPECT_THAT(results, ElementsAre("second"));
    EXPECT_EQ(backend.ObjectStore().Uploads().size(), 1u);
}

TEST_F(SupportPictures, ACancelOrAFileThatIsNoReadablePictureHandsNothingOver)
{
    const auto truncated = Folders::Data() / "truncated.png";
    const std::string whole = Files::ReadBytes(WritePicture("whole.png", 64, 64));
    // Half of a valid PNG still begins like a picture, so it tests a file that breaks off and not
    // one that is plainly something else.
    Files::Write(truncated, whole.substr(0, whole.size() / 2));
    const auto huge = Folders::Data() / "huge.jpg";
    // The length is passed explicitly because the data contains zero bytes, at which a string made
    // from a plain literal would end.
    Files::Write(huge,
                 std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x4E\x20\x4E\x20\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01"
                             "\xFF\xD9",
                             23));
    const auto text = Folders::Data() / "notes.png";
    Files::Write(text, "These are no pixels");

    EXPECT_FALSE(Pick(std::nullopt));
    for (const auto& file : {truncated, huge, text})
        EXPECT_FALSE(Pick(file)) << file;
    // A readable picture after the cancel and the three bad files shows that none of them leaves
    // the selector stuck.
    EXPECT_TRUE(Pick(WritePicture("fine.png", 8, 8)));

    // With nothing chosen by a test, the picker offers the picture that the game ships.
    selector->Select();
    StepSeconds(0.5f);
    // Only the 8 x 8 picture and the game's own one were handed over; the rejected files added
    // nothing, not even an empty texture.
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[1]->Width(), 1024);
    EXPECT_EQ(picked[1]->Height(), 768);
}

} // namespace
} // namespace fizzmere::user_support

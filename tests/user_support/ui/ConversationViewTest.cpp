/*
 * Feeds made-up messages to the support conversation screen and checks the rows it lists, with
 * their texts, dates, pictures, gifts and scroll offset. The fixture opens the view through the
 * mediator, initialises it and hands it the user and the caching double before a test renders
 * anything. A RenderMessages call takes the whole conversation, and the tests then read the scene
 * back, by row kind through Items or by renderer through All. The user object is shared with the
 * view, so a changed name or translation preference takes effect at the next render.
 */
#include "user_support/ui/ConversationView.h"

#include "engine/input/BoxCollider.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "foundation/fibers/FiberCtrl.h"
#include "tests/support/ViewTest.h"
#include "tests/user_support/ui/ConversationDoubles.h"
#include "ui/input/UIButton.h"
#include "ui/panels/UIListPanel.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/quads/UITextureQuad.h"
#include "user_support/core/User.h"
#include "user_support/ui/ConversationsViewMediator.h"
#include "user_support/ui/MessageRenderers.h"

namespace fizzmere::user_support {
namespace {

using testing::ElementsAre;

// The fixed creation time lies 90 seconds before the moment at which the test clock stands, so a
// message made here reads "1 minute ago" unless a test replaces it. Translation, backup and
// rewards are not set here; tests fill them in on the returned object.
Ref<Message> MakeMessage(std::string sender, std::string body, std::vector<FileAttachment> files = {})
{
    auto message = New<Message>();
    message->Sender = std::move(sender);
    message->Body = std::move(body);
    message->FileAttachments = std::move(files);
    message->CreatedAt = "2026-01-15T11:58:30Z";
    return message;
}

// Saves a picture of one flat colour under the cache folder. The folder is created before the
// save, so this also works on an empty cache.
void WritePicture(const std::string& name, int width, int height)
{
    Files::CreateFolder(Folders::Cache() / "support-test");
    Image(width, height, Pixel::From(Color(0.2f, 0.6f, 0.9f, 1))).SavePng(Folders::Cache() / "support-test" / name);
}

struct ConversationScreen : ViewTest
{
    ConversationScreen()
    {
        // The member initialisers have run by now, so the mediator exists before it is asked for
        // the view. The user and the cachers go in here because the greeting needs the name and
        // the picture rows need the cachers as soon as something is rendered.
        view = mediator->ShowConversationView();
        view->Init();
        view->SetUser(user);
        view->SetupUrlCaching(cachers);
        concrete = Cast<ConversationView>(Weak<Object>(view));
    }

    /// Each item of the list by the class of its renderer, top to bottom.
    std::vector<std::string> Items() const
    {
        const auto list = concrete->Owner()->GetComponentInChildren<ui::UIVerticalListVariableHeightItems>();
        std::vector<std::string> items;
        for (const Weak<SceneObject>& item : list->ScrollRoot()->Children())
        {
            // The first renderer that matches decides the word, and a row with none of the five
            // counts as the notice. A new kind of row needs its own branch, or the expectations
            // would see it as a notice.
            if (item->GetComponent<GreetingMessageRenderer>())
                items.push_back("greeting");
            else if (item->GetComponent<MessageRenderer>())
                items.push_back("bubble");
            else if (item->GetComponent<FileMessageRenderer>())
                items.push_back("file");
            else if (item->GetComponent<ImageMessageRenderer>())
                items.push_back("image");
            else if (item->GetComponent<BackupMessageRenderer>())
                items.push_back("backup");
            else
                items.push_back("notice");
        }
        return items;
    }

    // Searches inactive objects too, because the list hides rows that are out of sight. Without
    // that, the size and the indices of the result would change with the scroll offset. Tests
    // index the result in the order of the messages.
    template <class T>
    std::vector<Weak<T>> All() const
    {
        return concrete->Owner()->GetComponentsInChildren<T>(Inactive::Include);
    }

    Ref<NamedUser> user = New<NamedUser>();
    Ref<FolderCacherFactory> cachers = New<FolderCacherFactory>();
    Ref<ConversationsViewMediator> mediator =
        New<ConversationsViewMediator>(ui::UIViewManager::Instance(), New<AssetModelFactory>());
    // Both handles are weak, so the fixture watches the view without keeping it alive.
    Weak<IConversationView> view;
    Weak<ConversationView> concrete;
};

const FileAttachment Pdf{"https://files.example.com/guide.pdf", FileAttachment::MimeTypes::PDF};
const FileAttachment Png{"https://files.example.com/shot.png", FileAttachment::MimeTypes::PNG};

TEST_F(ConversationScreen, ListsGreetingMessagesTheirFilesAndBackupsThenTheNoticeWhenThePlayerWroteLast)
{
    // The greeting shows up without a single message, so it belongs to the list and not to a
    // message.
    view->RenderMessages({});
    EXPECT_THAT(Items(), ElementsAre("greeting"));

    // Three attachments give two rows: the PDF becomes a file row and the PNG an image row, while
    // the zip type gets no row at all.
    auto offer = MakeMessage("support", "Here is what you asked for",
                             {Pdf, Png, {"https://x.example.com/a.zip", "application/zip"}});
    offer->Backup = Backup{.State = Backup::PENDING};
    view->RenderMessages({offer});
    EXPECT_THAT(Items(), ElementsAre("greeting", "bubble", "file", "image", "backup"));
    const auto icon = All<FileMessageRenderer>().front()->Owner()->GetComponentInChildren<ui::UITextureQuad>();
    const Ref<Texture> pdf = Resources::Load<Texture>("UserSupportFileIcons/pdf");
    // Guards the comparison below, which would also hold for two null textures.
    ASSERT_TRUE(pdf);
    EXPECT_EQ(icon->MainTexture(), pdf);

    // Rendering again replaces the rows, so the greeting is still listed once. The player's
    // message has an empty body and brings an image row without a bubble. It is also the last
    // message and comes from "user", which is what adds the notice.
    view->RenderMessages({offer, MakeMessage("user", "", {Png})});
    EXPECT_THAT(Items(), ElementsAre("greeting", "bubble", "file", "image", "backup", "image", "notice"));
    SettleViews();
    SaveScreenshot("support-conversation-items");
}

TEST_F(ConversationScreen, TheGreetingNamesThePlayerWhereverItsTextAsksAndDropsThePlaceholderWithoutAName)
{
    // The name is set before the render because that is when the greeting is filled in.
    const auto greet = [&](std::optional<std::string> name) {
        user->name = std::move(name);
        view->RenderMessages({});
        const auto label = All<GreetingMessageRenderer>().front()->Owner()->GetComponentInChildren<ui::UILabel>();
        return label->Text();
    };
    EXPECT_THAT(greet("Ada"), testing::StartsWith("Hello Ada\n"));
    // Only the placeholder goes. The space in front of it stays, so the line reads "Hello " up to
    // its line break.
    EXPECT_THAT(greet(std::nullopt), testing::StartsWith("Hello \n"));

    const Weak<GreetingMessageRenderer> greeting = All<GreetingMessageRenderer>().front();
    const auto label = greeting->Owner()->GetComponentInChildren<ui::UILabel>();
    // The rendered label has already lost its placeholder, so a text with two of them is put in by
    // hand. A replacement that stopped at the first match would fail here.
    label->SetText("[Username], dear [Username]");
    greeting->GreetUser("Bo");
    EXPECT_EQ(label->Text(), "Bo, dear Bo");
}

TEST_F(ConversationScreen, ASupportBubbleShowsItsTranslationAndSwitchByThePlayersChoice)
{
    // The three cases are a support message with a translation, one without, and a player's
    // message that carries a translation all the same. Their bubbles come back in this order at
    // indices 0, 1 and 2.
    auto translated = MakeMessage("support", "Hallo");
    translated->BodyTranslated = "Hello";
    auto plain = MakeMessage("support", "Only one text");
    auto players = MakeMessage("user", "Servus");
    players->BodyTranslated = "Hi";

    // One frame passes after the render so that sizes and switches are up to date when they are
    // read. The bubbles are looked up again each time, since a render may replace the rows that
    // earlier handles point to.
    const auto render = [&](bool prefers) {
        user->prefersTranslation = prefers;
        view->RenderMessages({translated, plain, players});
        Step();
        return All<MessageRenderer>();
    };
    const auto text = [](const Weak<MessageRenderer>& bubble) {
        return bubble->Owner()->GetComponentInChildren<ui::UILabel>()->Text();
    };
    // A bubble without a translation has its switch turned off, and a search of active objects
    // alone would find nothing to check.
    const auto toggle = [](const Weak<MessageRenderer>& bubble) {
        return bubble->Owner()->GetComponentInChildren<Toggle>(Inactive::Include);
    };

    auto bubbles = render(true);
    SettleViews();
    SaveScreenshot("support-conversation-bubbles");
    // Three entries also mean that the greeting row holds no MessageRenderer, as it would make a
    // fourth.
    ASSERT_EQ(bubbles.size(), 3u);
    EXPECT_EQ(text(bubbles[0]), "Hello");
    EXPECT_TRUE(toggle(bubbles[0])->Owner()->IsActiveInHierarchy());
    EXPECT_TRUE(toggle(bubbles[0])->IsOn());
    EXPECT_EQ(text(bubbles[2]), "Servus") << "the player's own words are never swapped";

    // Both texts are short, so the switch alone should make the difference in height. If one text
    // wrapped onto more lines than the other, the 40 units would no longer measure the switch.
    const float withSwitch = ui::GetElementSize(*bubbles[0]).y;
    const float withoutSwitch = ui::GetElementSize(*bubbles[1]).y;
    EXPECT_FALSE(toggle(bubbles[1])->Owner()->IsActiveInHierarchy());
    EXPECT_NEAR(withSwitch - withoutSwitch, 40, 0.5f) << "only a bubble with a translation makes room for the switch";

    bubbles = render(false);
    EXPECT_EQ(text(bubbles[0]), "Hallo");
    EXPECT_FALSE(toggle(bubbles[0])->IsOn());
}

TEST_F(ConversationScreen, SwitchingTheTranslationKeepsTheScrollOffsetAndThePlayersChoice)
{
    std::vector<Ref<Message>> messages;
    for (int index = 0; index < 12; ++index)
    {
        messages.push_back(MakeMessage("support", "Hallo " + std::to_string(index)));
        messages.back()->BodyTranslated = "Hello " + std::to_string(index);
    }
    view->RenderMessages(messages);
    Step(2);
    const auto list = concrete->Owner()->GetComponentInChildren<ui::UIVerticalListVariableHeightItems>();
    const Vector2 end = list->ActualScrollOffset();
    list->SetScroll(end - Vector2(0, 500));
    // The list may limit the requested offset, so the real one is read back. It has to lie well
    // away from the starting offset, or the checks below would also pass if the list jumped back
    // there.
    const Vector2 middle = list->ActualScrollOffset();
    ASSERT_GT(glm::distance(middle, end), 100);

    Step();
    // A bubble in sight: the list hides the others, and a hidden switch has not started.
    Weak<Toggle> toggle;
    // The test for an empty handle keeps the first visible bubble and skips the later ones.
    for (const Weak<MessageRenderer>& bubble : All<MessageRenderer>())
        if (bubble->Owner()->IsActiveInHierarchy() && !toggle)
            toggle = bubble->Owner()->GetComponentInChildren<Toggle>();
    ASSERT_TRUE(toggle);
    const auto button = toggle->Owner()->GetComponent<ui::UIButton>();
    // Raising the event directly spares the test from finding a screen point inside a scrolled
    // list. The user starts out preferring translations, so one click turns the preference off.
    button->Clicked.Raise(*button);
    EXPECT_FALSE(user->prefersTranslation);
    // The first bubble may be neither the clicked one nor in sight, hence the search through
    // inactive objects. Its text has to change too, because the choice belongs to the user and
    // covers all support bubbles.
    EXPECT_THAT(All<MessageRenderer>().front()->Owner()->GetComponentInChildren<ui::UILabel>(Inactive::Include)->Text(),
                testing::StartsWith("Hallo"));
    EXPECT_LT(glm::distance(list->ActualScrollOffset(), middle), 0.5f);

    view->RenderMessages(messages);
    EXPECT_LT(glm::distance(list->ActualScrollOffset(), middle), 0.5f) << "later renders return to the saved offset";
}

TEST_F(ConversationScreen, TheGiftCanBeTappedOnlyWhileNoRewardIsClaimed)
{
    // Returns the indicator of a conversation with a single message. front() needs at least one
    // element, so the indicator has to exist even when the message has no attachments.
    const auto indicator = [&](std::vector<Attachment> attachments) {
        auto message = MakeMessage("support", "Sorry for the trouble! Here is a small gift to make up for it, "
                                              "tap it to collect your coins.");
        message->Attachments = std::move(attachments);
        view->RenderMessages({message});
        Step();
        return All<MessageAttachmentRenderer>().front();
    };
    // Checks direct children only, and their own active flag rather than that of their parents. A
    // name that no child bears counts as not shown.
    const auto shown = [](const Weak<MessageAttachmentRenderer>& gift, std::string_view name) {
        for (const Weak<SceneObject>& child : gift->Owner()->Children())
            if (child->Name() == name)
                return child->IsActiveSelf();
        return false;
    };
    const auto tappable = [](const Weak<MessageAttachmentRenderer>& gift) {
        return gift->Owner()->GetComponent<BoxCollider>()->IsEnabled();
    };

    auto gift = indicator({});
    EXPECT_FALSE(shown(gift, "Gift"));
    EXPECT_FALSE(tappable(gift));

    gift = indicator({{"Coin", 100, false}});
    SettleViews();
    SaveScreenshot("support-conversation-gift");
    EXPECT_TRUE(shown(gift, "Gift"));
    EXPECT_FALSE(shown(gift, "Check"));
    EXPECT_TRUE(tappable(gift));

    // One claimed reward out of two is enough to show the check and turn off the collider,
    // although the coins are still unclaimed.
    gift = indicator({{"Coin", 100, false}, {"BoosterRocket", 2, true}});
    EXPECT_TRUE(shown(gift, "Gift"));
    EXPECT_TRUE(shown(gift, "Check"));
    EXPECT_FALSE(tappable(gift));
}

TEST_F(ConversationScreen, DatesReadAsAnAgeAndAnAbsentOrUnreadableOneReadsEmpty)
{
    struct Case
    {
        std::string createdAt;
        std::string shown;
    };
    // The clock stands at 2026-01-15 12:00:00 UTC.
    for (const Case& test : {
             // Minutes round down, so 90 seconds read as 1 minute. Weeks round up: the second date
             // lies 10 days back, about 1.4 weeks, and reads as 2. The third is a valid date 45
             // days back, yet it reads empty just like a missing or unparsable one.
             Case{"2026-01-15T11:58:30Z", "1 minute ago"},
             Case{"2026-01-05T12:00:00Z", "2 weeks ago"},
             Case{"2025-12-01T12:00:00Z", ""},
             Case{"", ""},
             Case{"not a date", ""},
         })
    {
        auto message = MakeMessage("support", "Hello");
        message->CreatedAt = test.createdAt;
        view->RenderMessages({message});
        const auto labels = All<MessageRenderer>().front()->Owner()->GetComponentsInChildren<ui::UILabel>();
        // The first label holds the body and the second the date. The raw date goes into the
        // failure message because all cases share this line.
        EXPECT_EQ(labels[1]->Text(), test.shown) << test.createdAt;
    }
}

TEST_F(ConversationScreen, APictureSitsBySenderAndOnlyAReadablePictureReplacesTheSpinner)
{
    WritePicture("wide.png", 400, 200);
    const std::filesystem::path folder = Folders::Cache() / "support-test";
    Files::Write(folder / "text.png", "this is no picture");
    // Sixty bytes keep the PNG signature (8 bytes) and the header chunk (25 bytes), so the size
    // can still be read while the pixel data breaks off. The JPEG further down passes its length
    // of 23 explicitly, because a plain C string would end at its fifth byte, which is zero.
    Files::Write(folder / "truncated.png", Files::ReadBytes(folder / "wide.png").substr(0, 60));
    // A JPEG header that claims 20000 x 20000 pixels, and nothing after it.
    Files::Write(folder / "huge.jpg", std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x4E\x20\x4E\x20\x03\x01\x22\x00"
                                                  "\x02\x11\x01\x03\x11\x01\xFF\xD9",
                                                  23));
    const auto file = [](std::string name, const char* type) {
        return FileAttachment{"https://files.example.com/" + std::move(name), type};
    };
    const FileAttachment wide = file("wide.png", FileAttachment::MimeTypes::PNG);

    // The urls end in the file names used above, and missing.png is the one name for which nothing
    // was written.
    view->RenderMessages({MakeMessage("support", "Look",
                                      {wide, file("text.png", FileAttachment::MimeTypes::PNG),
                                       file("missing.png", FileAttachment::MimeTypes::PNG),
                                       file("truncated.png", FileAttachment::MimeTypes::PNG),
                                       file("huge.jpg", FileAttachment::MimeTypes::JPG)}),
                          MakeMessage("user", "", {wide})});
    for (int frame = 0; frame < 5; ++frame)
        Step();
    EXPECT_THAT(cachers->domains, testing::Each(std::string("UserSupportUrlCaching")));

    const auto images = All<ImageMessageRenderer>();
    // Five pictures from support and one from the player, in the order of the attachments: 0 and 5
    // are the readable one, 1 to 4 the failing ones.
    ASSERT_EQ(images.size(), 6u);
    const auto picture = [](const Weak<ImageMessageRenderer>& image) {
        return image->Owner()->GetComponentInChildren<ui::UITextureQuad>(Inactive::Include);
    };
    const auto spinning = [](const Weak<ImageMessageRenderer>& image) {
        return image->Owner()->GetComponentInChildren<ui::UIInstantiator>(Inactive::Include)->Owner()->IsActiveSelf();
    };
    const float w = 552 - 100;
    for (int index : {0, 5})
    {
        EXPECT_FALSE(spinning(images[index]));
        EXPECT_TRUE(picture(images[index])->Owner()->IsActiveSelf());
    }
    // The picture's real width goes into the expected position, so the check holds for any scale.
    // Support's picture touches the left edge of a span w wide, the player's the right edge, and
    // both are shifted by 25. With q at 400 and w at 452, x would be -1 for support and 51 for the
    // player.
    const float q = ui::GetElementSize(*picture(images[0])).x;
    EXPECT_FLOAT_EQ(picture(images[0])->Owner()->LocalPosition().x, q / 2 - w / 2 + 25);
    EXPECT_FLOAT_EQ(picture(images[5])->Owner()->LocalPosition().x, w / 2 - q / 2 + 25);
    // A failed load leaves the row in its waiting state: the spinner keeps turning and the quad
    // stays hidden, whatever the reason for the failure.
    for (int index : {1, 2, 3, 4})
    {
        EXPECT_TRUE(spinning(images[index])) << index;
        EXPECT_FALSE(picture(images[index])->Owner()->IsActiveSelf()) << index;
    }
    SettleViews();
    SaveScreenshot("support-conversation-pictures");
}

} // namespace
} // namespace fizzmere::user_support

/*
 * Checks the smaller support dialogs, which are the link list, the name form and the alert, along
 * with the way links are shortened for display. The dialog tests open a view through a controller
 * or the mediator, let it settle, then tap and type as a player would. What they compare is the
 * text on screen, the recorded urls, the user's name and the number of close events. Listeners are
 * attached before the dialog is shown, so no event is missed.
 */
#include "engine/input/Input.h"
#include "tests/user_support/ui/ConversationDoubles.h"
#include "tests/user_support/ui/SupportViewsFixture.h"
#include "tools/drive/SceneSearch.h"
#include "ui/text/UILabel.h"
#include "user_support/core/UrlsTextParser.h"
#include "user_support/ui/AlertView.h"
#include "user_support/ui/UrlsView.h"
#include "user_support/ui/UserInformationInputView.h"

namespace fizzmere::user_support {
namespace {

using testing::ElementsAre;

// Stands in for the service that opens links and only records them, so a test can compare the
// exact url.
struct OpenedUrls : IUrlService
{
    void Open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// The text goes to whichever field has the focus, so tap the field first. A trailing line break
// confirms the entry. The frames that follow let the field take in the posted text.
void Type(std::string text)
{
    Input::PostText(std::move(text));
    EngineTest::Step(3);
}

TEST(UrlModel, NamesALinkWithoutItsSchemeAndWww)
{
    const std::pair<std::string, std::string> cases[] = {
        {"https://www.example.com/faq", "example.com/faq"},
        {"http://example.com/a?next=http://b.com", "example.com/a?next=b.com"},
        {"https://fizzmere.example/www.page", "fizzmere.example/www.page"},
        {"www.example.com", "example.com"},
        {"ftp://example.com", "ftp://example.com"},
    };
    for (const auto& [raw, name] : cases)
        EXPECT_EQ(UrlModel(raw).Name(), name) << raw;

    // The limit is inclusive, and the dots come on top of it: 60 characters stay as they are, 61
    // become 60 plus three dots.
    EXPECT_EQ(UrlsView::Truncate(std::string(60, 'a'), 60), std::string(60, 'a'));
    EXPECT_EQ(UrlsView::Truncate(std::string(61, 'a'), 60), std::string(60, 'a') + "...");
    // A limit counts what the label counts, and never splits a character.
    EXPECT_EQ(UrlsView::Truncate("ééé", 2), "éé...");
}

using Dialogs = SupportViewsTest;

TEST_F(Dialogs, TheLinkListShowsTheFirstThreeAndOpensTheTappedOneOutside)
{
    const auto urls = New<OpenedUrls>();
    const std::string longLink = "https://www.example.com/" + std::string(70, 'x');
    const auto controller =
        New<UrlsViewController>(std::vector<std::string>{"https://a.example.com", longLink, "https://c.example.com",
                                                         "https://d.example.com", "https://e.example.com"},
                                mediator, urls);
    controller->ShowView();
    SettleViews();
    SaveScreenshot("UrlsView");

    // Five links go in and three buttons come out, in the order of the links.
    const std::vector<Weak<SceneObject>> buttons = drive::FindActive("UrlButton");
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_TRUE(controller->IsShowing());
    EXPECT_EQ(TextOf("UrlButton"), "a.example.com");
    const std::string label = buttons[1]->GetComponentInChildren<ui::UILabel>()->Text();
    // The shipped list cuts a name at 30 characters, what its button holds.
    EXPECT_EQ(label, ("example.com/" + std::string(70, 'x')).substr(0, 30) + "...");

    Tap(*drive::ScreenPointOf(*buttons[1]));
    SettleViews();
    // The button shows a shortened name, 12 characters of "example.com/" and 18 of the tail plus
    // dots, but the full link has to be opened.
    EXPECT_THAT(urls->opened, ElementsAre(longLink));
    EXPECT_FALSE(IsOnScreen("UrlsView"));
}

TEST_F(Dialogs, TheNameFormKeepsAValidNameAndClosesOrSendsNothingWhenDismissed)
{
    const auto user = New<NamedUser>(std::nullopt);
    const auto controller = New<UserInformationInputViewController>(user, mediator);
    int closed = 0;
    controller->ViewClosed.Subscribe([&] { ++closed; });
    controller->ShowView();
    SettleViews();
    SaveScreenshot("UserInformationInputView");

    // Confirming the untouched field names nobody, and says why.
    Tap("Name");
    Type("\n");
    EXPECT_FALSE(TextOf("Error").empty());
    EXPECT_TRUE(IsOnScreen("UserInformationInputView"));
    // Tapping the field again clears the error, so the next entry starts without it.
    Tap("Name");
    EXPECT_EQ(TextOf("Error"), "");
    Type("Tabby\n");
    SettleViews();
    EXPECT_EQ(user->name, "Tabby");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(IsOnScreen("UserInformationInputView"));

    // A second form shares the counter, which therefore goes on from 1 to 2. Dismissing raises the
    // same close event as confirming, so only the name, still unset, tells the two apart.
    const auto nameless = New<NamedUser>(std::nullopt);
    const auto dismissed = New<UserInformationInputViewController>(nameless, mediator);
    dismissed->ViewClosed.Subscribe([&] { ++closed; });
    dismissed->ShowView();
    SettleViews();
    Tap("UserInformationInputView/Close");
    SettleViews();
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(IsOnScreen("UserInformationInputView"));
    EXPECT_EQ(nameless->name, std::nullopt);
}

TEST_F(Dialogs, TheAlertShowsItsTextAsGivenAndClosesFromEitherButton)
{
    // Each pass opens a fresh alert with its own counter, so a count of 1 means that this button
    // closed it exactly once.
    for (const std::string_view button : {"AlertView/Ok", "AlertView/Close"})
    {
        const Weak<IAlertView> alert = mediator->ShowAlertView();
        int closed = 0;
        alert->Closed.Subscribe([&] { ++closed; });
        alert->Show("Claim refused: -404");
        SettleViews();
        EXPECT_TRUE(alert->IsShowing());
        EXPECT_EQ(TextOf("AlertView/Message"), "Claim refused: -404");
        if (button == "AlertView/Ok")
            SaveScreenshot("AlertView");
        Tap(button);
        SettleViews();
        EXPECT_EQ(closed, 1) << button;
        EXPECT_FALSE(IsOnScreen("AlertView")) << button;
    }
}

} // namespace
} // namespace fizzmere::user_support

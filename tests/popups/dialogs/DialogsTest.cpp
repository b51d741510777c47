/*
 * Shows the general dialogs one by one and checks what each makes visible, how it closes and what
 * result it leaves behind. Most tests use the view manager and read the state that ShowView()
 * returned, which still holds the result after the view has closed. The speech bubble and two of
 * the views are built from small templates written in the tests, so that their timing, pooling and
 * pictures are known. The choice of the loading time is a plain calculation and is tested without
 * any view.
 */
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "popups/dialogs/AskForReviewView.h"
#include "popups/dialogs/FizzmereLogoView.h"
#include "popups/dialogs/LoadingScreenView.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/dialogs/TutorialSpeechBubble.h"
#include "tests/support/Templates.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/quads/UIResourceQuad.h"
#include "ui/widgets/quads/UITextureQuad.h"

namespace fizzmere::popups {

using DialogsTest = ViewTest;

TEST_F(DialogsTest, MessageBoxShowsOnlyWhatItIsGiven)
{
    // The null in fourth place leaves out the second button, and the fifth value brings up the
    // picture.
    const auto box = views->ShowView<MessageBoxView>({"Gate", "Come back tomorrow.", "Fine", nullptr, "key"});
    SettleViews();
    SaveScreenshot("MessageBoxView");
    const Weak<SceneObject> root = box->View()->Owner();
    EXPECT_FALSE(root->FindDescendant("Button1")->IsActiveSelf());
    EXPECT_TRUE(root->FindDescendant("Picture")->IsActiveSelf());
    EXPECT_EQ(root->Find("Dialog")->LocalPosition().y, 0);

    const auto question = views->ShowView<MessageBoxView>({"Leave?", "You will lose a life.", "Stay", "Leave"});
    SettleViews();
    EXPECT_FALSE(question->View()->Owner()->FindDescendant("Picture")->IsActiveSelf());
    // The index of the button becomes the closing result, 1 for this one and 0 for Button0.
    Tap("Button1");
    SettleViews();
    EXPECT_TRUE(question->ClosedWith(1));

    // Without any button text the first button still appears and reads "OK", so the box can always
    // be dismissed.
    const auto titleOnly = views->ShowView<MessageBoxView>({"Gate"});
    SettleViews();
    const Weak<SceneObject> bare = titleOnly->View()->Owner();
    EXPECT_EQ(bare->FindDescendant("Button0")->GetComponentInChildren<ui::UILabel>()->Text(), "OK");
    EXPECT_FALSE(bare->FindDescendant("Button1")->IsActiveSelf());
    EXPECT_FALSE(bare->FindDescendant("Picture")->IsActiveSelf());
    Tap("Button0");
    SettleViews();
    EXPECT_TRUE(titleOnly->ClosedWith(0));
}

TEST_F(DialogsTest, ReviewPromptReportsItsTick)
{
    const auto prompt = views->ShowView<AskForReviewView>();
    SettleViews();
    StepSeconds(1);
    Tap("Checkbox");
    SaveScreenshot("AskForReviewView");
    Tap("Yes");
    SettleViews();
    // The result is a structure carried by the closing state, and it is read after the prompt has
    // closed.
    const auto result = prompt->ClosingResult().Get<AskForReviewView::Result>();
    EXPECT_EQ(result.askForReviewViewResult, AskForReviewViewResult::FIVE_STARS);
    EXPECT_TRUE(result.dontAskAgain);

    const auto again = views->ShowView<AskForReviewView>();
    SettleViews();
    // Calls the handler by its name, without a button to tap. The result also shows that the tick
    // of the first prompt does not carry over to the second.
    again->View()->Owner()->SendMessage("DismissClicked");
    SettleViews();
    const auto dismissed = again->ClosingResult().Get<AskForReviewView::Result>();
    EXPECT_EQ(dismissed.askForReviewViewResult, AskForReviewViewResult::EXIT);
    EXPECT_FALSE(dismissed.dontAskAgain);
}

TEST_F(DialogsTest, TheLogoClosesItselfEachTimeItIsShown)
{
    // Must be in place before the first showing. A pool of one makes the second showing reuse the
    // view, and the duration of 1.6 lies between the two times checked below.
    Resources::Override("Views/FizzmereLogoView.template", R"({"UIElement": {"size": [640, 960]},
        "FizzmereLogoView": {"poolingAmount": 1, "logoAnimation": "#.", "duration": 1.6}, "ClipPlayer": {}})");
    Weak<FizzmereLogoView> first;
    // The second round proves that the timer starts again. The view is checked after 1.2 seconds,
    // which is less than 1.6, and after 2.4, which is more. If it kept the 2.4 seconds of the
    // first round, it would already be closing at the earlier check.
    for (int showing = 0; showing < 2; ++showing)
    {
        const auto logo = views->ShowView<FizzmereLogoView>();
        if (showing == 0)
            first = logo->View();
        else
            EXPECT_EQ(logo->View(), first) << "taken from its pool";
        StepSeconds(1.2f);
        EXPECT_FALSE(logo->View()->IsClosing());
        StepSeconds(1.2f);
        EXPECT_TRUE(logo->View()->IsClosing());
        // Lets the closing finish, so that the view is back in its pool before the next round asks
        // for one.
        SettleViews();
    }
}

TEST_F(DialogsTest, ProgressHidesAnEmptyTitle)
{
    // The first entry spells out the pair and thereby fixes the type of the list, so the second
    // can be written in bare braces.
    for (const auto& [title, shown] : {std::pair{"Signing in", true}, {"", false}})
    {
        const auto progress = views->ShowView<ProgressView>({title});
        SettleViews();
        EXPECT_EQ(progress->View()->Owner()->Find("Title")->IsActiveSelf(), shown) << title;
        progress->View()->Close(0);
        SettleViews();
    }
}

TEST_F(DialogsTest, TheSpeechBubbleTypesEachMessageAfresh)
{
    // A name with "#" refers to the child object defined under the same name, found later without
    // the sign. Toffee is the only character with an entry.
    const auto bubble = InstantiateJson(R"({"TutorialSpeechBubble": {"message": "#Text", "nameTagLabel": "#Name",
        "nameTagSprite": "#Tag", "characterTexture": "#Face",
        "characters": [{"character": "Toffee", "texture": "portrait-2", "color": "FF8000FF"}]},
        "#Text": {"base": "UI/Label", "size": [400, 100]}, "#Name": {"base": "UI/Label"},
        "#Tag": {"base": "UI/Sprite"}, "#Face": {"UIElement": {}, "UIResourceQuad": {}}})");
    const auto speech = bubble->GetComponent<TutorialSpeechBubble>();
    const auto text = bubble->Find("Text")->GetComponent<ui::UILabel>();
    speech->SetMessage("Tap two wafers.");
    StepSeconds(0.5f);
    EXPECT_GT(text->TypingProgress(), 0);
    // Replaces a message that is still being typed. No time passes before the next check, so the
    // progress has to drop to 0 within the call itself.
    speech->SetMessage("Now the donut.");
    EXPECT_EQ(text->TypingProgress(), 0);
    EXPECT_TRUE(bubble->IsActiveSelf());
    // An empty message hides the whole bubble, not just its text.
    speech->SetMessage("");
    EXPECT_FALSE(bubble->IsActiveSelf());

    // Ginger has no entry here, so the name stays empty instead of causing an error.
    speech->SetCharacter(level::Tutorial::Character::Ginger);
    EXPECT_EQ(bubble->Find("Name")->GetComponent<ui::UILabel>()->Text(), "");
    speech->SetCharacter(level::Tutorial::Character::Toffee);
    EXPECT_EQ(bubble->Find("Name")->GetComponent<ui::UILabel>()->Text(), "Toffee");
    EXPECT_EQ(bubble->Find("Face")->GetComponent<ui::UIResourceQuad>()->TextureResource(), "portrait-2");
}

TEST(LoadingScreensConfigTest, AnIntervalBeginsJustAboveItsLevel)
{
    // Each entry holds a level and the seconds that apply above it. Level 20 therefore still gets
    // 3 seconds from the entry at 0, and level 21 is the first to get 5.
    const LoadingScreensConfig three{{{0, 3}, {20, 5}, {50, 8}}};
    for (const auto& [level, seconds] : {std::pair{1, 3}, {20, 3}, {21, 5}, {50, 5}, {51, 8}, {500, 8}})
        EXPECT_EQ(three.DisplaySecondsForLevelProgress(level), seconds) << level;

    // A single entry applies even below its own level: level 1 gets the 4 seconds of the entry at
    // 30. Without entries the answer is 0.
    const LoadingScreensConfig one{{{30, 4}}};
    EXPECT_EQ(one.DisplaySecondsForLevelProgress(1), 4);
    EXPECT_EQ(one.DisplaySecondsForLevelProgress(90), 4);
    EXPECT_EQ(LoadingScreensConfig{}.DisplaySecondsForLevelProgress(7), 0);
}

class LoadingScreenTest : public ViewTest
{
protected:
    // The argument is a JSON array spliced into the template as it stands, so it needs its own
    // brackets and quotes. The override comes first, so that the view is built from it.
    Weak<SceneObject> Show(const std::string& textures)
    {
        Resources::Override("Views/LoadingScreenView.template",
                            R"({"UIElement": {"size": [640, 960]},
            "LoadingScreenView": {"poolingAmount": 1, "textures": )" +
                                textures + R"(, "portraitQuad": "#P", "landscapeQuad": "#L",
                "portraitLabel": "#PCaption", "landscapeLabel": "#LCaption"},
            "#P": {"UIElement": {}, "UITextureQuad": {}}, "#L": {"UIElement": {}, "UITextureQuad": {}},
            "#PCaption": {}, "#LCaption": {}})");
        state = views->ShowView<LoadingScreenView>();
        SettleViews();
        return state->View()->Owner();
    }

    static Ref<Texture> PictureOf(const Weak<SceneObject>& quad)
    {
        // Null when the quad's material holds no picture.
        return quad->GetComponent<ui::UITextureQuad>()->GetMaterial()->MainTexture();
    }

    // Kept so that a test can close the view after Show() has returned only its root object.
    Ref<ui::UIViewState> state;
};

TEST_F(LoadingScreenTest, ThePictureFollowsTheShapeOfTheScreen)
{
    const auto root = Show(R"(["portrait-1"])");
    EXPECT_EQ(PictureOf(root->Find("P")), Resources::Load<Texture>("portrait-1"));
    EXPECT_EQ(PictureOf(root->Find("L")), Resources::Load<Texture>("portrait-1"));
    // Landscape requires a width greater than the height. The square of 720 by 720 therefore
    // counts as portrait, just like 540 by 960.
    for (const auto& [width, height, isLandscape] : {std::tuple{1280, 720, true}, {720, 720, false}, {540, 960, false}})
    {
        Screen::Resize(width, height);
        // The view adapts while it runs, so frames have to pass after the resize.
        Step(2);
        EXPECT_EQ(root->Find("P")->IsActiveSelf(), !isLandscape) << width;
        EXPECT_EQ(root->Find("PCaption")->IsActiveSelf(), !isLandscape) << width;
        EXPECT_EQ(root->Find("L")->IsActiveSelf(), isLandscape) << width;
        EXPECT_EQ(root->Find("LCaption")->IsActiveSelf(), isLandscape) << width;
    }

    // Pooled, and without its picture.
    state->View()->Close(0);
    SettleViews();
    // The handle is still valid because the closed view waits in its pool instead of being
    // destroyed. Only then can the quad be asked whether it let go of the texture.
    ASSERT_TRUE(root);
    EXPECT_FALSE(PictureOf(root->Find("P")));
}

TEST_F(LoadingScreenTest, WithoutAPictureNoneIsShown)
{
    // An empty list and a name that leads to no texture end alike: the quad is hidden, while the
    // caption remains.
    for (const std::string textures : {"[]", R"(["No/Such/Picture"])"})
    {
        const auto root = Show(textures);
        EXPECT_FALSE(root->Find("P")->IsActiveSelf()) << textures;
        EXPECT_TRUE(root->Find("PCaption")->IsActiveSelf()) << textures;
        views->CloseAll();
        SettleViews();
    }
}

} // namespace fizzmere::popups

/*
 * Uses a form of two fields as a player would: it taps a field, posts text with control characters
 * in it, and checks the values, the error messages and the pixels where the keyboard appears. The
 * fixture builds the form from JSON, with a limit of five characters on the name and a different
 * validator on each field.
 */
#include "ui/forms/InputFieldsForm.h"

#include "engine/input/Input.h"
#include "tests/support/Pixels.h"
#include "tests/support/Templates.h"
#include "tests/support/ViewTest.h"
#include "ui/input/UIButton.h"

namespace fizzmere::ui {
namespace {

struct Form : ViewTest
{
    Form()
    {
        const auto view = InstantiateJson(R"({"UIElement": {"size": [640, 960]}, "UIView": {},
            "InputFieldsForm": {"fields": ["#Name", "#Mail"]},
            "#Name": {"base": "UI/Label", "text": "Name", "position": [0, 100], "InputField": {"Id": "name", "characterLimit": 5},
                "UIButton": {"receiver": "#.", "methodName": "OnSelected"}, "InputEmojiSanitizer": {}, "InputDefaultOrEmptyValidator": {}},
            "#Mail": {"base": "UI/Label", "text": "Mail", "InputField": {"Id": "mail"},
                "UIButton": {"receiver": "#.", "methodName": "OnSelected"}, "InputEmailValidator": {}}})");
        form = view->GetComponent<InputFieldsForm>();
        views->ShowViewInstance(view->GetComponent<UIView>());
        SettleViews();
    }

    static void Type(std::string text)
    {
        // The steps let the selected field take the text before a test looks at it.
        Input::PostText(std::move(text));
        Step(3);
    }

    Weak<InputFieldsForm> form;
};

TEST_F(Form, TypingFillsTheTappedFieldUpToTheLastKey)
{
    InputFieldsForm::Values submitted;
    form->Submit.Subscribe([&](const std::string&) { submitted = form->GetValues(); });
    Tap("Name");
    // The backspace removes the x, and of the remaining "Tabbycat" the limit of five keeps
    // "Tabby".
    Type("Tx\babbycat");
    Tap("Mail");
    Type("t@cats");
    // The line break submits the form, which fills the values compared below.
    Type(".org\n");
    EXPECT_EQ(submitted, (InputFieldsForm::Values{{"name", "Tabby"}, {"mail", "t@cats.org"}}));
    EXPECT_TRUE(form->IsInputValid());

    // Text that arrives after the submission must not change a field.
    Type("more");
    EXPECT_EQ(form->GetValues(), submitted);
}

TEST_F(Form, TheKeyboardShowsTheTextAndTakesTheBackKey)
{
    int backs = 0;
    const auto back = SceneObject::Create("Back", form->Owner())->AddComponent<UIButton>();
    back->Owner()->SetLayer(form->Owner()->Layer());
    back->clickOnEscapeKey = true;
    back->Clicked.Subscribe([&](UIButton&) { ++backs; });

    Tap("Name");
    Type("Tabby");
    // This point near the bottom right corner is covered by the keyboard while it is open.
    EXPECT_THAT(CaptureScreen().At(600, 20), IsRgb(244, 244, 244));
    SaveScreenshot("keyboard");
    PressBack();
    Step(2);
    // The first press closed the keyboard and must not reach the button as well; the second one
    // does.
    EXPECT_EQ(backs, 0);
    EXPECT_THAT(CaptureScreen().At(600, 20), testing::Not(IsRgb(244, 244, 244)));
    PressBack();
    EXPECT_EQ(backs, 1);
}

TEST_F(Form, AKeyboardDoesNotComeBackWithItsHiddenView)
{
    Tap("Name");
    Type("Tab");
    form->Owner()->SetActive(false);
    form->Owner()->SetActive(true);
    Type("by");
    // Looks for the late "by" alone, so the test leaves open whether "Tab" survives the hiding.
    EXPECT_EQ(form->GetValues().at("name").find("by"), std::string::npos);
}

TEST_F(Form, UntouchedAndMalformedFieldsAreNamed)
{
    // The name is tapped but not typed into, so it still shows its default text, which counts as
    // empty.
    Tap("Name");
    Tap("Mail");
    Type("cats.org");
    EXPECT_FALSE(form->IsInputValid());
    EXPECT_EQ(form->GetErrorMessage(), "Name cannot be empty\n'cats.org' Is not a valid email address\n");

    // Blanks around an emoji must count as empty too.
    form->SetFieldValues({{"name", " 🐈 "}});
    EXPECT_FALSE(form->IsInputValid("name"));
    // No field has this id, and an unknown id is reported as invalid.
    EXPECT_FALSE(form->IsInputValid("age"));
}

} // namespace
} // namespace fizzmere::ui

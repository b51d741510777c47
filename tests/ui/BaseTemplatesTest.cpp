/*
 * Shows the base UI templates inside a sample view and checks their boxes, their text and how
 * their buttons reach the view. Each test hands the JSON of its children to Show, which overrides
 * the view's template, opens the view and waits until it has settled. Show also keeps the view's
 * state, from which BoxOf and the tests read elements, labels and the closing result. Two tests
 * share the dialog fragment, and one of them adds a list to it.
 */
#include "core/types/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "tests/support/Templates.h"
#include "tests/support/ViewTest.h"
#include "tests/support/Widgets.h"
#include "ui/panels/UIListPanel.h"
#include "ui/text/UILabel.h"

namespace fizzmere::ui {
namespace {

// The two methods close the view with different results, so the result tells which of them ran.
struct SampleView : UIView
{
    void OnDismiss() { Close("dismissed"); }
    void OnBuy() { Close("bought"); }
};

class BaseTemplatesTest : public ViewTest
{
protected:
    BaseTemplatesTest()
    {
        // Templates refer to handlers by strings, so the names given here must match those in
        // methodName and onClose.
        TypeRegistry::Global()
            .Game()
            .Add<SampleView>("SampleView")
            .Base<UIView>()
            .Method("OnDismiss", &SampleView::OnDismiss)
            .Method("OnBuy", &SampleView::OnBuy);
    }

    // The children are spliced in between a comma and the closing brace, so the text must hold at
    // least one member and have no comma at either end. A second call replaces both the template
    // and the state.
    void Show(const std::string& children)
    {
        Resources::Override("Views/SampleView.template",
                            R"({"UIElement": {"size": [640, 960]}, "SampleView": {}, )" + children + "}");
        state = views->ShowView<SampleView>();
        SettleViews();
    }

    Rect BoxOf(std::string_view path) const
    {
        return GetElement(*state->View()->Owner()->Find(path))->GetRectInLocalPos();
    }

    Ref<UIViewState> state;
};

constexpr const char* dialog = R"(
    "#Frame": {"base": "UI/Dialog", "size": [560, 640], "title": "Out of moves", "onClose": "OnDismiss"},
    "#Text": {"base": "UI/Paragraph", "position": [0, 196], "size": [464, 104],
              "text": "So close! The kittens are still hungry. Take five more moves and finish the level?"},
    "#Panel": {"base": "UI/Panel", "position": [0, 40],
        "#Icon": {"base": "UI/Sprite", "position": [-152, 0], "spriteName": "wafer"},
        "#Goal": {"base": "UI/Heading", "position": [60, 30], "size": [280, 44], "text": "Wafers"},
        "#Bar": {"base": "UI/Bar", "position": [60, -26], "size": [280, 40], "fillAmount": 0.75, "text": "18 / 24"}},
    "#Buy": {"base": "UI/PrimaryButton", "position": [0, -116], "size": [360, 88], "text": "Play on   70[C]",
             "methodName": "OnBuy"},
    "#Quit": {"base": "UI/SecondaryButton", "position": [0, -216], "size": [240, 72], "text": "Give up",
              "textHeight": 28, "methodName": "OnDismiss"})";

TEST_F(BaseTemplatesTest, ADialogFollowsItsSizeAndItsButtonsReachTheView)
{
    Show(dialog);
    SaveScreenshot("dialog-portrait");
    EXPECT_THAT(BoxOf("Frame/Top").Center(), IsAt(0, 320));
    // The label is inset by 24 on either side of the 360 wide button, which leaves 312. Its 52
    // units of height run from -21 to 31, so its centre is 5 above the button's.
    EXPECT_THAT(BoxOf("Buy/Label"), IsRect(-156, -21, 312, 52));
    // The box has the bar's full inner size even at a fillAmount of 0.75: 280 x 40 less 6 on every
    // side is 268 x 28.
    EXPECT_THAT(BoxOf("Panel/Bar/Fill"), IsRect(-134, -14, 268, 28));
    Tap("Buy");
    SettleViews();
    EXPECT_EQ(state->ClosingResult().ToString(), "bought");

    Screen::Resize(1280, 720);
    Show(dialog);
    SaveScreenshot("dialog-landscape");
    // The expected place is the same as in portrait, since it follows from the frame's height in
    // the template: half of 640 is 320.
    EXPECT_THAT(BoxOf("Frame/Top").Center(), IsAt(0, 320));
    PressBack();
    SettleViews();
    EXPECT_EQ(state->ClosingResult().ToString(), "dismissed");
}

TEST_F(BaseTemplatesTest, EveryLabelStaysInsideItsBox)
{
    Show(R"(
        "#Frame": {"base": "UI/Dialog", "position": [0, -20], "size": [600, 820], "ribbon": "ribbon-blue",
                   "titleStyle": "UI/Styles/OnSky", "title": "Sternenturnier-Belohnungen", "hasClose": false},
        "#Coins": {"base": "UI/Counter", "position": [-150, 280], "text": "12 450"},
        "#Lives": {"base": "UI/Counter", "position": [90, 280], "size": [220, 56], "icon": "heart", "text": "29:59"},
        "#Number": {"base": "UI/Number", "position": [-130, 190], "text": "1 280"},
        "#Gold": {"base": "UI/Number", "position": [130, 190], "text": "Gold", "fontStyle": "UI/Styles/Gold"},
        "#Silver": {"base": "UI/OutlinedLabel", "position": [-130, 120], "text": "Silver", "fontStyle": "UI/Styles/Silver"},
        "#Bronze": {"base": "UI/OutlinedLabel", "position": [130, 120], "text": "Bronze", "fontStyle": "UI/Styles/Bronze"},
        "#Card": {"base": "UI/Card", "position": [0, 10], "size": [464, 140],
            "#Rich": {"UIElement": {}, "UIMultiLabel": {}, "position": [0, 18], "size": [400, 60], "textSize": 28,
                      "text": "Win <big>50[C]</big> every day", "defaultFontStyle": "UI/Styles/Cocoa",
                      "tagStyles": [["big", "UI/Styles/Gold", 44]]},
            "#Caption": {"base": "UI/Caption", "position": [0, -30], "text": "Größe, déjà vu, Привет"}},
        "#Bar": {"base": "UI/Bar", "position": [0, -100], "size": [464, 40], "fill": "bar-fill-gold", "fillAmount": 0.3},
        "#Danger": {"base": "UI/DangerButton", "position": [-124, -200], "size": [240, 88], "text": "Konto löschen"},
        "#Offer": {"base": "UI/GoldButton", "position": [124, -200], "size": [240, 88], "text": "$1.99"},
        "#Round": {"base": "UI/RoundButton", "position": [-110, -316]},
        "#Small": {"base": "UI/RoundButton", "position": [0, -316], "size": [72, 72], "icon": "music"},
        "#Mail": {"base": "UI/RoundButton", "position": [110, -316], "spriteName": "round-primary", "icon": "mail",
                  "#Badge": {"base": "UI/Badge", "position": [34, 32], "text": "3"}})");
    SaveScreenshot("base-templates");

    constexpr float Overhang = 10; // Outlines, shadows and descenders.
    for (const Weak<UILabel>& label : state->View()->Owner()->GetComponentsInChildren<UILabel>())
    {
        const Bounds drawn = label->GetMesh()->CalculateBounds();
        // Takes the larger overshoot of the two sides on each axis. For a label 100 wide with
        // glyphs from -58 to 45, that is max(58, 45) - 50 = 8, which passes. A negative excess
        // means that the text fits.
        const Vector2 excess = Vector2(glm::max(-drawn.min, drawn.max)) - label->Size() / 2.f;
        EXPECT_LT(std::max(excess.x, excess.y), Overhang) << label->Owner()->Path();
        // Checks both directions: a label with text must draw something, and one without text must
        // draw nothing.
        EXPECT_EQ(drawn.Size().x > 0, !label->Text().empty()) << label->Owner()->Path();
    }
}

TEST_F(BaseTemplatesTest, AListInADialogScrollsToItsLastRow)
{
    for (const Vector2Int& screen : {Vector2Int(540, 960), Vector2Int(1280, 720)})
    {
        Screen::Resize(screen.x, screen.y);
        // The addition begins with a comma because the dialog fragment ends without one.
        Show(std::string(dialog) + R"(, "#Panel/Icon": null, "#Panel/Goal": null, "#Panel/Bar": null,
            "#List": {"position": [0, 40], "UIElement": {"size": [440, 144]}, "UIListPanel": {"scrollAxis": "Vertical", "startFromTop": true}})");
        const auto list = state->View()->Owner()->GetComponentInChildren<UIListPanel>();
        list->BeginAdding();
        // Five rows of 48 make 240, but the list is 144 high, so the last row is out of sight
        // until the list scrolls by 96.
        for (const std::string goal : {"12 yellow wafers", "8 donuts", "3 milk bottles", "5 balloons", "2 cans"})
            list->AddToContent(
                GetElement(*InstantiateJson(R"({"base": "UI/Label", "size": [440, 48], "text": ")" + goal + "\"}")));
        list->EndAdding();
        // Items count from 0, so this is the fifth row.
        list->SetScrollToItem(4);
        StepSeconds(1);

        SaveScreenshot("list-" + std::to_string(screen.x));
        // Three rows fit into 144. With the last one at the bottom, its centre is one row height,
        // 48, below the centre of the list.
        EXPECT_NEAR(list->ScrollRoot()->Child(4)->Position().y, list->Owner()->Position().y - 48, 1);
        // The next round overrides the same template, so this round's view is closed first.
        views->CloseAll();
    }
}

} // namespace
} // namespace fizzmere::ui

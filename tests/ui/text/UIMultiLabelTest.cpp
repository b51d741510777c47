/*
 * Checks how tagged text is cut into lines and runs, and how a multi-label lays those runs out as
 * separate labels. The first test works on plain strings. The others share a 100 by 100 widget
 * whose font makes a letter of size 20 ten wide, and they read each run's box from the widget's
 * centre.
 */
#include "ui/text/multi_label/UIMultiLabel.h"

#include "core/text/Text.h"
#include "tests/support/BlockFont.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Widgets.h"
#include "ui/text/multi_label/TaggedText.h"

namespace fizzmere::ui {
namespace {

using testing::ElementsAre;
using testing::Field;

class UIMultiLabelTest : public EngineTest
{
protected:
    UIMultiLabelTest()
    {
        multi->defaultFont = New<BlockFont>();
        multi->tagStyles = {{"big", red, 40}};
        red->startColor = Color::Red();
    }

    UILabel& Run(int line, int run) const { return *At(At(multi->LabelLines(), line), run).label; }
    Rect BoxOf(int line, int run) const { return Run(line, run).Element()->GetRectInLocalPos(); }

    Ref<UIFontStyle> red = New<UIFontStyle>();
    Weak<UIMultiLabel> multi = AddWidget<UIMultiLabel>({100, 100});
};

TEST(TaggedText, SplitsIntoLinesAndRuns)
{
    // Lines are joined by "/" and runs by "|", each run as text:tags. A tag ends the run before
    // it, even when that run is empty, and open tags carry over a line break.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"Hi <b>you</b>", "Hi :|you:b|:", false},
        {"a\n\nb", "a:/:/b:", false},
        {"</b>x", ":|x:", true},
        {"<b>x", ":|x:b", true},
        {"<b>1<i>2\n3</b>4</i>", ":|1:b|2:b,i/3:b,i|4:i|:", false},
        {"< b>", "< b>:", false},
    };
    const auto describeRun = [](const SplitTextEntry& run) { return run.text + ":" + Join(run.tags, ","); };
    for (const auto& [text, runs, hasErrors] : cases)
    {
        const SplitText split = SplitTaggedText(text);
        EXPECT_EQ(Join(split.lines, "/", [&](const auto& line) { return Join(line, "|", describeRun); }), runs);
        EXPECT_EQ(split.hasErrors, hasErrors) << text;
    }
}

TEST_F(UIMultiLabelTest, RunsShareTheirBaseline)
{
    multi->SetText("ab<big>c</big>\n\n[C]");
    multi->SetPivot(UIPivot::TopLeft);
    Step();
    // The line is 40 high because of the c, so it reaches from 50 down to 10. The empty line takes
    // 20 more, which puts the sprite's box at -10 - 20 = -30.
    EXPECT_THAT(BoxOf(0, 0), IsRect(-50, 14, 20, 20));
    EXPECT_THAT(BoxOf(0, 1), IsRect(-30, 10, 20, 40));
    EXPECT_THAT(BoxOf(2, 0), IsRect(-50, -30, 16, 20));

    multi->SetPivot(UIPivot::BottomRight);
    EXPECT_THAT(BoxOf(2, 0), IsRect(34, -50, 16, 20));
}

TEST_F(UIMultiLabelTest, ShrinksOrWrapsToItsElement)
{
    multi->SetPivot(UIPivot::TopLeft);
    multi->SetText("aaaaaaaaa <b>bbbbbbbbbb</b>");
    Step(2);
    EXPECT_THAT(multi->container->Size(), IsAt(50, 50));
    // At full size the text is 100 + 100 wide, so an element of 100 halves it.
    EXPECT_THAT(BoxOf(0, 0), IsRect(-50, 40, 50, 10));
    EXPECT_THAT(BoxOf(0, 1), IsRect(0, 40, 50, 10));

    GetElement(*multi)->SetSize({300, 100});
    EXPECT_THAT(BoxOf(0, 1), IsRect(-50, 30, 100, 20));

    multi->SetSizingMode(MultiLabelSizingMode::WordWrap);
    GetElement(*multi)->SetSize({120, 100});
    // Only 120 fits, so the text breaks at its space, and the bold run comes second on the new
    // line.
    EXPECT_THAT(BoxOf(1, 1), IsRect(-60, 10, 100, 20));
}

TEST_F(UIMultiLabelTest, TheInnermostTagDecidesTheLook)
{
    multi->SetText("<b><big>x</big></b><big><b>y</b></big>");
    multi->SetAlpha(0.5f);
    // Run 2 is x and run 6 is y, because the tags around them leave empty runs that count too.
    EXPECT_EQ(Run(0, 2).GetColor(), Color::Red().WithAlpha(0.5f));
    EXPECT_EQ(Run(0, 2).TextHeight(), 40);
    EXPECT_EQ(Run(0, 6).GetColor(), Color::White().WithAlpha(0.5f));
    EXPECT_EQ(Run(0, 6).TextHeight(), 20);

    multi->SetText("z<b>y</b>");
    multi->SetDefaultFontStyle(red);
    // The styles follow the tags of the current text: big is gone and b has gained an entry.
    EXPECT_THAT(multi->tagStyles, ElementsAre(Field(&TagStyle::tag, "b")));
    EXPECT_EQ(Run(0, 0).FontStyle(), red);
}

TEST_F(UIMultiLabelTest, KeepsOneLabelForEachRun)
{
    multi->Owner()->SetActive(false);
    for (const std::string text : {"a\nb\nc\nd", "a", "x\ny\nz"})
        multi->SetText(text);
    multi->Owner()->SetActive(true);
    Step();
    EXPECT_EQ(multi->container->Owner()->ChildCount(), 3);
    EXPECT_EQ(Run(2, 0).Text(), "z");
    EXPECT_EQ(Run(2, 0).GetMesh()->VertexCount(), 4);
}

} // namespace
} // namespace fizzmere::ui

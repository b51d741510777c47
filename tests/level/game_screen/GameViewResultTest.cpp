/*
 * Wins a level with chosen points and checks the result that follows: the hero's animation, the
 * singers, the stars, the buttons and the hold on requests. WinWith tops the points up between the
 * goal being reached and the result's stage coming up, and the tests then read the scene objects
 * below that stage. The test of the labels takes the same path by hand, because it has to change
 * their font before the winning tap.
 */
#include "level/game_screen/GameViewResult.h"

#include "board_view/audio/SingingBand.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Scene.h"
#include "game/boot/RequestControl.h"
#include "level/data/LevelDifficultyModifiers.h"
#include "level/game_screen/AnimatingStars.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::level {
namespace {

using game::RequestControl;

// Calls the level with index 0 hard and no other; indices count from 0, so that is level 1.
struct FirstLevelIsHard : ILevelDifficultyModifier
{
    bool IsLevelHard(const LevelProxy& level) const override { return level.Index() == 0; }
};

/// Level 1 has the thresholds 2000, 5000 and 7000, and has never been won.
class GameViewResultTest : public GameScreenTest
{
protected:
    /// Wins the level with exactly these points, and steps until the result runs.
    void WinWith(int points, bool hard = false)
    {
        parameters->showLevelResult = true;
        parameters->disableAftermath = true;
        BootWith({.moves = 1});
        // Registered after the boot and before the screen is shown, so the rule is in place when
        // the screen begins the level.
        if (hard)
            Built<ILevelDifficultyModifiersRegistry>()->Register(New<FirstLevelIsHard>());
        ShowScreen();
        WaitForFirstMove();
        // Taken before the winning tap, so that the result's own hold can be told from those
        // already there.
        requestsBefore = RequestDepth();

        player.TapCell(YellowGroup);
        ASSERT_TRUE(StepUntil([] { return Session().State() == SessionState::GoalReached; }));
        // Adds only the difference: if the tap gave 300 points and 2000 are wanted, 1700 are
        // added. This has to come before the stage appears, as the result depends on the points.
        Session().AddPoints(points - Session().Points());
        ASSERT_TRUE(StepUntil([] { return Stage()->IsActiveSelf(); }));
        Step(5);
    }

    // Inactive objects are searched too, because the stage is looked up before it is shown.
    static Weak<GameViewResult> Result() { return Scene::FindComponent<GameViewResult>(Inactive::Include); }
    static Weak<SceneObject> Stage() { return Result()->Owner()->Find("Sky"); }
    static bool Shown(std::string_view path) { return Stage()->Find(path)->IsActiveInHierarchy(); }

    // Gives the indices of the band's slots that are active in the scene, in rising order. Being
    // active does not mean singing; AnySinging tells that.
    static std::vector<int> SingingSlots()
    {
        std::vector<int> active;
        const auto slots = Result()->Band()->Slots();
        for (int i = 0; i < std::ssize(slots); ++i)
            if (slots[i]->Owner()->IsActiveInHierarchy())
                active.push_back(i);
        return active;
    }

    /// Once it has landed, the hero stands on the ribbon rather than behind it.
    static void ExpectTheHeroOnTheRibbon()
    {
        const Weak<SceneObject> ribbon = Stage()->Find("Stage/Ribbon");
        // The ribbon's top edge is its centre plus half its height, and the hero may be up to 6
        // units lower. A ribbon at 100 with a height of 40 has its top at 120, so the hero must be
        // at 114 or above. Both are children of the same object, so their local positions can be
        // compared.
        const float top = ribbon->LocalPosition().y + ribbon->GetComponent<ui::UIElement>()->Size().y / 2;
        EXPECT_GE(Stage()->Find("Stage/Hero")->LocalPosition().y, top - 6);
    }

    /// How many holds keep requests back.
    static int RequestDepth()
    {
        // The holds are counted by lifting them: one is lifted at a time until requests are
        // enabled, and then as many are put back. With two holds the first loop runs twice, the
        // second restores both, and 2 is returned. The balance matters, since the tests compare
        // this depth before and after.
        int depth = 0;
        for (; !RequestControl::IsRequestsBlocked.Enabled(); ++depth)
            RequestControl::IsRequestsBlocked += true;
        for (int i = 0; i < depth; ++i)
            RequestControl::IsRequestsBlocked += false;
        return depth;
    }

    int requestsBefore = 0;
};

TEST_F(GameViewResultTest, AFirstWinOffersOnlyTheNextLevelAndAPressDuringTheStarsEndsItWithoutASong)
{
    // 5000 is exactly the second threshold, so this is a win with two stars.
    WinWith(5000);
    EXPECT_FALSE(Shown("Stage/Buttons/BackToMap"));
    EXPECT_FALSE(Shown("Stage/Buttons/Encore"));
    EXPECT_TRUE(Shown("Stage/Buttons/Next"));
    EXPECT_TRUE(Result()->Owner()->GetComponent<ClipPlayer>()->IsPlaying("Fly"));
    EXPECT_EQ(SingingSlots(), (std::vector{1, 2}));
    // While it runs, the result adds one hold of its own to those from before the tap.
    EXPECT_EQ(RequestDepth(), requestsBefore + 1);

    // After 1.3 seconds the stars are still coming in, so the press has to cut them short and the
    // band must not start to sing.
    StepSeconds(1.3f);
    Tap("Next");
    ASSERT_TRUE(StepUntil([this] { return playEndedCount == 1; }));
    EXPECT_EQ(parameters->postLevelAction, PostLevelAction::PlayNextLevel);
    EXPECT_FALSE(Shown("Stage/Buttons"));
    EXPECT_FALSE(Result()->Band()->AnySinging());
    EXPECT_EQ(RequestDepth(), requestsBefore);
}

TEST_F(GameViewResultTest, ThreeStarsFlyInHalfSeeThroughAndTheWholeBandSingsTheScore)
{
    // 7000 is exactly the third threshold; reaching a threshold is enough for its star.
    WinWith(7000);
    EXPECT_TRUE(Result()->Owner()->GetComponent<ClipPlayer>()->IsPlaying("Soar"));
    StepSeconds(5);

    EXPECT_EQ(SingingSlots(), (std::vector{0, 1, 2, 3}));
    EXPECT_TRUE(Result()->Band()->AnySinging());
    ExpectTheHeroOnTheRibbon();
    EXPECT_EQ(Stage()->Find("Stage/Score")->GetComponent<ui::UILabel>()->Text(), "7000");
    for (const std::string_view star : {"Stage/Stars/First/Star", "Stage/Stars/Second/Star", "Stage/Stars/Third/Star"})
    {
        const Weak<SceneObject> sprite = Stage()->Find(star);
        EXPECT_TRUE(sprite->IsActiveInHierarchy()) << star;
        EXPECT_NEAR(sprite->LocalScale().x, 1, 1e-4) << star;
        EXPECT_NEAR(sprite->GetComponent<ui::UISprite>()->GetColor().a, 0.5f, 0.01f) << star;
    }
    // Five seconds on, the result has not ended by itself; it takes the press on Next.
    EXPECT_EQ(playEndedCount, 0);
    Tap("Next");
    EXPECT_TRUE(StepUntil([this] { return playEndedCount == 1; }));
}

TEST_F(GameViewResultTest, TheStagesLabelsAreDrawnAheadWhileTheLevelCompletesAsTheyThenPrint)
{
    parameters->showLevelResult = true;
    parameters->disableAftermath = true;
    BootWith({.moves = 1});
    ShowScreen();
    const auto font = New<ui::RecordingFont>();
    const std::vector<Weak<ui::UILabel>> labels = Stage()->GetComponentsInChildren<ui::UILabel>(Inactive::Include);
    // The font has to be in place before the winning tap, or the drawing ahead would go to the
    // labels' own font and not be recorded.
    for (const Weak<ui::UILabel>& label : labels)
        label->SetFont(font);
    WaitForFirstMove();
    player.TapCell(YellowGroup);
    ASSERT_TRUE(StepUntil([] { return Session().State() == SessionState::Completed; }));
    EXPECT_TRUE(font->drawnAhead.empty()) << "not in the frame that completes the level";

    std::vector<ui::RecordingFont::Call> drawnBefore;
    // The copy is renewed at each check while the stage is hidden. Once the stage is active the
    // early return leaves it alone, so it ends up holding only what was drawn before the stage
    // came into sight.
    ASSERT_TRUE(StepUntil([&] {
        if (Stage()->IsActiveSelf())
            return true;
        drawnBefore = font->drawnAhead;
        return false;
    }));

    // Each label with a text asks first for what was drawn ahead of it last, whole.
    std::size_t printed = 0;
    for (const Weak<ui::UILabel>& label : labels)
        if (!label->Text().empty())
        {
            const std::u16string text = ToUtf16(label->Text());
            const auto wasDrawn = [&](const ui::RecordingFont::Call& call) { return call.text == text; };
            const auto request = std::ranges::find_if(font->requested, wasDrawn);
            ASSERT_NE(request, font->requested.end()) << label->Text();
            // The whole call is looked for, not just its text, so a text drawn ahead in another
            // way than the label asks for does not pass.
            EXPECT_NE(std::ranges::find(drawnBefore, *request), drawnBefore.end()) << label->Text();
            ++printed;
        }
    // Keeps the loop from passing on labels that are all empty.
    EXPECT_GE(printed, 2u);
}

TEST_F(GameViewResultTest, OneStarLeavesOnlyTheMiddleSinger)
{
    // 2000 is exactly the first threshold. Slot 2 is the one that sings for one, two and three
    // stars alike.
    WinWith(2000);
    EXPECT_TRUE(Result()->Owner()->GetComponent<ClipPlayer>()->IsPlaying("Hop"));
    EXPECT_EQ(SingingSlots(), (std::vector{2}));
    StepSeconds(4);
    EXPECT_TRUE(Shown("Stage/Stars/First/Star"));
    EXPECT_FALSE(Shown("Stage/Stars/Second/Star"));
    ExpectTheHeroOnTheRibbon();
}

TEST_F(GameViewResultTest, AHardLevelMovesOneAnimationUpAndShowsItsOwnStars)
{
    // The same points on an ordinary level play "Fly". Here the animation is "Soar", that of three
    // stars, while the singers and the shown stars stay those of two.
    WinWith(5000, true);
    ASSERT_TRUE(Session().IsHard());
    EXPECT_TRUE(Result()->Owner()->GetComponent<ClipPlayer>()->IsPlaying("Soar"));
    EXPECT_EQ(SingingSlots(), (std::vector{1, 2}));
    StepSeconds(4);
    for (const std::string_view star : {"Stage/Stars/First/Star", "Stage/Stars/Second/Star", "Stage/Stars/Third/Star"})
        EXPECT_EQ(Stage()->Find(star)->GetComponent<ui::UISprite>()->SpriteName(), "star-purple") << star;
    // The third star has the hard level's sprite as well, but it stays hidden, since 5000 points
    // earn only two.
    EXPECT_FALSE(Shown("Stage/Stars/Third/Star"));
}

} // namespace
} // namespace fizzmere::level

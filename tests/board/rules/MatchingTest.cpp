/*
 * Checks the way from a tap to its result: how groups are formed and limited, what they score and
 * leave, and when a tap is refused. Further tests cover the shuffle that follows when no match is
 * left, and the random draws and weighted picks on their own. Boards are written as rows of text
 * centred on {0, 0}, so nine pieces in a row reach from x = -4 to 4.
 */
#include "board/rules/ClickSystem.h"
#include "board/rules/RandomSystem.h"
#include "board/rules/ScoreSystem.h"
#include "board/rules/ShuffleSystem.h"
#include "board/rules/SimpleLottery.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Colorable.h"
#include "board/rules/components/Matchable.h"
#include "board/rules/components/Power.h"
#include "level/data/LevelLayout.h"
#include "tests/support/BoardTest.h"

namespace fizzmere::board {
namespace {

using testing::ElementsAre;
using MatchingTest = BoardTest;

// Each group contains the middle cell, where the tap lands and the new piece appears. A group of
// five scores 5 * 100 + 1000 = 1500.
TEST_F(MatchingTest, TheSizeOfAGroupDecidesItsScoreAndWhatItLeaves)
{
    const std::tuple<std::string, int, std::string> cases[] = {
        {"_ _ _ _ r _ _ _ _", 0, "_ _ _ _ r _ _ _ _"},         {"_ _ _ r r r r _ _", 200, "_ _ _ _ _ _ _ _ _"},
        {"_ _ _ r r r r r _", 1500, "_ _ _ _ Rocket _ _ _ _"}, {"r r r r r r r _ _", 4050, "_ _ _ _ Bomb _ _ _ _"},
        {"r r r r r r r r r", 11800, "_ _ _ _ Magic _ _ _ _"},
    };
    for (const auto& [before, score, after] : cases)
    {
        Load({before});
        const int turns = simulation->TurnCounter();
        Tap({0, 0});
        EXPECT_THAT(Rows(), ElementsAre(after));
        EXPECT_EQ(points, score) << before;
        // A tap on a single piece scores nothing and must not use up a turn.
        EXPECT_EQ(simulation->TurnCounter() - turns, score > 0 ? 1 : 0) << before;
    }
    // Looks at the last case: the Magic keeps the colour of the group it came from.
    EXPECT_EQ(ColorOf(PieceAt({0, 0})), ColorType::Red);
}

TEST_F(MatchingTest, AMergeLandsAfterEighteenStepsAndHoldsTheBoardUntilThen)
{
    Load({"_ _ Safe _ _", "b _ _ _ _", "g g g g g"});
    simulation->Hit(Point(0, -1));
    // A second hit on the same group while it is merging, which must not start another merge or
    // score twice.
    simulation->Hit(Point(1, -1));
    StepBoard(17);
    EXPECT_EQ(points, 0);
    StepBoard();
    EXPECT_EQ(points, 1500);
    StepBoard(2);
    // The blue piece still hangs in its row although the green one below it has gone; it reaches
    // the bottom once the board settles.
    EXPECT_THAT(Rows(), ElementsAre("_ _ Safe _ _", "b _ _ _ _", "_ _ Rocket _ _"));
    player.Settle();
    EXPECT_EQ(Rows().back(), "b _ Rocket _ _");
}

TEST_F(MatchingTest, GroupsStopAtHolesAndCagesAndReportTheLevelsCap)
{
    Load({"r r . r r r+Cage r r r"});
    // The hole is at x = -2 and the cage at x = 1, so the reds form groups of 2, 2 and 3, and the
    // caged one belongs to none.
    const auto sizeAt = [&](int x) { return PieceAt({x, 0}).Get<Matchable>().GroupSize(); };
    EXPECT_THAT((std::array{sizeAt(-4), sizeAt(0), sizeAt(1), sizeAt(2)}), ElementsAre(2, 2, 0, 3));

    Load({"r r r r r r r r r"});
    // Load has filled the level's elements; loading it once more adds the cap of 6 as the last
    // argument.
    simulation->LoadLevel(*level, level::LevelDifficulty::Normal, 1, 6);
    player.Settle();
    EXPECT_EQ(sizeAt(0), 6);
    Tap({0, 0});
    // The capped size of 6 decides the piece, a Rocket in place of the Magic that nine would make,
    // while the points still count all nine.
    EXPECT_THAT(Rows(), ElementsAre("_ _ _ _ Rocket _ _ _ _"));
    EXPECT_EQ(points, 9 * 100 + 1000);
}

TEST_F(MatchingTest, ATapIsRefusedByThePredicateTheUpperLimitAndARunningBoard)
{
    const auto clicks = simulation->GetWorld().GetSystem<ClickSystem>();
    int taps = 0;
    clicks->LocationClicked.Subscribe([&](Point) { ++taps; });
    // The piece named "few" allows groups of up to 2, but makes three with the two reds beside it,
    // so a tap on it does nothing.
    Load({"g g few r r"}, {{"few", {"Wafer", R"({"Colorable": {"Color": 0}, "Matchable": {"max": 2}})"}}});

    Tap({0, 0});
    clicks->predicate = [](Entity& piece) { return ColorOf(piece) == ColorType::Red; };
    Tap({-1, 0});
    EXPECT_EQ(simulation->TurnCounter(), 0);

    simulation->Hit(Point(1, 0));
    StepBoard();
    // The board is still running from the hit before, so this one neither takes a turn nor is
    // reported as a click.
    simulation->Hit(Point(1, 0));
    player.Settle();
    EXPECT_EQ(simulation->TurnCounter(), 1);
    // The two refused taps on a resting board are still reported, along with the one that was
    // accepted.
    EXPECT_EQ(taps, 3);
}

TEST_F(MatchingTest, ABoardWithoutMatchesIsShuffledAroundItsCagedPieces)
{
    int shuffles = 0;
    simulation->GetWorld().GetSystem<ShuffleSystem>()->ShuffleComplete.Subscribe(
        [&](const EntityList&) { ++shuffles; });
    for (int seed = 1; seed <= 10; ++seed)
    {
        Load({"r g b", "y r+Cage p", "v Safe r"}, {}, seed);
        // One shuffle for each load so far: a single one must be enough to give a match.
        EXPECT_EQ(shuffles, seed);
        // Two reds are free and no other colour occurs twice, so the one possible match is that
        // pair, tapped at either end.
        EXPECT_EQ(player.PossibleTaps().size(), 2u);
        EXPECT_THAT(Rows()[1], testing::HasSubstr(" r+Cage "));
        // A shuffle moves pieces about and must not leave a cell empty.
        EXPECT_THAT(Rows(), testing::Each(testing::Not(testing::HasSubstr("_"))));
        EXPECT_FALSE(simulation->NoPossibleMatches());
    }
}

TEST_F(MatchingTest, APieceBesideTheBoardTakesNoPartInAShuffle)
{
    for (int seed = 1; seed <= 10; ++seed)
    {
        level->elements = level::LevelLayout{{"r g b r"}, {}}.ToElements();
        // This piece lies outside the row; if it were shuffled in, it would change places with a
        // piece that has a cell.
        level->elements.push_back({"Wafer", R"({"BoardPosition": {"x": 3, "y": 3}, "Colorable": {"Color": 0}})"});
        simulation->LoadLevel(*level, level::LevelDifficulty::Normal, seed, 0);
        player.Settle();

        // Had a piece on the board lost its cell, a new one would have come to fill it.
        EXPECT_EQ(Pieces("Wafer").size(), 5u) << seed;
        // The two taps are the two reds of the row, brought together.
        EXPECT_EQ(player.PossibleTaps().size(), 2u) << seed;
    }
}

TEST_F(MatchingTest, SomeBoardsCannotBeHelped)
{
    // Four different colours can't match, and the safe keeps the two reds apart. The Rocket can be
    // tapped alone, so that board is not stuck.
    const std::pair<std::string, bool> cases[] = {{"r g b y", true}, {"r Safe r", true}, {"r g Rocket", false}};
    for (const auto& [row, isStuck] : cases)
    {
        Load({row});
        EXPECT_EQ(simulation->NoPossibleMatches(), isStuck) << row;
        EXPECT_THAT(Rows(), ElementsAre(row));
    }
}

TEST_F(MatchingTest, PiecesWithoutARealColourShuffleLikeAnyOthers)
{
    level->defaultSpawnTypes = {{{"Wafer"}, 1}};
    Load({"_ g _"});
    // The two colourless pieces start on either side of the green one, and count as a match once
    // they are neighbours.
    EXPECT_THAT(Rows()[0], testing::HasSubstr("? ?"));
}

TEST(BoardRandom, ShufflingDrawsOnceForEveryItemButTheLast)
{
    const auto shuffler = New<RandomSystem>();
    const auto counter = New<RandomSystem>();
    shuffler->Reset(0);
    counter->Reset(0);
    std::vector list{0, 1, 2, 3, 4};
    // Each draw picks from the places not yet settled, front to back. 0.726 * 5 gives 3, which
    // makes 3 1 2 0 4; 0.817 * 4 gives 3, so place 1 swaps with 4: 3 4 2 0 1. Then 0.768 * 3 gives
    // 2 for 3 4 1 0 2, and 0.558 * 2 gives 1 for 3 4 1 2 0.
    shuffler->ShuffleList(list);

    // Seed 0 starts with 0.726, 0.817, 0.768 and 0.558.
    EXPECT_THAT(list, ElementsAre(3, 4, 1, 2, 0));
    for (int draw = 0; draw < 4; ++draw)
        counter->Value();
    // Equal next values show that the shuffle took four draws, so later random results stay in
    // step.
    EXPECT_EQ(shuffler->Value(), counter->Value());
}

TEST(BoardRandom, TheLotteryPicksByWeight)
{
    SimpleLottery<char> lottery;
    // An empty lottery gives the item type's default value.
    EXPECT_EQ(lottery.PickRandomItem(0.5f), '\0');
    lottery.Add(1, 'a');
    lottery.Add(0, 'b');
    lottery.Add(2, 'c');
    // The weights add up to 3: 0.25 * 3 = 0.75 falls within the first 1, while 0.5 * 3 = 1.5 is
    // past it, and b with no weight is skipped.
    EXPECT_EQ(lottery.PickRandomItem(0.25f), 'a');
    EXPECT_EQ(lottery.PickRandomItem(0.5f), 'c');
}

} // namespace
} // namespace fizzmere::board

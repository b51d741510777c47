/*
 * Plays short moves beside blockers, containers and dispensers, and checks how each reacts to
 * matches, power hits and the end of a turn. Tap goes through a player's move, while Boost strikes
 * one piece directly, so a test can choose whether a match with its colour takes part. The
 * expected rows list a cell's contents joined by plus signs, with an underscore for an empty cell.
 */
#include "board/rules/HittableSpawnerSystem.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Matchable.h"
#include "tests/support/BoardTest.h"

namespace fizzmere::board {
namespace {

using testing::ElementsAre;

struct BlockersTest : BoardTest
{
    int HitpointsAt(Point cell) const { return PieceAt(cell).Get<Health>().Hitpoints(); }

    // A power hit brings no colour and touches no neighbours, and the board settles before the
    // test goes on.
    void Boost(Point cell)
    {
        PieceAt(cell).Get<Hittable>().Hit(HitType::Power, 0);
        player.Settle();
    }
};

TEST_F(BlockersTest, AMatchReachesWhatItsKindAndColourAllow)
{
    // The piece stands beside a matched pair of reds, and the second text is what is left of it. A
    // cage of the same colour breaks and leaves its wafer, whereas a bubble of that colour goes
    // together with its wafer.
    const std::pair<std::string, std::string> cases[] = {
        {"Crate", "_"},    {"Safe", "Safe"},     {"red", "_"},         {"blue", "Present"},
        {"Rat", "Rat"},    {"r+Cage", "r"},      {"b+Cage", "b+Cage"}, {"b+Bubble", "b+Bubble"},
        {"r+Bubble", "_"}, {"Rocket", "Rocket"},
    };
    for (const auto& [before, after] : cases)
    {
        Load({"r r " + before}, {{"red", {"Present", R"({"Colorable": {"Color": 0}})"}},
                                 {"blue", {"Present", R"({"Colorable": {"Color": 2}})"}}});
        Tap({0, 0});
        EXPECT_THAT(Rows(), ElementsAre("_ _ " + after)) << before;
    }
}

TEST_F(BlockersTest, ACagedPieceFallsTwoStepsAfterItsCageBreaks)
{
    Load({"Cage+g", "_"});
    EXPECT_EQ(ColorOf(PieceAt({0, 0})), ColorType::Green);
    PieceAt({0, 0}).Get<Health>().DoDamage(1, false);
    // The wafer is free by now but still hangs in place with the board running; only the third
    // step moves it.
    StepBoard(2);
    EXPECT_THAT(Rows(), ElementsAre("g", "_"));
    EXPECT_TRUE(simulation->IsRunning());
    StepBoard();
    EXPECT_THAT(Rows(), ElementsAre("_", "g"));
}

TEST_F(BlockersTest, ALargeBlockerFillsAndFreesAllItsCellsAndTakesOneHitAMove)
{
    Load({"y b _", "_ _ r", "big _ r"}, {{"big", {"Sofa", R"({"Health": {"Hitpoints": 2}})"}}});
    // Both reds touch the Sofa, yet it loses one of its two hitpoints and stays.
    Tap({1, 0});
    EXPECT_THAT(Rows(), ElementsAre("y b _", "Sofa Sofa _", "Sofa Sofa _"));
    // This cell is not the one where the Sofa was placed, but it leads to the same piece. Its last
    // hitpoint frees all four cells, and the wafers above drop two rows.
    Boost({0, 0});
    EXPECT_THAT(Rows(), ElementsAre("_ _ _", "_ _ _", "y b _"));
}

TEST_F(BlockersTest, AContainerLosesOneHeldPieceAtEachHit)
{
    level->collectGoals = {{{"Milk"}, 3}};
    Load({"MilkCrate+Milk+Milk+Milk"});
    // The hitpoints equal the number of Milk pieces held.
    EXPECT_EQ(HitpointsAt({0, 0}), 3);
    Boost({0, 0});
    Boost({0, 0});
    EXPECT_THAT(Rows(), ElementsAre("MilkCrate+Milk"));
    Boost({0, 0});
    EXPECT_THAT(Rows(), ElementsAre("_"));
    EXPECT_TRUE(simulation->IsGoalComplete());
}

TEST_F(BlockersTest, APaintPotTakesTheFirstColourOrElseOneOfTheLevels)
{
    Load({"g g PaintPot b b Safe PaintPot"});
    Tap({-2, 0});
    // The blue match comes too late: the pot took green from the first match and keeps it.
    Tap({0, 0});
    EXPECT_EQ(ColorOf(PieceAt({-1, 0})), ColorType::Green);
    EXPECT_EQ(HitpointsAt({-1, 0}), 1);
    // No match is involved, so the pot has to draw a colour from those of the level.
    Boost({3, 0});
    EXPECT_EQ(ColorOf(PieceAt({3, 0})), ColorType::Red);

    // The Balloon outweighs the wafer 50 to 1 but names no colour, so pink is the only one to
    // draw.
    level->defaultSpawnTypes = {{{"Balloon"}, 50}, {level::WaferType(ColorType::Pink), 1}};
    Load({"PaintPot"});
    Boost({0, 0});
    EXPECT_EQ(ColorOf(PieceAt({0, 0})), ColorType::Pink);
}

TEST_F(BlockersTest, AFridgeHealsAfterATurnWithoutDamage)
{
    Load({"Fridge r r g g b b"});
    // The first match touches the Fridge and leaves it at 1. The second is out of reach, so it
    // heals to 2, and the third shows that it heals no further.
    for (const auto& [x, hitpoints] : {std::pair(-2, 1), std::pair(0, 2), std::pair(2, 2)})
    {
        Tap({x, 0});
        EXPECT_EQ(HitpointsAt({-3, 0}), hitpoints);
    }
}

TEST_F(BlockersTest, JamSpreadsAfterEveryTurnThatMissesIt)
{
    level->collectGoals = {{{"Jam"}, 99}};
    Load({"y+Cage Jam p r r Safe g g"});
    // The level asks for 99, but the goal is set to the one Jam that is on the board.
    EXPECT_EQ(Goal(0).Goal(), 1);
    Tap({2, 0});
    // The Jam spreads over the free wafer, not over the caged one, and each new Jam adds to what
    // is left to collect.
    EXPECT_THAT(Rows(), ElementsAre("y+Cage Jam Jam r r Safe _ _"));
    EXPECT_EQ(Goal(0).AmountLeft(), 2);
    Tap({0, 0});
    // This match touches the new Jam and breaks it, so nothing spreads at the end of the turn.
    EXPECT_EQ(Goal(0).AmountLeft(), 1);
    Boost({-3, 0});
    EXPECT_TRUE(simulation->IsGoalComplete());
}

TEST_F(BlockersTest, TheBoardRestsOnlyOnceItKnowsWhatTheJamHasLeftToMatch)
{
    Load({"Jam r r b Safe g g"});
    std::vector<bool> stuckAtRest;
    // Subscribed after loading, so that only the rest after the move below is noted.
    simulation->IsRunningChanged.Subscribe(simulation.Get(), [&] {
        if (!simulation->IsRunning())
            stuckAtRest.push_back(simulation->NoPossibleMatches());
    });
    Tap({2, 0});
    EXPECT_THAT(Rows(), ElementsAre("Jam Jam r b Safe _ _"));
    // Exactly one entry: the board must not report rest before the Jam has covered one of the two
    // reds, which were the last match.
    EXPECT_THAT(stuckAtRest, ElementsAre(true));
}

TEST_F(BlockersTest, ANewAttemptInheritsNeitherATurnNorAHit)
{
    const std::vector<std::string> rows{"Jam r r Safe g g"};
    Load(rows);
    simulation->Hit(Point(-2, 0));
    StepBoard();
    // Loads the level again in the middle of a move that has struck beside the Jam. A turn carried
    // over would add a Jam at once, and a hit carried over would keep the next turn from
    // spreading.
    Load(rows);
    EXPECT_EQ(Pieces("Jam").size(), 1u);
    Tap({1, 0});
    EXPECT_EQ(Pieces("Jam").size(), 2u);
}

TEST_F(BlockersTest, DispensersGiveAPieceAtEachHit)
{
    level->collectGoals = {{{"Cookie"}, 5}};
    Load({"CookieJar Toaster g Safe Bomb"});
    Boost({-2, 0});
    EXPECT_EQ(Goal(0).Amount(), 1);

    // The second toast finds no cell.
    Boost({-1, 0});
    Boost({-1, 0});
    // The green wafer was the only piece that gave way to a Toast.
    EXPECT_THAT(Rows(), ElementsAre("CookieJar Toaster Toast Safe Bomb"));
    EXPECT_EQ(Pieces("Toast").size(), 1u);
}

TEST_F(BlockersTest, AThrownCoverSettlesOnlyOverWhatCanBreak)
{
    Load({"thrower r+Bubble Sofa _ g"},
         {{"thrower", {"Toaster", R"({"HittableSpawner": {"pieceToSpawn": {"id": "Bubble"}}})"}}});
    Boost({-2, 0});
    // The red wafer is covered already and the Sofa takes no bubble, which leaves the green wafer
    // as the one place to land.
    EXPECT_THAT(Rows(), ElementsAre("Toaster r+Bubble Sofa Sofa g+Bubble"));
}

TEST_F(BlockersTest, AProductWithoutATemplateIsLeftOut)
{
    // No template has this id, so the hit on the Toaster is carried out but produces nothing.
    Load({"thrower g"}, {{"thrower", {"Toaster", R"({"HittableSpawner": {"pieceToSpawn": {"id": "Waffle"}}})"}}});
    Boost({-1, 0});
    EXPECT_THAT(Rows(), ElementsAre("Toaster g"));
}

} // namespace
} // namespace fizzmere::board

/*
 * Sets off power pieces on small boards and checks what they clear, when the strikes land and what
 * they score. A chain of attacks is worked out in the first step, while its effects arrive over
 * the steps that follow, so most tests hit or tap a piece, let the board come to rest and only
 * then compare rows and points. Boards are centred on the origin with y pointing up.
 */
#include "board/rules/components/Attacker.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/DelayedAction.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Power.h"
#include "tests/support/BoardTest.h"

namespace fizzmere::board {
namespace {

using testing::ElementsAre;

struct AttackTest : BoardTest
{
    // The last two are Safes with nine hitpoints, enough to count strikes without losing the
    // piece. Only "soft" accepts several hits in a chain.
    const std::map<std::string, EntityType> legend{
        {"up", {"Rocket", R"({"Rotatable": {"Direction": 1}})"}},
        {"magic", {"Magic", R"({"Colorable": {"Color": 0}})"}},
        {"#", {"Safe"}},
        {"tough", {"Safe", R"({"Health": {"Hitpoints": 9}})"}},
        {"soft",
         {"Safe", R"({"Health": {"Hitpoints": 9}, "Hittable": {"HitTypes": [{"Type": 2, "MultipleHits": true}]}})"}},
    };

    /// Steps to the first rest, which must be the last.
    void ExpectOneUnbrokenRun()
    {
        // Steps at least once, because a hit that was only just asked for may not have set the
        // board running yet.
        do
            StepBoard();
        while (simulation->IsRunning());
        const int pointsAtRest = points;
        // For 120 more steps the board may neither start up again nor change the score.
        for (int step = 0; step < 120; ++step)
        {
            StepBoard();
            ASSERT_FALSE(simulation->IsRunning());
        }
        EXPECT_EQ(points, pointsAtRest);
    }
};

TEST_F(AttackTest, AChainResolvesInOneStepAndLandsOverTime)
{
    Load({"# # # # #", "Rocket # # up #", "# # # # #"}, legend);
    std::vector<float> starts;
    std::vector<float> hits;
    PieceAt({1, 0}).Get<Attacker>().Attacked.Subscribe([&](Attacker&, bool, float time) { starts.push_back(time); });
    for (const Point cell : {Point(1, 1), Point(1, 0)})
        PieceAt(cell).Get<Hittable>().Hitted.Subscribe([&](const Hittable::HitInfo& hit) { hits.push_back(hit.time); });

    simulation->Hit(Point(-2, 0));
    StepBoard();
    EXPECT_THAT(starts, ElementsAre(0.3555f));
    // The first hit is the one on the second rocket at (1, 0), at the very time its own attack
    // starts. The Safe above it follows 0.2565 later.
    EXPECT_THAT(hits, ElementsAre(0.3555f, 0.3555f + 0.2565f));
    EXPECT_TRUE(simulation->IsRunning());
    // All times above were settled within a single step, yet no points are counted until the
    // strikes land.
    EXPECT_EQ(points, 0);

    ExpectOneUnbrokenRun();
    EXPECT_THAT(Rows(), ElementsAre("Safe Safe Safe _ Safe", "_ _ _ _ _", "Safe Safe Safe _ Safe"));
    // Two rockets at 500 each and five Safes at 50 each, three from the row and two from the
    // column: 1250.
    EXPECT_EQ(points, 2 * 500 + 5 * 50);
}

TEST_F(AttackTest, EveryPowerPieceAndCombinationClearsItsShape)
{
    // The number counts the Safes cleared on a board of 81 cells. "Rocket up" takes the 7 others
    // in the row and 8 in the column, which makes 15; two magics take all 79 that are not
    // themselves.
    const std::pair<std::string, int> cases[] = {
        {"Rocket #", 8},     {"up #", 8},       {"Bomb #", 8},       {"Rocket up", 15},
        {"Rocket Bomb", 43}, {"Bomb Bomb", 47}, {"magic magic", 79}, {"magic #", 0},
    };
    for (const auto& [pair, cleared] : cases)
    {
        std::vector<std::string> rows(9, "# # # # # # # # #");
        rows[4] = "# # # # " + pair + " # # #";
        Load(rows, legend);
        const auto before = std::ssize(Pieces("Safe"));
        simulation->Hit(Point(0, 0));
        ExpectOneUnbrokenRun();
        EXPECT_EQ(before - std::ssize(Pieces("Safe")), cleared) << pair;
        EXPECT_TRUE(player.PossibleTaps().empty()) << pair;
    }
}

TEST_F(AttackTest, MagicStrikesTheWafersAndCagesOfItsColourOnly)
{
    Load({"magic g r r+Cage g+Cage present r"},
         {*legend.find("magic"), {"present", {"Present", R"({"Colorable": {"Color": 0}})"}}});
    Tap({-3, 0});
    // The red wafers go, but the caged one loses only its cage. The Present stays although it has
    // the colour too.
    EXPECT_THAT(Rows(), ElementsAre("_ g _ r g+Cage Present _"));
}

TEST_F(AttackTest, AColourCombinationMakesPowerPiecesAndFiresThemAll)
{
    for (const std::string partner : {"Rocket", "Bomb"})
    {
        Load({"r . . . .", ". . . r .", "g . . . .", ". . . . .", ". " + partner + " magic . r"}, legend);
        simulation->Hit(Point(-1, -2));
        ExpectOneUnbrokenRun();
        EXPECT_TRUE(Pieces(partner).empty());
        EXPECT_LE(Pieces("Wafer").size(), 1u);

        // Each of the three red wafers scores itself, the piece it becomes, and that piece going off.
        const int value = partner == "Rocket" ? 500 : 1000;
        // The green wafer may or may not be caught by the new pieces, so its 50 points count only
        // when it is gone.
        const int greenScore = Pieces("Wafer").empty() ? 50 : 0;
        const int pairAndCombination = 2500 + value + 2 * 50 + value;
        // For the Rocket this is 3600 + 3 * 1050 = 6750, for the Bomb 4600 + 3 * 2050 = 10750,
        // each with 50 more if the green wafer was caught.
        EXPECT_EQ(points, pairAndCombination + 3 * (50 + 2 * value) + greenScore);
    }
}

TEST_F(AttackTest, AnElementIsStruckOnceInAChainUnlessItTakesMultipleHits)
{
    Load({"tough Rocket _ Rocket soft"}, legend);
    // The tapped rocket sets off the other one, and both sweep the row. "tough" counts only one of
    // the strikes (9 to 8), "soft" counts both (9 to 7).
    Tap({-1, 0});
    EXPECT_EQ(PieceAt({-2, 0}).Get<Health>().Hitpoints(), 8);
    EXPECT_EQ(PieceAt({2, 0}).Get<Health>().Hitpoints(), 7);
}

TEST_F(AttackTest, AnElementWithoutALayerIsStruckOnceToo)
{
    Load({"tough Rocket _ Rocket _"}, legend);
    PieceAt({-2, 0}).RemoveComponent<CellLayer>();
    Tap({-1, 0});
    EXPECT_EQ(PieceAt({-2, 0}).Get<Health>().Hitpoints(), 8);
}

TEST_F(AttackTest, TheAftermathFiresARocketForEachMoveLeft)
{
    Load({"r . g", ". . .", ". b Bomb"});
    std::vector<float> delays;
    // With no moves left nothing is placed, so this call adds no delay to the list.
    simulation->SpawnAftermathPieces(0, 1.5f, 0.5f, [&](Vector3, float delay) { delays.push_back(delay); });
    player.Settle();
    EXPECT_EQ(points, 0);

    simulation->SpawnAftermathPieces(5, 1.5f, 0.5f, [&](Vector3, float delay) { delays.push_back(delay); });
    // Five moves but only three wafers, so three rockets, each half a unit after the one before.
    // The Bomb is not replaced.
    EXPECT_THAT(delays, ElementsAre(0, 0.5f, 1));
    StepBoard(170);
    EXPECT_EQ(Pieces("Rocket").size(), 3u);
    ExpectOneUnbrokenRun();
    // Three rockets at 500 and the Bomb at 1000. The wafers that were turned into rockets score
    // nothing.
    EXPECT_EQ(points, 3 * 500 + 1000);
}

TEST_F(AttackTest, ADelayCountsDownOnlyWhileItsConditionHolds)
{
    Load({"Safe"});
    bool isOpen = false;
    std::string ran;
    DelayedAction::Schedule(simulation->GetWorld(), 0.03f, [&] { ran += "a"; }, [&] { return isOpen; });
    // A delay of zero runs even though its condition never holds.
    DelayedAction::Schedule(simulation->GetWorld(), 0, [&] { ran += "b"; }, [] { return false; });
    StepBoard(5);
    isOpen = true;
    // The first step with the condition met does not use up the 0.03, the second one does. The
    // five closed steps before counted for nothing.
    StepBoard();
    EXPECT_EQ(ran, "b");
    StepBoard();
    EXPECT_EQ(ran, "ba");
}

} // namespace
} // namespace fizzmere::board

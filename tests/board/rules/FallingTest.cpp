/*
 * Watches pieces fall, pass through teleports and be supplied by spawners, partly step by step and
 * partly once the board has settled. Falling moves a piece at most one cell per step within its
 * own layer, and empty cells draw pieces from the level's spawn types under the limits that those
 * set. The two Spawner tests at the end use no board and put drawn numbers straight into the
 * weighing.
 */
#include "board/rules/SpawnerSystem.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/Health.h"
#include "tests/support/BoardTest.h"

namespace fizzmere::board {
namespace {

using level::WaferType;
using testing::ElementsAre;
using Behaviour = Spawner::SpawnBehaviour;
using FallingTest = BoardTest;

TEST_F(FallingTest, PiecesFallOneCellAStepAcrossHolesAndPastOtherLayers)
{
    // The dot is a gap without a cell, which a fall crosses in one step and which Rows leaves out.
    // The level is loaded directly and stepped by hand, so each stage of the fall can be seen.
    level->elements = level::LevelLayout{{"r", ".", "Bubble", "_", "Safe", "_"}}.ToElements();
    simulation->LoadLevel(*level, level::LevelDifficulty::Normal, 1, 0);
    StepBoard();
    // A bubble lies on another layer, so it does not stop the wafer.
    EXPECT_THAT(Rows(), ElementsAre("_", "Bubble+r", "_", "Safe", "_"));
    StepBoard();
    // The wafer has landed on the Safe, but the board takes one more step to find that nothing
    // moves.
    EXPECT_TRUE(simulation->IsRunning());
    StepBoard();
    EXPECT_FALSE(simulation->IsRunning());
    EXPECT_EQ(PieceAt({0, -1}).Get<BoardPosition>().position, Point(0, -1));
}

TEST_F(FallingTest, APieceAtRestFallsAsSoonAsWhatHeldItLeavesAndItsPlaceFollows)
{
    Load({"r", "Safe", "_"});
    // Thirty idle steps make sure that the wafer is truly at rest before its support is taken
    // away.
    StepBoard(30);
    ASSERT_THAT(Rows(), ElementsAre("r", "Safe", "_"));
    PieceAt({0, 0}).Remove();
    StepBoard();
    EXPECT_THAT(Rows(), ElementsAre("_", "r", "_"));
    StepBoard();
    EXPECT_THAT(Rows(), ElementsAre("_", "_", "r"));
    EXPECT_EQ(PieceAt({0, -1}).Get<BoardPosition>().position, Point(0, -1));
}

TEST_F(FallingTest, AWidePieceNeedsRoomBelowAllOfIt)
{
    Load({"wide _", "_ _", "_ Safe"}, {{"wide", {"Balloon", R"({"CellElement": {"size": {"x": 2, "y": 1}}})"}}});
    // The lower left cell is free, but the Safe under the right half holds the whole Balloon.
    EXPECT_THAT(Rows(), ElementsAre("_ _", "Balloon Balloon", "_ Safe"));
}

TEST_F(FallingTest, AWidePieceAtRestFallsOnceWhatHeldItMovesToAnotherLayer)
{
    Load({"wide _", "Safe Safe", "_ _"}, {{"wide", {"Balloon", R"({"CellElement": {"size": {"x": 2, "y": 1}}})"}}});
    StepBoard(30);
    ASSERT_THAT(Rows(), ElementsAre("Balloon Balloon", "Safe Safe", "_ _"));
    // On layer 1 the Safes keep their cells but no longer block the Balloon, which falls at the
    // very next step.
    for (const Ref<Entity>& safe : Pieces("Safe"))
        safe->Get<CellLayer>().SetLayer(1);
    StepBoard();
    EXPECT_THAT(Rows(), ElementsAre("_ _", "Safe+Balloon Safe+Balloon", "_ _"));
}

TEST_F(FallingTest, ATeleportFeedsItsExitWhichHasNoSpawner)
{
    level->defaultSpawnTypes = {{{"Balloon"}, 1}};
    Load({"r _", "g+in _", "_ _"}, {{"in", {"Teleport", R"({"Teleport": {"target": {"x": 0, "y": 1}}})"}}});
    // Green leaves through the teleport first and falls to the bottom of the right column; red
    // follows and comes to rest on it.
    EXPECT_THAT(Rows(), ElementsAre("Balloon Balloon", "Teleport+Balloon r", "Balloon g"));
    // The exit lies in the top row, yet it has no spawner: its Balloon came through the teleport.
    EXPECT_FALSE(PieceAt({0, 1}).Get<CellElement>().GetCell()->GetEntity().Has<Spawner>());
}

TEST_F(FallingTest, OfTwoCellsInOnePlaceOrTwoTeleportsToOneTheFirstCounts)
{
    level->defaultSpawnTypes = {{{"Balloon"}, 1}};
    level->elements =
        level::LevelLayout{{"r+in g+in _"}, {{"in", {"Teleport", R"({"Teleport": {"target": {"x": 1}}})"}}}}
            .ToElements();
    // A second cell at (1, 0), which is already taken; y is left out of the JSON and counts as 0.
    level->elements.push_back({"Cell", R"({"BoardPosition": {"x": 1}})"});
    simulation->LoadLevel(*level, level::LevelDifficulty::Normal, 1, 0);
    player.Settle();
    // Both teleports lead to the same cell. Only the first one feeds it, so red moves over and
    // green stays where it is.
    EXPECT_THAT(Rows(), ElementsAre("Teleport+Balloon g+Teleport r"));
    EXPECT_EQ(Pieces("Balloon").size(), 1u);
}

TEST_F(FallingTest, SpawnTypesKeepToTheirLimits)
{
    // Each row tries one spawn type on three empty cells beside a Rat. That Rat counts towards
    // boardMax, so a limit of 2 lets in one more, and towards the goal of 3, which lets in two. It
    // does not count towards maxPerTurn. The Toast goal of 0 is met from the start.
    const std::pair<level::Level::SpawnType, std::string> cases[] = {
        {{.type = {"Rat"}, .weight = 1}, "Rat Rat Rat Rat"},
        {{.type = {"Rat"}, .weight = 0}, "_ _ _ Rat"},
        {{.type = {"Rat"}, .weight = 1, .boardMax = 2}, "Rat _ _ Rat"},
        {{.type = {"Rat"}, .weight = 1, .maxPerTurn = 2}, "Rat Rat _ Rat"},
        {{.type = {"Rat"}, .weight = 1, .maxPerTurn = 1}, "Rat _ _ Rat"},
        {{.type = {"Rat"}, .weight = 1, .behaviour = Behaviour::StopWhenEnoughOnBoard}, "Rat Rat _ Rat"},
        {{.type = {"Toast"}, .weight = 1, .behaviour = Behaviour::StopWhenGoalReached}, "_ _ _ Rat"},
        {{.type = {"Rat"}, .weight = 1, .disabledLocations = {{-1, 0}}}, "Rat _ Rat Rat"},
        {{.type = {"Waffle"}, .weight = 1}, "_ _ _ Rat"},
    };
    level->collectGoals = {{{"Rat"}, 3}, {{"Toast"}, 0}};
    for (const auto& [spawn, row] : cases)
    {
        level->defaultSpawnTypes = {spawn};
        Load({"_ _ _ Rat"});
        EXPECT_THAT(Rows(), ElementsAre(row));
    }
}

TEST_F(FallingTest, AMoveRenewsTheLimitPerTurnAndACustomIdTakesTheDrawnColour)
{
    level->defaultSpawnTypes = {{.type = WaferType(ColorType::Blue), .weight = 1, .maxPerTurn = 1}};
    Load({"_ Safe r r"});
    // Set after loading, so the piece from the first turn is still an ordinary blue wafer.
    simulation->GetWorld().GetSystem<SpawnerSystem>()->customSpawnFunction = [] { return "BonusDrop"; };
    Tap({1, 0});
    // One piece came while loading and one after the move. The last cell stays empty because this
    // turn's limit of one is used up.
    EXPECT_THAT(Rows(), ElementsAre("b Safe BonusDrop _"));
    EXPECT_EQ(ColorOf(PieceAt({0, 0})), ColorType::Blue);
}

TEST_F(FallingTest, AnAuthoredSpawnerFillsBelowABlocker)
{
    Load({"Safe", "fill", "_"},
         {{"fill", {"SpawnerCell", R"({"Spawner": {"types": [{"type": {"id": "Rat"}, "weight": 1}]}})"}}});
    // Nothing could fall past the Safe, so both Rats come from the spawner in the middle cell.
    EXPECT_THAT(Rows(), ElementsAre("Safe", "Rat", "Rat"));
}

TEST(Spawner, ABoundaryGoesToTheEarlierType)
{
    const auto spawner = New<Spawner>();
    spawner->spawnTypes = {{{"A"}, 1}, {{"B"}, 3}};
    const auto all = [](const Spawner::SpawnType&) { return true; };
    // The weights add up to 4, so 0.25 falls exactly on 1, where A ends, and still gives A. 0.26
    // falls on 1.04 and gives B.
    EXPECT_EQ(spawner->GetSpawnType(0.25f, all)->type.id, "A");
    EXPECT_EQ(spawner->GetSpawnType(0.26f, all)->type.id, "B");
    // Only accepted types share the range, so even a draw of 1 finds A when B is refused.
    EXPECT_EQ(spawner->GetSpawnType(1, [](const auto& spawn) { return spawn.type.id == "A"; })->type.id, "A");
}

// Past a handful of types the accepted ones no longer fit the short list, and are weighed the same way.
TEST(Spawner, ManyTypesAreWeighedLikeAFew)
{
    // The filter accepts 1, 8, 8 and 20 of these.
    for (const int count : {3, 16, 17, 40})
    {
        SCOPED_TRACE(count);
        const auto spawner = New<Spawner>();
        for (int i = 0; i < count; ++i)
            spawner->spawnTypes.push_back({{std::to_string(i)}, 1});
        int asked = 0;
        const auto odd = [&](const Spawner::SpawnType& spawn) { return ++asked, std::stoi(spawn.type.id) % 2 == 1; };
        EXPECT_EQ(spawner->GetSpawnType(0, odd)->type.id, "1");
        // The highest odd id: 15 for both 16 and 17 types, 39 for 40.
        EXPECT_EQ(spawner->GetSpawnType(1, odd)->type.id, std::to_string(count % 2 == 0 ? count - 1 : count - 2));
        // Each draw may ask the filter just once per type, so a filter that counts or costs time
        // behaves the same for lists of any length.
        EXPECT_EQ(asked, 2 * count);
    }
}

TEST_F(FallingTest, ACollectableLeavesAtTheBottomWithoutScoring)
{
    level->collectGoals = {{{"Donut"}, 1}};
    Load({"Donut _", "r r"});
    EXPECT_FALSE(simulation->IsGoalComplete());
    simulation->Hit(Point(0, -1));
    // By now the Donut has reached the bottom but has not left yet.
    StepBoard(26);
    EXPECT_THAT(Rows(), ElementsAre("_ _", "Donut _"));
    player.Settle();
    EXPECT_TRUE(simulation->IsGoalComplete());
    // Two wafers at 50 each; the Donut adds nothing.
    EXPECT_EQ(points, 100);
}

} // namespace
} // namespace fizzmere::board

/*
 * Runs whole levels through LevelSimulation: loading, tapping, settling and counting goals. Random
 * play is made repeatable by seeds, so two runs can be compared as rows of text plus the points.
 * Other tests give the loader odd, broken or unknown data and check that it refuses a level whole
 * or copes with the piece. Most tests set up the fixture's shared level, load it, and let the
 * player settle the board before they look at it.
 */
#include "board/rules/ClickSystem.h"
#include "board/rules/ParsedElementData.h"
#include "board/rules/RandomSystem.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Hittable.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/text/Text.h"
#include "engine/resources/Resources.h"
#include "tests/support/BoardTest.h"

namespace fizzmere::board {
namespace {

using level::LevelDifficulty;
using level::WaferType;
using testing::ElementsAre;
using testing::HasSubstr;

// Adds random play to the board fixture, with a check on the cells after each tap.
struct LevelSimulationTest : BoardTest
{
    // Two elements of one layer in a cell would mean that two pieces had moved to the same place.
    // Layers 0 to 2 are checked.
    void ExpectNoCellHoldsTwoOfOneLayer() const
    {
        for (const Ref<Entity>& entity : simulation->GetWorld().Entities())
        {
            // Entities that are not cells drop out through the loop's condition before Get is
            // called.
            for (int layer = 0; entity->Has<Cell>() && layer <= 2; ++layer)
                ASSERT_LE(entity->Get<Cell>().CountElementsWithLayer(layer), 1) << testing::PrintToString(Rows());
        }
    }

    // Plays up to the given number of taps and returns the final rows with the points as a last
    // entry. The seed drives both the board and the choice of taps, from separate generators, so
    // equal arguments must give equal results.
    std::vector<std::string> PlayAtRandom(const level::Level& mixed, int seed, int moves)
    {
        runtime::SubtractiveGenerator fingers(seed);
        points = 0;
        simulation->LoadLevel(mixed, LevelDifficulty::Normal, seed, 0);
        player.Settle();
        // The check inside the loop uses a fatal assertion, which leaves just that helper;
        // HasFailure is what ends the play.
        for (int move = 0; move < moves && !HasFailure(); ++move)
        {
            const std::vector<Point> taps = player.PossibleTaps();
            if (taps.empty())
                break;
            // The upper end of Range is exclusive, so with three taps the index is 0, 1 or 2.
            Tap(At(taps, fingers.Range(0, static_cast<int>(taps.size()))));
            ExpectNoCellHoldsTwoOfOneLayer();
        }
        std::vector<std::string> result = Rows();
        result.push_back(std::to_string(points));
        return result;
    }
};

// The other seeds are played between the two runs of seed 1, so state that survived a load would
// make the last run differ from the first.
TEST_F(LevelSimulationTest, RandomPlayComesToRestAndRepeats)
{
    const auto mixed = Resources::Require<level::Level>("Board/EveryPiece");
    const auto first = PlayAtRandom(*mixed, 1, 15);
    for (int seed = 2; seed <= 3; ++seed)
        EXPECT_NE(PlayAtRandom(*mixed, seed, 15), first);
    EXPECT_EQ(PlayAtRandom(*mixed, 1, 15), first);
}

TEST_F(LevelSimulationTest, BoardsOfPiecesThrownTogetherComeToRest)
{
    const std::vector<std::string> oddities =
        Split(". _ Rocket Bomb Magic Rocket Bomb Magic Crate Safe Balloon Rat Present PaintPot Fridge ?+Bubble ?+Cage "
              "Bomb+Cage MilkCrate+Milk+Milk Jam Donut CookieJar Toaster BonusDrop",
              ' ');
    level->Reset();
    // Fewer colours make larger groups, and so more merges and attacks among the odd pieces.
    level->defaultSpawnTypes.resize(3);
    level->additionalSpawnTypes = {{{"Magic"}, 0.1f}, {{"Rocket"}, 0.2f}, {{"Donut"}, 0.1f, 2}};
    for (int seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE(seed);
        runtime::SubtractiveGenerator dice(seed);
        std::vector<std::string> rows(6);
        // Fills six rows of six: cell 13 goes to row 2. About one cell in three gets an oddity,
        // the others a random colour.
        for (int cell = 0; cell < 36; ++cell)
            rows[cell / 6] += (dice.Range(0, 3) == 0 ? At(oddities, dice.Range(0, std::ssize(oddities))) : "?") + " ";
        level->elements = level::LevelLayout{rows}.ToElements();
        // Both calls load the level anew, so this also covers a load over the remains of a
        // finished game.
        EXPECT_EQ(PlayAtRandom(*level, seed, 10), PlayAtRandom(*level, seed, 10));
    }
}

TEST_F(LevelSimulationTest, TheSimplePlayerWinsAnEasyLevelAndNothingIsLeftBehind)
{
    level->Reset();
    level->defaultSpawnTypes.resize(4);
    const std::vector<std::string> rows(6, "? ? ? ? ? ?");
    Load(rows);
    player.Play(30);
    EXPECT_TRUE(simulation->IsGoalComplete());

    // Weak references don't keep the old board alive, so they show whether the second load lets go
    // of its pieces and cells.
    const Weak<Entity> piece = &PieceAt({0, 0});
    const Weak<Cell> cell = piece->Get<CellElement>().GetCell();
    Load(rows);
    EXPECT_FALSE(piece);
    EXPECT_FALSE(cell);
}

TEST_F(LevelSimulationTest, RandomColoursComeFromTheSpawnTypesInTheOrderOfTheElements)
{
    // The two colours weigh the same and the third type weighs nothing, so each colour comes from
    // a plain draw between two.
    level->defaultSpawnTypes = {{WaferType(ColorType::Pink), 1}, {WaferType(ColorType::Blue), 1}, {{"Wafer"}, 0}};
    level->elements = level::LevelLayout{{"? ? ? ? ? Present"}}.ToElements();
    simulation->LoadLevel(*level, LevelDifficulty::Normal, 42, 0);

    // A second generator with the level's seed repeats the draws; an extra, missing or reordered
    // draw in loading shifts what follows and fails the test.
    runtime::SubtractiveGenerator expected(42);
    // The last place, x = 2, is the Present, which takes its colour from the same sequence.
    for (int x = -3; x <= 2; ++x)
        EXPECT_EQ(ColorOf(PieceAt({x, 0})), expected.Range(0, 2) == 0 ? ColorType::Pink : ColorType::Blue);

    // The sample of the colourless spawn type draws too.
    expected.NextDouble();
    // After the six colours and the sample, both generators must stand at the same place, so their
    // next values agree.
    EXPECT_EQ(simulation->GetWorld().GetSystem<RandomSystem>()->Value(), expected.NextFloat());
}

TEST_F(LevelSimulationTest, GoalsCountTheirOwnPiecesAndReportOnlyThoseTheyNeed)
{
    // The first goal needs 2, and 5 more on Hard. The crate's goal carries colour data that the
    // crate on the board was not given, and still counts it.
    level->collectGoals = {{WaferType(ColorType::Red), 2, 5},
                           {WaferType(ColorType::Random), 5},
                           {{"Crate", R"({"Colorable": {"Color": 1}})"}, 1},
                           {{"Waffle"}, 1}};
    int reported = 0;
    simulation->CollectGoalCollected.Subscribe([&] { ++reported; });
    Load({"g g r r r Crate"});
    Tap({0, 0});
    // The three reds count for both the red and the random goal, past the 2 that the first one
    // needs.
    EXPECT_THAT((std::array{Goal(0).Amount(), Goal(1).Amount(), Goal(2).Amount()}), ElementsAre(3, 3, 1));
    // Reports stop at what a goal needs: 2 for red, 3 for random and 1 for the crate.
    EXPECT_EQ(reported, 6);
    EXPECT_FALSE(simulation->IsGoalComplete());
    // The two greens bring the random goal from 3 to 5. The Waffle goal does not keep the level
    // from being complete.
    Tap({-3, 0});
    EXPECT_TRUE(simulation->IsGoalComplete());

    simulation->LoadLevel(*level, LevelDifficulty::Hard, 1, 0);
    StepBoard();
    // Hard adds the goal's third value: 2 + 5.
    EXPECT_EQ(Goal(0).AmountLeft(), 7);
}

TEST_F(LevelSimulationTest, AMoveIsReportedOnceAndARetryForgetsItsMultiplier)
{
    std::vector<Point> moves;
    std::vector<bool> running;
    simulation->ClickResultedInAnAttack.Subscribe([&](Point cell) { moves.push_back(cell); });
    simulation->IsRunningChanged.Subscribe([&] { running.push_back(simulation->IsRunning()); });
    Load({"r r r r r", "r r r r r"});

    // Just above the border between the rows, which still counts as the lower one.
    simulation->Hit(Vector3(100, -40, 0));
    player.Settle();
    // The two rows lie at y 0 and -1, so the hit belongs to the lower one.
    EXPECT_THAT(moves, ElementsAre(Point(1, -1)));
    EXPECT_THAT(running, ElementsAre(true, false));

    // Loading again is the retry; a multiplier left from the move above would raise the 50 points
    // of the safe.
    Load({"Safe"});
    PieceAt({0, 0}).Get<Hittable>().Hit(HitType::Power, 0);
    player.Settle();
    EXPECT_EQ(points, 50);
}

TEST_F(LevelSimulationTest, EachLoadReadsItsOwnElementData)
{
    // The doubled braces are how fmt writes a single one, so the result is plain JSON.
    const auto sofa = [](int hitpoints) {
        return std::map<std::string, EntityType>{
            {"big", {"Sofa", fmt::format(R"({{"Health": {{"Hitpoints": {}}}}})", hitpoints)}}};
    };
    // Covers the same text twice running, a changed text, and a return to the first one.
    for (const int hitpoints : {2, 2, 3, 2})
    {
        Load({"big _", "_ _"}, sofa(hitpoints));
        EXPECT_EQ(PieceAt({0, 0}).Get<Health>().Hitpoints(), hitpoints);
        // What the game does to a piece stays out of the next one read from the same text.
        PieceAt({0, 0}).Get<Health>().SetHitpoints(7);
    }
}

// Find counts as a use. An entry outlives one FinishLoad after its last use, but not two.
TEST(ParsedElementDataTest, KeepsWhatTheLatestLoadsUsed)
{
    ParsedElementData parsed;
    const Ref<JsonMap> used = ParseJsonMap(R"({"Health": {"Hitpoints": 2}})");
    parsed.Add("used", used);
    parsed.Add("dropped", ParseJsonMap("{}"));
    parsed.FinishLoad();

    // This lookup is what carries the entry through the next FinishLoad.
    EXPECT_EQ(parsed.Find("used"), used);
    EXPECT_EQ(parsed.Find("unknown"), nullptr);
    parsed.FinishLoad();
    EXPECT_EQ(parsed.Find("used"), used);
    parsed.FinishLoad();
    // The second load in a row without a lookup, after which the entry is gone.
    parsed.FinishLoad();
    EXPECT_EQ(parsed.Find("used"), nullptr);
    EXPECT_EQ(parsed.Find("dropped"), nullptr);
}

TEST_F(LevelSimulationTest, AMalformedLevelIsRefusedByName)
{
    // The sides of "huge" each fit a 32-bit int, but their product of 4 * 10^18 does not.
    const std::map<std::string, EntityType> legend{
        {"garbled", {"Crate", "{oops"}},
        {"huge", {"Crate", R"({"CellElement": {"size": {"x": 2000000000, "y": 2000000000}}})"}},
        {"loop", {"Teleport", R"({"Teleport": {"target": {"x": 0, "y": 0}}})"}},
    };
    // The first four cases vary the rows; the last four leave the cell to be filled by an unfit
    // spawn type.
    const std::pair<std::vector<std::string>, EntityType> cases[] = {
        {{}, {}},
        {{"garbled"}, {}},
        {{"huge"}, {}},
        {{"r", "loop"}, {}},
        {{"_"}, {"Bubble"}},
        {{"_"}, {"Cookie"}},
        {{"_"}, {"Rat", R"({"Health": {"Hitpoints": 0}})"}},
        {{"_"}, {"Wafer", "[]"}},
    };
    for (const auto& [rows, spawn] : cases)
    {
        level->defaultSpawnTypes = {{spawn, 1}};
        EXPECT_THAT([&] { Load(rows, legend); }, testing::ThrowsMessage<Error>(HasSubstr("Level \"Test\"")));
        // A refused level must leave no half-built board behind.
        EXPECT_TRUE(simulation->GetWorld().Entities().empty());
    }
}

TEST_F(LevelSimulationTest, PiecesOffTheBoardAndUnknownIdsDoNoHarm)
{
    level->elements = level::LevelLayout{{"r r Waffle"}}.ToElements();
    for (const auto& [id, prefab] : database->prefabs)
    {
        // Puts each prefab that is not a cell at {4, 4}, beside the three cells, with a teleport
        // target that is off the board too.
        if (!prefab->HasComponent<Cell>())
            level->elements.push_back({id, R"({"BoardPosition": {"x": 4, "y": 4}, "Teleport": {"target": {"x": 9}}})"});
    }
    simulation->LoadLevel(*level, LevelDifficulty::Normal, 1, 0);
    player.Settle();
    Tap({0, 0});
    // The pair at x -1 and 0 is cleared by the tap, and the unknown Waffle left its cell empty
    // from the start.
    EXPECT_THAT(Rows(), ElementsAre("_ _ _"));
}

TEST_F(LevelSimulationTest, InEditorModeTheBoardStandsStill)
{
    // The mode is set in Initialize, so the fixture's own simulation can't be used.
    simulation = New<LevelSimulation>();
    simulation->Initialize(database, true);
    level->Reset();
    level->elements = level::LevelLayout{{"? _", "_ _"}}.ToElements();
    simulation->LoadLevel(*level, LevelDifficulty::Normal, 1, 0);
    StepBoard(5);
    // After five steps the random piece still has no colour and the empty cells are not filled.
    EXPECT_THAT(Rows(), ElementsAre("? _", "_ _"));
    EXPECT_TRUE(simulation->IsGoalComplete());
}

} // namespace
} // namespace fizzmere::board

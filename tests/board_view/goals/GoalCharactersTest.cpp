/*
 * Plays small boards with collect goals and watches the characters above them: how goals are
 * shared among characters, how collected pieces fly over and lower the counters, and how
 * characters leave when they are done. A test sets the level's goals, stages rows of pieces, then
 * hits a cell or destroys pieces and plays until a view state is reached. The creator under test
 * builds the characters and is also the parent of the objects in flight, so its child list tells
 * whether flights have been tidied up. Rebuilds, shuffles and the loss of the screen are tried
 * while pieces are still in the air.
 */
#include "board/rules/ShuffleSystem.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/Health.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "board_view/goals/CollectGoalIcon.h"
#include "board_view/goals/CollectGoalIntoBowl.h"
#include "board_view/goals/CollectGoalPreview.h"
#include "board_view/systems/Renderable.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "tests/board_view/StagedBoardTest.h"
#include "tests/support/Templates.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::board_view {

namespace {

using namespace board;

class GoalCharactersTest : public StagedBoardTest
{
protected:
    static constexpr int Red = 0;
    static constexpr int Yellow = 3;
    static constexpr int AnyColor = 6;

    static EntityType Piece(std::string id) { return {std::move(id), {}}; }

    CollectGoalCreator& Creator() const { return Part<CollectGoalCreator>(); }
    CollectGoalCharacter& Character(int index = 0) const { return *At(Creator().Characters(), index); }

    // Reads the label of the first goal only, so tests that use it put the goal they watch first.
    std::string Counter() const
    {
        return Creator().GoalPositions().at(0)->GetComponent<CollectGoalIcon>()->amountLabel->Text();
    }

    // Only takes the hitpoints away; the pieces go while the board is played afterwards, so a Play
    // or PlayUntil has to follow.
    void Destroy(const EntityList& pieces)
    {
        for (const Ref<Entity>& piece : pieces)
            piece->Get<Health>().SetHitpoints(0);
    }

    // Looks at direct children of the creator's object only, which is where flying creatures are
    // parented; a creature inside a character's own figure isn't counted.
    int CountBesideCharacters(std::string_view name) const
    {
        return static_cast<int>(std::ranges::count(Creator().Owner()->ChildList(), name, &SceneObject::Name));
    }
};

// One hit clears three reds, and their landings are timed one after another.
TEST_F(GoalCharactersTest, AStreakLandsOneByOneAndThenTheCatJumpsAway)
{
    level->collectGoals = {{WaferOf(Red), 3}};
    Stage({"r r r g g"});
    // Five columns run from -2 to 2, so this is the middle one of the three reds.
    simulation->Hit(Point(-1, 0));
    PlayUntil([this] { return Character().IsAnimatingCollectGoal(); });
    EXPECT_EQ(Counter(), "3");

    // Each PlayUntil goes on from where the last one stopped, so 1.15 is the first flight and each
    // 0.15 is the gap to the next landing, 1.45 in all.
    EXPECT_NEAR(PlayUntil([this] { return Counter() == "2"; }), 1.15f, 0.05f);
    EXPECT_NEAR(PlayUntil([this] { return Counter() == "1"; }), 0.15f, 0.02f);
    EXPECT_NEAR(PlayUntil([this] { return Counter() == "0"; }), 0.15f, 0.02f);
    EXPECT_FALSE(Character().GoalsVisible());
    EXPECT_FALSE(Character().HasJumpedAway()) << "it chews first";
    EXPECT_LT(PlayUntil([this] { return Character().HasJumpedAway(); }), 1);
}

TEST_F(GoalCharactersTest, CharactersShareOutTheGoalsAndTheWidth)
{
    Creator().createArea->SetSize({900, 8});
    level->collectGoals = {{Piece("Donut"), 1}, {WaferOf(Yellow), 1}, {Piece("Cookie"), 1}, {WaferOf(Red), 1}};
    Stage({"g g"});
    // Four goals fit on three characters because one of them takes two.
    ASSERT_EQ(Creator().Characters().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Character(i).Owner()->Position().x, 266.67f * static_cast<float>(i - 1), 0.01f);
    // Red is the last goal in the level but the first character, so the order of characters isn't
    // that of the goals.
    EXPECT_EQ(Character(0).Owner()->Name(), "Red");
    EXPECT_EQ(Character(2).GoalPositions().size(), 2u);
    EXPECT_TRUE(Creator().AllGoalsFullyVisible());

    // The red goal and the one for any colour now share one character, and the sofa is left to the
    // other.
    level->collectGoals = {{WaferOf(Red), 1}, {Piece("Sofa"), 1}, {WaferOf(AnyColor), 9}};
    // Without rows the board staged before is built again, this time with the changed goals.
    Stage();
    ASSERT_EQ(Creator().Characters().size(), 2u);
    EXPECT_EQ(Character(0).Owner()->Name(), "AllCats");
    EXPECT_EQ(Character(0).Goals().size(), 2u);
    EXPECT_EQ(Character(1).Owner()->Name(), "Builder") << "the fallback";

    const Weak<SceneObject> kitten = Character(0).Owner()->Find("Figure/Green/Kitten");
    // Column 0 holds a green wafer, so only the green kitten may hop for it. The red one has to
    // stay at 0, although its character has a red goal too.
    simulation->Hit(Point(0, 0));
    PlayUntil([&] { return kitten->LocalPosition().y > 25; });
    EXPECT_EQ(Character(0).Owner()->Find("Figure/Red/Kitten")->LocalPosition().y, 0);
    Play(0.3f);
    SaveScreenshot("goals-box");
}

// Runs the same course for each kind of goal animation: destroy both pieces, wait for the counter,
// look for the creatures, then wait until nothing extra is left.
TEST_F(GoalCharactersTest, EveryAnimatorSeesItsGoalThroughAndTidiesUp)
{
    // The second name is that of the object expected beside the characters during the flight;
    // where there is none, no such object may appear.
    const std::pair<std::string, std::string> cases[] = {{"Donut", ""},      {"Sofa", ""},        {"Balloon", "Bubble"},
                                                         {"Cage", "Kitten"}, {"Crate", "Kitten"}, {"Rat", "Rat"}};
    for (const auto& [id, creature] : cases)
    {
        SCOPED_TRACE(id);
        level->collectGoals = {{Piece(id), 2}};
        Stage({"_ _ _ _ _ _ _", id + " _ _ " + id + " _ _ _", "Safe Safe Safe Safe Safe g g"});
        // Taken before anything flies, as the number of children that the creator has to come back
        // to at the end.
        const int objectsAtRest = Creator().Owner()->ChildCount();

        Destroy(Pieces(id));
        PlayUntil([this] { return Counter() == "0"; });
        Play(0.2f);
        SaveScreenshot("goals-" + id);
        // The counter reaches 0 before the creatures are gone, so both are still there 0.2 seconds
        // later.
        EXPECT_EQ(CountBesideCharacters(creature), creature.empty() ? 0 : 2);
        // Waits for both conditions together, as the jump alone doesn't show that the flying
        // objects were removed.
        PlayUntil([&] { return Character().HasJumpedAway() && Creator().Owner()->ChildCount() == objectsAtRest; });
    }
}

TEST_F(GoalCharactersTest, DispensedPiecesFlyToo)
{
    level->collectGoals = {{Piece("Cookie"), 1}};
    Stage({"b y b", "CookieJar g g", "Safe Toaster Safe"});
    // The hit greens lie next to the cookie jar and right above the toaster, so one move sets off
    // both dispensers.
    simulation->Hit(Point(0, 0));
    PlayUntil([this] { return Character().HasJumpedAway(); });
    // The toast isn't a goal and stays on the board, where it must have grown to full size.
    EXPECT_EQ(Pieces("Toast").at(0)->Get<Renderable>().GetSceneObject()->LocalScale(), Vector3(1));
}

// The goal for the safe belongs to an antagonist, which flees when its goal is met instead of
// jumping away. The red goal stays open, so its cat is still there to cheer.
TEST_F(GoalCharactersTest, TheCatsCheerWhenTheAntagonistFlees)
{
    level->collectGoals = {{Piece("Safe"), 1}, {WaferOf(Red), 5}};
    Stage({"Safe g g"});
    EXPECT_TRUE(Creator().HasAntagonist());

    Destroy(Pieces("Safe"));
    PlayUntil([this] { return Character(0).Spine()->AnimationName() == "Cheer"; });
    EXPECT_EQ(Character(1).Spine()->AnimationName(), "Flee");
    EXPECT_FALSE(Character(1).HasJumpedAway());
}

TEST_F(GoalCharactersTest, TheBowlFillsIsEatenAndDoesNotGrowTheSharedSkeleton)
{
    level->collectGoals = {{WaferOf(Yellow), 5}};
    // Counts the slots of the skeleton whose names start with "item" and that have an attachment,
    // so a slot that exists but is empty doesn't count.
    const auto itemsShown = [this] {
        return std::ranges::count_if(Character().Spine()->GetSkeleton().Slots(), [](const Ref<Slot>& slot) {
            return slot->Data().name.starts_with("item") && slot->attachment;
        });
    };
    // The timelines belong to skeleton data that outlives a single character. If setting up the
    // bowl added to them, the number would grow with each staging.
    const auto idleTimelines = [this] { return Character().Spine()->Data()->FindAnimation("Idle")->timelines.size(); };

    Stage({"y y y g y y"});
    const std::size_t timelines = idleTimelines();
    Stage();
    EXPECT_EQ(idleTimelines(), timelines);

    // Six columns run from -3 to 2, so this clears the first three yellows, and the green at 0
    // keeps the other two for later.
    simulation->Hit(Point(-3, 0));
    Play(2);
    SaveScreenshot("goals-bowl");
    EXPECT_EQ(itemsShown(), 3);

    simulation->Hit(Point(1, 0));
    PlayUntil([this] { return Character().Spine()->AnimationName() == "Eat"; });
    // Five have been collected by now; eating may already have begun on the last one, hence at
    // least four.
    EXPECT_GE(itemsShown(), 4);
    PlayUntil([this] { return Character().HasJumpedAway(); });
    EXPECT_EQ(itemsShown(), 0);

    Character().IterateAnimators<CollectGoalIntoBowl>(&CollectGoalIntoBowl::ActivateShowBowlOnly);
    // Advancing by 0 applies the pose without letting time pass, so the slot colours below are up
    // to date.
    Character().Spine()->Advance(0);
    EXPECT_EQ(Character().Spine()->GetSkeleton().FindSlot("head")->color.a, 0);
    EXPECT_EQ(Character().Spine()->GetSkeleton().FindSlot("bowl-front")->color.a, 1);
}

// Breaks off flights twice, once by staging a new board and once by destroying the screen, and
// looks for leftovers each time.
TEST_F(GoalCharactersTest, ARebuildInMidFlightLeavesNothingBehind)
{
    level->collectGoals = {{Piece("Milk"), 9}, {Piece("Rat"), 9}, {Piece("Crate"), 9}};
    // The crate goes 1.5 seconds before the milk and the rat, so that the rebuild meets flights at
    // different stages.
    const auto launch = [this] {
        Stage({"MilkCrate+Milk+Milk Rat Crate g g"});
        Destroy(Pieces("Crate"));
        Play(1.5f);
        Destroy(Pieces("Milk"));
        Destroy(Pieces("Rat"));
        Play(0.5f);
    };
    launch();
    // Makes sure that something really is in the air; otherwise the checks after the rebuild would
    // prove nothing.
    ASSERT_EQ(CountBesideCharacters("Kitten") + CountBesideCharacters("Flying"), 2);

    const auto goals = std::exchange(level->collectGoals, {});
    // Holds more bottles than the first board, six against two, so copies that were in flight are
    // likely to be used again here. Each bottle must show its normal look and carry no icon from
    // the flight.
    Stage({"MilkCrate+Milk+Milk+Milk MilkCrate+Milk+Milk+Milk Rat Rat"});
    EXPECT_EQ(Creator().Owner()->ChildCount(), 1) << "only the floor";
    for (const Ref<Entity>& bottle : Pieces("Milk"))
    {
        const SceneObject& object = *bottle->Get<Renderable>().GetSceneObject();
        EXPECT_TRUE(object.Find("Look")->IsActiveInHierarchy());
        EXPECT_FALSE(object.Find("MilkIcon"));
    }

    // The screen may also go before its world does.
    level->collectGoals = goals;
    launch();
    screen->DestroyNow();
    Step(5);
    // Inactive objects are searched as well, so an animator that was merely switched off would be
    // found.
    EXPECT_FALSE(Scene::FindComponent<CollectGoalAnimator>(Inactive::Include));
}

// The last two reds are the only pair. Once they are gone no move is left and the board shuffles,
// while the reds are still flying to their goal.
TEST_F(GoalCharactersTest, AShuffleWaitsForThePiecesInTheAir)
{
    level->collectGoals = {{WaferOf(Red), 9}};
    Stage({"g b y p v g r r"});
    std::unordered_map<Ref<Entity>, Vector2> before;
    // Notes where each piece is drawn at the moment the shuffle starts, before it moves.
    simulation->GetWorld().GetSystem<ShuffleSystem>()->ShuffleStarted.Subscribe([&](const EntityList& pieces) {
        for (const Ref<Entity>& piece : pieces)
            before[piece] = piece->Get<Renderable>().GetSceneObject()->Position();
    });
    // Gives the largest distance over all pieces: a small result speaks for every piece, a large
    // one only for at least one.
    const auto furthestFrom = [&](const std::function<Vector2(const Ref<Entity>&)>& placeOf) {
        float furthest = 0;
        for (const auto& [piece, place] : before)
            furthest =
                std::max(furthest,
                         glm::distance(placeOf(piece), Vector2(piece->Get<Renderable>().GetSceneObject()->Position())));
        return furthest;
    };
    const auto oldPlace = [&](const Ref<Entity>& piece) { return before.at(piece); };
    const auto newPlace = [&](const Ref<Entity>& piece) {
        return Vector2(simulation->WorldPositionFromLocation(piece->Get<BoardPosition>().position));
    };

    simulation->Hit(Point(3, 0));
    Play(1);
    ASSERT_FALSE(before.empty());
    // The rules have already given the pieces their new cells, yet they are still drawn at the old
    // places. Cells are 100 apart, so a distance over 50 means that a piece really has somewhere
    // to go.
    EXPECT_LT(furthestFrom(oldPlace), 0.1f);
    EXPECT_GT(furthestFrom(newPlace), 50);
    Play(1.5f);
    EXPECT_LT(furthestFrom(newPlace), 0.1f);
}

TEST_F(GoalCharactersTest, ThePreviewShowsTheGoalsOfItsDifficulty)
{
    // The first goal has 20 and an extra 5, which count only at the hard difficulty: 25 in place
    // of 20.
    level->collectGoals = {{WaferOf(2), 20, 5}, {Piece("Sofa"), 2}, {Piece("Jam"), 4}, {Piece("Milk"), 6}};
    const auto preview = InstantiateJson(R"({"base": "Board/Goals/Preview"})")->GetComponent<CollectGoalPreview>();
    preview->Initialize(*level, level::LevelDifficulty::Normal);
    // The second call has to replace what the first one built; four icons, not eight, may remain
    // after the step.
    preview->Initialize(*level, level::LevelDifficulty::Hard);
    Step();
    SaveScreenshot("goals-preview");

    ASSERT_EQ(preview->Owner()->ChildCount(), 4);
    const auto& icons = preview->Icons();
    EXPECT_EQ(icons[0]->amountLabel->Text(), "25");
    EXPECT_EQ(icons[0]->iconArea->GetComponentInChildren<ui::UISprite>()->SpriteName(), "wafer-blue");
    EXPECT_EQ(icons[0]->Owner()->LocalPosition().x, -162);
    EXPECT_EQ(icons[1]->iconArea->Child(0)->LocalScale(), Vector3(0.5f));
    // The milk shows its icon in place of the piece, which is there but switched off.
    EXPECT_FALSE(icons[3]->iconArea->Find("Milk")->IsActiveSelf());
    EXPECT_TRUE(icons[3]->iconArea->Find("MilkIcon"));
}

} // namespace

} // namespace fizzmere::board_view

/*
 * Stages small boards from rows of text, plays them for a set time or until a condition holds, and
 * checks the sprites, bones, particles and sounds that result. Cells are centred on the origin:
 * three columns run from x = -1 to 1, four from -2 to 1, and the first row is the top one. View
 * objects are reused between boards, so several tests keep a handle to one object and check that
 * nothing of its earlier state remains.
 */
#include "board/rules/components/Cell.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Hittable.h"
#include "board_view/systems/Renderable.h"
#include "board_view/systems/visuals/ColorVisuals.h"
#include "core/Error.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "tests/board_view/StagedBoardTest.h"
#include "tests/support/ViewTest.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::board_view {

namespace {

using namespace board;
using ui::UISprite;

class PieceFeedbackTest : public StagedBoardTest
{
protected:
    UISprite& SpriteAt(Point cell) const { return *ObjectAt(cell).GetComponentInChildren<UISprite>(); }
    // Hits the piece's own component directly instead of tapping through the simulation, so the
    // tap rules play no part.
    void Strike(Point cell) { PieceAt(cell).Get<Hittable>().Hit(HitType::Power, 0); }

    // Material 0 with plain white is the resting look. Hinted and picked pieces use material 3.
    static bool LooksNormal(const UISprite& sprite)
    {
        return sprite.MaterialIndex() == 0 && sprite.GetColor() == Color::White();
    }
};

TEST_F(PieceFeedbackTest, ATapOrANewLevelInMidHintLeavesThePiecesAsTheyWere)
{
    areHintsEnabled = true;
    Stage({"r r g"});
    const Weak hinted(&SpriteAt({-1, 0}));
    const auto waitForHint = [&] { PlayUntil([&] { return hinted->MaterialIndex() == 3; }); };
    waitForHint();
    // The green piece is outside the red pair, so the hint must leave it alone.
    EXPECT_TRUE(LooksNormal(SpriteAt({1, 0})));

    // Staging again in mid-hint hands the same object to a yellow piece, which must not inherit
    // the hint's material or colour.
    Stage({"y y y"});
    EXPECT_TRUE(hinted->Owner()->IsActiveInHierarchy()) << "reused";
    EXPECT_EQ(hinted->SpriteName(), "wafer-yellow");
    EXPECT_TRUE(LooksNormal(*hinted));

    waitForHint();
    simulation->Hit(Point(0, 0));
    // Playing for zero seconds leaves no time for a fade, so the tap has to undo the hint
    // immediately.
    Play(0);
    EXPECT_TRUE(LooksNormal(*hinted));
}

TEST_F(PieceFeedbackTest, PickingAPieceThatAFrozenHintHasTintedDoesNotKeepTheTint)
{
    areHintsEnabled = true;
    Stage({"Rocket g b"});
    const Weak sprite(&SpriteAt({-1, 0}));
    PlayUntil([&] { return sprite->MaterialIndex() == 3; });
    // Switching hints off now freezes the rocket with its tint on. Picking it later must not take
    // that tint for the look to restore.
    areHintsEnabled = false;
    hud->isSelecting = true;

    simulation->Hit(Point(1, 0));
    Play(0.1f);
    // Picking uses the same material as a hint, and the lone blue piece does not wobble as it
    // would for an ordinary tap.
    EXPECT_EQ(SpriteAt({1, 0}).MaterialIndex(), 3);
    EXPECT_EQ(CountSounds("Wobble"), 0);

    simulation->Hit(Point(-1, 0));
    Play(1);
    EXPECT_TRUE(LooksNormal(*sprite));
}

TEST_F(PieceFeedbackTest, ALonePieceTappedTwiceWobblesOnce)
{
    Stage({"r g g"});
    // The second tap lands 0.05 seconds after the first, while the piece is still turning, so it
    // must not start another wobble or sound.
    for (int tap = 0; tap < 2; ++tap)
    {
        simulation->Hit(Point(-1, 0));
        Play(0.05f);
    }
    EXPECT_NE(ObjectAt({-1, 0}).LocalRotation(), Quaternion());
    EXPECT_EQ(CountSounds("Wobble"), 1);
    Play(0.5f);
    EXPECT_EQ(ObjectAt({-1, 0}).LocalRotation(), Quaternion());
}

TEST_F(PieceFeedbackTest, AGroupShowsWhatItMakesAndSlidesTogetherToOneSound)
{
    Stage({"b g y b g y", "r r r r r b"});
    // Five connected reds would make a rocket, and their sprites announce it before any tap.
    EXPECT_EQ(SpriteAt({-3, -1}).SpriteName(), "wafer-red-rocket");
    const Weak far(&ObjectAt({1, -1}));

    simulation->Hit(Point(-3, -1));
    Play(0.25f);
    SaveScreenshot("board-merge");
    EXPECT_EQ(CountSounds("Merge"), 1);
    // The fifth red started at x = 1 and is sliding left towards the tapped piece at x = -3.
    EXPECT_LT(far->LocalPosition().x, 0);
    EXPECT_TRUE(far->Find("MergeOutline"));

    PlayUntilRest();
    // The object is still there after the merge, so the outline must have been taken off it before
    // another piece can use it.
    EXPECT_FALSE(far->Find("MergeOutline"));
}

TEST_F(PieceFeedbackTest, ARocketHoldsTheBoardUntilItsEffectHasPassed)
{
    Stage({"r", "Rocket"});
    const Ref above(&PieceAt({0, 0}));
    simulation->Hit(Point(0, -1));
    // The red piece can drop to y = -1 once the rocket's cell is released, so the time of its fall
    // measures how long the board was held.
    const float seconds = PlayUntil([&] { return above->Get<CellElement>().GetCell()->Position().y == -1; });
    EXPECT_GT(seconds, 0.5f);
    EXPECT_LT(seconds, 0.6f);
}

TEST_F(PieceFeedbackTest, BlockersShowTheirStateAndComeBackFreshFromThePool)
{
    const std::map<std::string, EntityType> legend{{"crate", {"Crate", R"({"Health":{"Hitpoints":3}})"}}};
    const auto doorWidth = [this] {
        return ObjectAt({1, 0}).GetComponentInChildren<SkeletonPlayer>()->GetSkeleton().FindBone("door")->local.scale.x;
    };
    const auto canAlpha = [this] {
        return ObjectAt({0, 0}).GetComponentInChildren<SkeletonPlayer>()->GetSkeleton().FindSlot("can")->color.a;
    };

    // The second round gets objects the first has already damaged, so the opening checks prove
    // that straps, paint, can and door are reset.
    for (int round = 0; round < 2; ++round)
    {
        Stage({"crate PaintPot Rat Fridge"}, legend);
        EXPECT_TRUE(ObjectAt({-2, 0}).FindDescendant("Straps")->IsActiveSelf());
        EXPECT_EQ(SpriteAt({-1, 0}).SpriteName(), "paint-none");
        EXPECT_EQ(canAlpha(), 1);
        EXPECT_EQ(doorWidth(), 1);

        spawnedEffects.clear();
        for (int x = -2; x <= 1; ++x)
            Strike({x, 0});
        Play(2);
        SaveScreenshot("board-blockers");
        // One effect for each of the four pieces struck. The list is cleared before the strikes so
        // that staging adds nothing to the count.
        EXPECT_EQ(spawnedEffects.size(), 4u);
        // The crate goes from 3 hit points to 2, which costs it the straps but not the planks.
        EXPECT_FALSE(ObjectAt({-2, 0}).FindDescendant("Straps")->IsActiveSelf());
        EXPECT_TRUE(ObjectAt({-2, 0}).FindDescendant("Planks")->IsActiveSelf());
        EXPECT_NE(SpriteAt({-1, 0}).SpriteName(), "paint-none");
        EXPECT_EQ(canAlpha(), 0);
        EXPECT_LT(doorWidth(), 0.3f);
    }
}

TEST_F(PieceFeedbackTest, BottlesShareTheirCrateAndTeleportsTakeTurnsFromTheLeft)
{
    const auto teleportTo = [](int x) {
        return EntityType{"Teleport", R"({"Teleport":{"target":{"x":)" + std::to_string(x) + R"(,"y":-1}}})"};
    };
    Stage({"a MilkCrate+Milk+Milk+Milk b", ". . .", "_ . _"}, {{"a", teleportTo(1)}, {"b", teleportTo(-1)}});

    std::vector<long> places;
    for (const Ref<Entity>& bottle : Pieces("Milk"))
        places.push_back(std::lround(bottle->Get<Renderable>().GetSceneObject()->Find("Look")->LocalPosition().x));
    // Three bottles share one cell, spread evenly around its centre, 27 units apart.
    EXPECT_EQ(places, (std::vector<long>{-27, 0, 27}));

    // Only x and y are compared, since the exit may be drawn at another depth than the board cell.
    EXPECT_LT(glm::distance(Vector2(ObjectAt({-1, 1}).Find("Exit")->Position()),
                            Vector2(simulation->WorldPositionFromLocation({1, -1}))),
              0.01f);
    const auto isFiring = [this](int x) {
        return ObjectAt({x, 1}).GetComponentInChildren<ParticleEmitter>()->IsPlaying();
    };
    PlayUntil([&] { return isFiring(-1); });
    // The wait is counted from the moment the left teleport fires, so the right one follows about
    // 4 seconds later.
    EXPECT_NEAR(PlayUntil([&] { return isFiring(1); }), 4, 0.1f);
}

TEST(VisualWaferSettings, ThresholdsRunFromTheLargest)
{
    const auto settings = New<VisualWaferSettings>();
    settings->groupSizeToIndex = {9, 7, 5, 0};
    // The index is that of the first threshold the size reaches: 12 reaches 9 and gives 0, while 6
    // misses 9 and 7 but reaches 5 and gives 2. A size below every threshold, such as -1, falls to
    // the last index.
    for (const auto& [size, index] : {std::pair{12, 0}, {7, 1}, {6, 2}, {1, 3}, {-1, 3}})
        EXPECT_EQ(settings->GetGroupSizeIndex(size), index) << size;
    EXPECT_THROW(settings->GetSpriteName(ColorType::Random, 1), Error);
}

} // namespace

} // namespace fizzmere::board_view

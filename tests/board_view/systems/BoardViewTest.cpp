/*
 * Checks how the board's state becomes scene objects: the fit of the board into its area, the
 * pooling and reserving of copies, the depth order, and the movement of falling and spawned
 * pieces. Tests load a small layout, step the board and compare the objects' positions with values
 * worked out from the cells, which are 100 units wide. Depths are shared out evenly: of n drawn
 * elements the one at index i from the back gets z = -10 * i / n, so a lower z is nearer the
 * front. Many tests change one thing on a board at rest, because the systems must notice such
 * changes by themselves.
 */
#include "board/rules/MatchSystems.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Identifiable.h"
#include "board_view/systems/CameraSystem.h"
#include "board_view/systems/GravityPath.h"
#include "board_view/systems/RenderSystem.h"
#include "board_view/systems/Renderable.h"
#include "board_view/systems/ZSorter.h"
#include "board_view/systems/ZSorterSystem.h"
#include "core/types/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/BoardTest.h"
#include "tests/support/EngineTest.h"
#include "ui/widgets/UIElement.h"

#include <algorithm>
#include <random>

namespace fizzmere::board_view {
namespace {

using namespace board;
using testing::ElementsAre;

// Columns and rows are counted around the middle: two columns are -1 and 0, three are -1 to 1, and
// of two rows the upper one is 0 and the lower one -1.
struct BoardViewTest : BoardTest
{
    SceneObject& ObjectAt(Point cell) const { return *PieceAt(cell).Get<Renderable>().GetSceneObject(); }
    CameraSystem& Camera() const { return *simulation->GetWorld().GetSystem<CameraSystem>(); }
};

TEST_F(BoardViewTest, TheBoardIsFittedIntoItsAreaAndTapsFollow)
{
    // A cell reaches from -50, which still belongs to it, up to 50, which belongs to the next one.
    EXPECT_EQ(CameraSystem::VisualToLogic({49.99f, -50}), Point(0, 0));
    EXPECT_EQ(CameraSystem::VisualToLogic({50, -50.01f}), Point(1, -1));

    const auto area = SceneObject::Create()->AddComponent<ui::UIElement>();
    area->SetSize({1080, 1200});
    Camera().SetRoot(SceneObject::Create());
    Camera().SetBoardArea(area);
    StepBoard();
    Load(std::vector<std::string>(9, "_ _ _ _ _ _ _ _"));
    // The board measures 800 by 900. The width would allow 1080 / 800 = 1.35 and the height 1200 /
    // 900 = 1.333, and the smaller of the two wins.
    EXPECT_NEAR(Camera().Root()->LocalScale().x, 4.0f / 3, 1e-5);
    // Eight columns run from -4 to 3, so the board's middle is at x = -50. Its left edge lies 400
    // from there, times 4/3 is 533.33.
    EXPECT_NEAR(Camera().RootToWorld({-450, -450}).x, -533.33f, 0.01);
    EXPECT_NEAR(Camera().RootToWorld({-450, -450}).y, -600, 0.01);
    // Going to the world and back must give the same cell in spite of scale and shift.
    EXPECT_EQ(simulation->LocationFromWorldPosition(simulation->WorldPositionFromLocation({3, -2})), Point(3, -2));

    Load({"_ _ _"});
    Camera().MakeDirty();
    StepBoard();
    // Now the width is the limit: 1080 / 300 = 3.6, against 12 for the height.
    EXPECT_NEAR(Camera().Root()->LocalScale().x, 3.6f, 1e-5);
    EXPECT_NEAR(Camera().Root()->Position().y, 0, 0.01);
}

// Writes down the calls it gets in order, so that a single string shows how often and in which
// turn a copy was bound and released.
struct Probe : Component, IVisualComponent
{
    std::string calls;

    void Create(Entity& entity) override { calls += entity.Get<Identifiable>().id + " "; }
    void Release() override { calls += "released "; }
};

// One copy is bound, altered, released and bound again, and must come back as if it were new.
TEST_F(BoardViewTest, ObjectsAreBoundReleasedAndReused)
{
    TypeRegistry::Global().Game().Add<Probe>("Probe").Base<Component>();
    // Added to the prefab before the first copy is made, and switched off, to show that inactive
    // children are told as well.
    const auto hidden = SceneObject::Create("Hidden", database->FindPrefab("Safe")->Owner());
    hidden->SetActive(false);
    hidden->AddComponent<Probe>();
    const auto root = SceneObject::Create();
    simulation->GetWorld().GetSystem<RenderSystem>()->ObjectInstantiated.Subscribe(
        [&](const Weak<SceneObject>& object) { object->SetParent(root, Keep::Local); });

    Load({"_ _ Safe"});
    const Weak<SceneObject> object = ObjectAt({1, 0});
    EXPECT_EQ(object->LocalPosition(), Vector3(100, 0, 0));
    object->SetLocalScale(Vector3(3));
    simulation->GetWorld().Clear();
    // Fails if either is left: a stored copy has to be inactive and without a parent.
    EXPECT_FALSE(object->IsActiveSelf() || object->Parent());

    Load({"Safe"});
    // The same object is lent again; its scale of 3 has been reset, and the probe saw one release
    // between two creations.
    EXPECT_EQ(object, &ObjectAt({0, 0}));
    EXPECT_EQ(object->LocalScale(), Vector3(1));
    EXPECT_EQ(object->GetComponentInChildren<Probe>(Inactive::Include)->calls, "Safe released Safe ");
}

TEST_F(BoardViewTest, ReservedCopiesAreMadeAFewAStepAndLentOnlyOnceNoOtherIsStored)
{
    // Counts copies whether lent or stored, as both are roots of the scene here. Those already
    // marked for destruction are left out.
    const auto roots = [] {
        std::vector<Weak<SceneObject>> safes;
        for (const Ref<SceneObject>& root : Scene::Roots())
            if (root->Name() == "Safe" && !root->IsDoomed())
                safes.push_back(root);
        return safes;
    };
    Load({"Safe"});
    simulation->GetWorld().Clear();
    const std::vector<Weak<SceneObject>> stored = roots();
    ASSERT_EQ(stored.size(), 2) << "the first copy came with one more";

    RenderSystem& views = *simulation->GetWorld().GetSystem<RenderSystem>();
    // The number is a total that includes the copies already there, and the requests don't add up:
    // 5 and then 4 lead to 5, not 9. An unknown name is passed over.
    views.ReserveCopies("Safe", 5);
    views.ReserveCopies("Safe", 4);
    views.ReserveCopies("NoSuchPiece", 3);
    StepBoard();
    // Two copies are made in a step: 2, then 4, then the one that is still missing.
    EXPECT_EQ(roots().size(), 4);
    StepBoard(2);
    const std::vector<Weak<SceneObject>> all = roots();
    ASSERT_EQ(all.size(), 5);

    // The stored copies first, then the reserve in the order in which it was made.
    Load({"Safe Safe Safe Safe"});
    EXPECT_EQ(roots().size(), 5);
    for (const Weak<SceneObject>& copy : stored)
        EXPECT_TRUE(copy->IsActiveSelf());
    EXPECT_TRUE(all[2]->IsActiveSelf() && all[3]->IsActiveSelf());
    // Four of the five are lent, so the copy made last stays in store.
    EXPECT_FALSE(all[4]->IsActiveSelf());

    // A level that ends before its reserve is made leaves none to make.
    views.ReserveCopies("Safe", 6);
    RenderSystem::EmptyPools();
    StepBoard(3);
    // The four in use survive. The stored fifth is gone, and the request for 6 is dropped with the
    // pools.
    EXPECT_EQ(roots().size(), 4);
}

TEST_F(BoardViewTest, DepthFollowsLayerThenHeightThenColumn)
{
    Load({"Safe+Milk Safe+Bubble", "Safe Safe"});
    PieceAt({0, -1}).Get<Transform2d>().SetOffset({0, 0.005f});
    // Lists the elements from the largest z to the smallest. Two at the same depth would share a
    // key and lose a name, so the comparison fails on ties too.
    const auto backToFront = [&] {
        std::map<float, std::string, std::greater<>> byDepth;
        for (const Ref<Entity>& entity : simulation->GetWorld().Entities())
        {
            if (const auto* renderable = entity->GetComponent<Renderable>(); renderable && entity->Has<CellElement>())
            {
                const Point cell = entity->Get<CellElement>().GetCell()->Position();
                byDepth[renderable->GetSceneObject()->LocalPosition().z] =
                    fmt::format("{} {} {}", entity->Get<Identifiable>().id, cell.x, cell.y);
            }
        }
        std::vector<std::string> order;
        for (const auto& [depth, name] : byDepth)
            order.push_back(name);
        return order;
    };
    StepBoard();
    // Within a layer the upper row is further back, and in a row the right column is. The bubble
    // and the milk come last although they are in the upper row, since their layer counts before
    // height.
    EXPECT_THAT(backToFront(),
                ElementsAre("Safe 0 0", "Safe -1 0", "Safe 0 -1", "Safe -1 -1", "Bubble 0 0", "Milk -1 0"));

    PieceAt({0, 0}).Get<Renderable>().SetInFront(true);
    StepBoard();
    // In front means in front of its own layer only: the piece passes the other three but stays
    // behind the bubble and the milk. Index 3 of 6 gives -10 * 3 / 6 = -5.
    EXPECT_EQ(backToFront()[3], "Safe 0 0");
    EXPECT_FLOAT_EQ(ObjectAt({0, 0}).LocalPosition().z, -5);
}

// The band is spread over the pieces that are drawn now, and a depth that something else has changed is put back.
TEST_F(BoardViewTest, DepthsFollowThePiecesThatComeAndGo)
{
    Load({"Safe Safe"});
    // Of two pieces the left one is in front, at index 1 of 2.
    EXPECT_FLOAT_EQ(ObjectAt({-1, 0}).LocalPosition().z, -5);

    ObjectAt({-1, 0}).SetLocalPosition({-100, 0, 2});
    StepBoard();
    EXPECT_EQ(ObjectAt({-1, 0}).LocalPosition(), Vector3(-100, 0, -5));

    // The cell is fetched through the piece, so this has to happen before the piece is removed.
    Cell* right = PieceAt({0, 0}).Get<CellElement>().GetCell();
    PieceAt({0, 0}).Remove();
    StepBoard(2);
    // The piece that remains is at index 0, the back of the band.
    EXPECT_FLOAT_EQ(ObjectAt({-1, 0}).LocalPosition().z, 0);

    simulation->CreatePiece("Safe", {0, 0})->Get<CellElement>().SetCell(right);
    StepBoard(2);
    EXPECT_FLOAT_EQ(ObjectAt({-1, 0}).LocalPosition().z, -5);
}

// Pieces move forth and back, come to the front and leave it, a few at a time, and some go: after every step the
// depths give the one order that their height and column decide. Heights differ by far more than the tolerance.
TEST_F(BoardViewTest, DepthsFollowEachPieceThatMovesWhileTheOthersStay)
{
    Load({"r b r b g", "b r b r g", "r b r b g", "b r b r g"});
    // A fixed seed gives the same moves in every run, so a failing step can be repeated.
    std::minstd_rand random(7);
    // Gathered anew whenever it is needed, since a removed piece must not be touched or compared.
    const auto drawn = [&] {
        EntityList pieces;
        for (const Ref<Entity>& entity : simulation->GetWorld().Entities())
            if (!entity->IsRemoved() && entity->Has<Transform2d>() && entity->Has<CellElement>() &&
                IsOnLayer(*entity, CellLayer::Pieces) && entity->Get<Renderable>().GetSceneObject())
                pieces.push_back(entity);
        return pieces;
    };
    // Works out the expected order from what is drawn, without asking the sorter. The negated
    // values put the higher piece, and then the one further right, behind.
    const auto isBehind = [](const Ref<Entity>& a, const Ref<Entity>& b) {
        const Vector3 first = a->Get<Renderable>().GetSceneObject()->LocalPosition();
        const Vector3 second = b->Get<Renderable>().GetSceneObject()->LocalPosition();
        return std::tuple(a->Get<Renderable>().InFront(), -first.y, -first.x) <
               std::tuple(b->Get<Renderable>().InFront(), -second.y, -second.x);
    };
    const auto byDepth = [](const Ref<Entity>& a, const Ref<Entity>& b) {
        return a->Get<Renderable>().GetSceneObject()->LocalPosition().z >
               b->Get<Renderable>().GetSceneObject()->LocalPosition().z;
    };

    for (int step = 0; step < 300; ++step)
    {
        EntityList pieces = drawn();
        for (int change = 0; change < 3; ++change)
        {
            Entity& piece = *pieces[random() % pieces.size()];
            if (random() % 4 == 0)
                piece.Get<Renderable>().SetInFront(!piece.Get<Renderable>().InFront());
            else
                piece.Get<Transform2d>().SetOffset(
                    {static_cast<float>(random() % 9) * 7 - 28, static_cast<float>(random() % 9) * 37 - 148});
        }
        // From the top row, so that nothing falls.
        if (step % 60 == 30)
            PieceAt({step / 60 - 2, 1}).Remove();
        StepBoard();

        pieces = drawn();
        std::ranges::sort(pieces, isBehind);
        EntityList drawnBackToFront = pieces;
        std::ranges::sort(drawnBackToFront, byDepth);
        ASSERT_EQ(drawnBackToFront, pieces) << "step " << step;
    }
}

// The board keeps each copy where its transform says, and looks again only at those that something has moved.
TEST_F(BoardViewTest, ACopyThatAnythingMovesIsPutBackAtTheNextStep)
{
    Load({"r b", "b r"});
    StepBoard(60);
    SceneObject& copy = ObjectAt({0, 0});
    const Vector3 home = copy.LocalPosition();

    copy.SetLocalPosition(home + Vector3(30, -20, 0));
    StepBoard();
    EXPECT_EQ(copy.LocalPosition(), home);

    const auto shifted = SceneObject::Create();
    shifted->SetPosition({500, 0, 0});
    // Keeping the world position under a parent at 500 changes the local position by -500, and
    // that has to be undone.
    copy.SetParent(shifted, Keep::World);
    StepBoard();
    EXPECT_EQ(copy.LocalPosition(), home);

    // An offset of the transform is a real move, so this time the copy follows it, and its
    // neighbour stays where it was.
    PieceAt({0, 0}).Get<Transform2d>().SetOffset({0, 12});
    StepBoard();
    EXPECT_EQ(copy.LocalPosition(), home + Vector3(0, 12, 0));
    EXPECT_EQ(ObjectAt({-1, 0}).LocalPosition().x, home.x - 100);
}

// Three elements of a world that only sorts: b and c stand in one place, where c came later into its cell; a stands
// left of them. Nothing else moves, so each change must tell the sorter by itself.
struct SortedElements
{
    // Members are made in the order in which they are declared, so the world has to stand before
    // the cells that are created from it.
    Ref<World> world = New<World>();
    std::map<std::string, Ref<Entity>> elements;
    Ref<Entity> cells[2] = {world->CreateEntity(), world->CreateEntity()};

    SortedElements()
    {
        world->CreateSystem<ZSorterSystem>();
        for (const Ref<Entity>& cell : cells)
            cell->AddComponent<Cell>();
        // The order of these calls matters: a enters the first cell before c, while b is alone in
        // the second, and that alone puts c in front of b.
        Add("a", {0, 0}, 0);
        Add("b", {100, 0}, 1);
        Add("c", {100, 0}, 0);
        // Sorts once, so that a test starts from settled depths and any later difference comes
        // from its own change.
        world->Update(0);
    }
    ~SortedElements() { world->Destroy(); }

    void Add(const std::string& name, Vector2 position, int cell)
    {
        const Ref<Entity> entity = elements[name] = world->CreateEntity();
        entity->AddComponent<CellLayer>();
        entity->AddComponent<CellElement>().SetCell(&cells[cell]->Get<Cell>());
        entity->AddComponent<Renderable>().SetSceneObject(Copy(name, position));
    }

    static Weak<SceneObject> Copy(const std::string& name, Vector2 position)
    {
        const Weak<SceneObject> copy = SceneObject::Create(name);
        copy->SetLocalPosition({position, 1});
        return copy;
    }

    Entity& Element(const std::string& name) const { return *elements.at(name); }

    std::vector<std::string> BackToFront() const
    {
        std::vector<std::pair<float, std::string>> drawn;
        // An element whose object has been taken away is skipped. The depth is negated so that an
        // ascending sort starts at the back.
        for (const auto& [name, entity] : elements)
            if (const SceneObject* copy = entity->Get<Renderable>().GetSceneObject().Get())
                drawn.emplace_back(-copy->LocalPosition().z, copy->Name());
        std::ranges::sort(drawn);
        std::vector<std::string> names;
        for (const auto& [depth, name] : drawn)
            names.push_back(name);
        return names;
    }
};

using DepthSorterTest = EngineTest;

TEST_F(DepthSorterTest, EachChangeOfAnElementAloneReordersTheDepths)
{
    {
        const SortedElements scene;
        ASSERT_THAT(scene.BackToFront(), ElementsAre("b", "c", "a"));
        // Index 1 of 3.
        EXPECT_FLOAT_EQ(scene.Element("c").Get<Renderable>().GetSceneObject()->LocalPosition().z, -10.0f / 3);
    }

    using Change = std::function<void(SortedElements&)>;
    // Each change touches one property, and the list beside it gives the new order from back to
    // front. After b moves into the first cell, for instance, it is the latest there and passes c,
    // but a, further left, stays in front of both.
    const std::pair<Change, std::vector<std::string>> cases[] = {
        {[](SortedElements& s) { s.Element("b").Get<Renderable>().SetInFront(true); }, {"c", "a", "b"}},
        {[](SortedElements& s) { s.Element("c").Get<CellLayer>().SetLayer(CellLayer::Contained); }, {"b", "a", "c"}},
        {[](SortedElements& s) { s.Element("b").Get<CellLayer>().SetLayer(1); }, {"c", "a", "b"}},
        {[](SortedElements& s) { s.Element("b").Get<CellElement>().SetCell(&s.cells[0]->Get<Cell>()); },
         {"c", "b", "a"}},
        {[](SortedElements& s) { s.Element("a").Get<Renderable>().GetSceneObject()->SetLocalPosition({0, 200, 1}); },
         {"a", "b", "c"}},
        {[](SortedElements& s) {
             s.Element("a").Get<Renderable>().SetSceneObject(SortedElements::Copy("a", {200, 0}));
         },
         {"a", "b", "c"}},
        {[](SortedElements& s) { s.Element("b").Get<Renderable>().SetSceneObject(nullptr); }, {"c", "a"}},
    };
    for (const auto& [change, order] : cases)
    {
        // A new scene for each case, so that changes don't pile up.
        SortedElements scene;
        change(scene);
        // A step of no time is enough: the new order must come from the change itself.
        scene.world->Update(0);
        EXPECT_EQ(scene.BackToFront(), order);
    }
}

// An object with a sorter component of its own needs no entity and no board for its depth.
TEST_F(BoardViewTest, AFreeObjectKeepsToItsLayer)
{
    const auto object = SceneObject::Create();
    object->SetPosition({0, 300, 0});
    object->AddComponent<ZSorter>()->layer = ZLayer::BoardPiece;
    Step();
    EXPECT_FLOAT_EQ(object->Position().z, -0.97f);
}

TEST_F(BoardViewTest, APieceFallsOneCellInTwelveStepsAndBounces)
{
    level->elements = level::LevelLayout{{"Rat", "_"}}.ToElements();
    simulation->LoadLevel(*level, level::LevelDifficulty::Normal, 1, 0);
    // Gives the height above the cell where the fall ends. The steps add up over the calls: 11,
    // 12, 14, 17 and 77. The piece is looked up in the lower cell, which it already belongs to
    // while it is still falling.
    const auto heightAfter = [&](int steps) {
        StepBoard(steps);
        return ObjectAt({0, -1}).LocalPosition().y + 100;
    };
    EXPECT_GT(heightAfter(11), 0);
    EXPECT_EQ(heightAfter(1), 0);
    // Two steps after landing it is in its bounce, and three steps later it is exactly down again.
    EXPECT_NEAR(heightAfter(2), 4.2f, 0.1);
    EXPECT_EQ(heightAfter(3), 0);
    EXPECT_EQ(heightAfter(60), 0);
}

// A piece that has long lain still still answers what moves it: a drawn position written elsewhere, and a cell below
// that empties.
TEST_F(BoardViewTest, APieceAtRestIsPutBackAndFallsAgain)
{
    level->elements = level::LevelLayout{{"Rat", "r", "r"}}.ToElements();
    simulation->LoadLevel(*level, level::LevelDifficulty::Normal, 1, 0);
    StepBoard(120);
    SceneObject& rat = ObjectAt({0, 1});
    ASSERT_EQ(rat.LocalPosition().y, 100);

    // Written to the position and not as an offset, so a piece at rest has to go back to its cell.
    PieceAt({0, 1}).Get<Transform2d>().SetPosition({0, 130});
    StepBoard();
    EXPECT_EQ(rat.LocalPosition().y, 100);

    PieceAt({0, 0}).Remove();
    StepBoard(6);
    // A fall of one cell takes twelve steps, so after six the piece must be on its way, neither
    // still waiting nor already there.
    EXPECT_GT(rat.LocalPosition().y, 0);
    EXPECT_LT(rat.LocalPosition().y, 100);
    StepBoard(60);
    EXPECT_EQ(rat.LocalPosition().y, 0);
}

TEST_F(BoardViewTest, APathShrinksIntoATeleportAndGrowsAboveItsHead)
{
    Load({"Safe _", ". _", "in _"}, {{"in", {"Teleport", R"({"Teleport": {"target": {"x": 0, "y": 0}}})"}}});
    const auto path =
        simulation->GetWorld().GetSystem<GravityPathSystem>()->GetPath(*PieceAt({-1, 1}).Get<CellElement>().GetCell());
    // One unit of the coordinate is one cell: 0 is the safe, 1 the gap below it, 2 the teleport, 3
    // its target and 4 the cell below that. At 2.25 the piece sinks below the teleport at half
    // size, and at 2.75 it is 25 above the target, again at half size. Coordinates beyond the ends
    // are held, -2 at one cell above the head and 9 at the last cell.
    const std::tuple<float, Vector2, float> cases[] = {
        {-2, {-100, 200}, -0.0002f}, {-0.25f, {-100, 125}, -1}, {1, {-100, 0}, 1}, {2.25f, {-100, -150}, 0.5f},
        {2.75f, {0, 25}, 0.5f},      {3.5f, {0, -50}, 1},       {9, {0, -100}, 1},
    };
    for (const auto& [coordinate, position, scale] : cases)
    {
        EXPECT_EQ(path->Get2DCoord(coordinate).position, position) << coordinate;
        EXPECT_FLOAT_EQ(path->Get2DCoord(coordinate).scale, scale) << coordinate;
    }
}

TEST_F(BoardViewTest, SpawnedPiecesComeFromAboveButNotAgainAfterAShuffle)
{
    // Only red can be spawned, so the new piece and the red at the right end are the pair that the
    // shuffle brings together below.
    level->defaultSpawnTypes = {{level::WaferType(ColorType::Red), 1}};
    level->elements = level::LevelLayout{{"_ b b r"}}.ToElements();
    simulation->LoadLevel(*level, level::LevelDifficulty::Normal, 1, 0);
    StepBoard(3);
    const Weak<SceneObject> spawned = ObjectAt({-2, 0});
    // The new piece already belongs to the empty cell but is drawn one cell above it and is still
    // tiny.
    EXPECT_EQ(spawned->LocalPosition().y, 100);
    EXPECT_LT(spawned->LocalScale().x, 0.01f);

    StepBoard(60);
    // Turns the pair of blues into two different colours, which leaves no move. The colour is set
    // directly, so the match system has to be told to look again.
    PieceAt({0, 0}).Get<Colorable>().SetColor(ColorType::Green);
    simulation->GetWorld().GetSystem<ColorableMatchSystem>()->MakeDirty();
    StepBoard();
    EXPECT_THAT(Rows()[0], testing::HasSubstr("r r"));
    // The shuffle gives the piece a new place, but it must not start from above the board a second
    // time.
    EXPECT_EQ(spawned->LocalPosition().y, 0);
}

} // namespace
} // namespace fizzmere::board_view

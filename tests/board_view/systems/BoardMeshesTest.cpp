/*
 * Checks the meshes that are generated from the shape of the board: its raised edge, its outline,
 * the chequered ground and the jam, and also the choice of room textures. Small boards are staged
 * so that sides and corners can be counted by hand, and the expected numbers of vertices and
 * indices follow from them. The tests then change a setting or play a move and look at the mesh or
 * the room again.
 */
#include "board_view/systems/BoardEdge.h"
#include "board_view/systems/BoardMeshSystem.h"
#include "board_view/systems/InGameBackground.h"
#include "board_view/systems/SpreadableVisuals.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "tests/board_view/StagedBoardTest.h"
#include "ui/widgets/quads/UITextureQuad.h"

namespace fizzmere::board_view {

namespace {

using BoardMeshesTest = StagedBoardTest;

// Takes the first mesh renderer at or below the object, and needs one with a mesh to be there, as
// neither is checked.
const Mesh& MeshBelow(const SceneObject& object)
{
    return *object.GetComponentInChildren<MeshRenderer>()->GetMesh();
}

TEST_F(BoardMeshesTest, TheEdgeCapsEveryCornerOnceAndFollowsItsSettings)
{
    auto& edge = Part<BoardEdge>();
    edge.edgeSize = 0.1f;
    // Random widths would make the bounds below unpredictable.
    edge.maxRandomWidth = 0;
    edge.subDivisions = 1;

    const struct
    {
        std::vector<std::string> rows;
        int sides;
        // The L of three cells has 8 sides and 6 corners, the inner one included. With one quad
        // for each side and each corner that makes 4 * (8 + 6) = 56 vertices; the pair has 40 and
        // the single cell 32.
        int corners;
    } cases[] = {{{"_ .", "_ _"}, 8, 6}, {{"_ _"}, 6, 4}, {{"_"}, 4, 4}};
    for (const auto& [rows, sides, corners] : cases)
    {
        Stage(rows);
        EXPECT_EQ(MeshBelow(*edge.Owner()).VertexCount(), 4 * (sides + corners)) << sides;
    }

    // The single cell of the last case is still staged. Without subdivisions its sides vanish and
    // four caps of 6 indices remain, 24 in all.
    edge.subDivisions = 0;
    Play(0);
    const Mesh& mesh = MeshBelow(*edge.Owner());
    EXPECT_EQ(mesh.Triangles().size(), 4u * 6) << "only the caps";
    // No subdivisions must not lead to a division by zero that puts NaN into the vertices.
    EXPECT_TRUE(std::ranges::none_of(mesh.vertices, [](Vector3 vertex) { return glm::any(glm::isnan(vertex)); }));
    // The cell is 100 wide, and an edge of 0.1 cells adds 10 on either side.
    EXPECT_NEAR(mesh.CalculateBounds().Size().x, 120, 0.01f);
}

TEST_F(BoardMeshesTest, TheOutlineRoundsOnlyOutsideCornersAndTheGroundIsChequered)
{
    Weak<SceneObject> outline;
    // Subscribed before the board is staged, or the object would be created unheard.
    simulation->GetWorld().CreateSystem<BoardMeshSystem>()->MeshObjectCreated.Subscribe(
        [&](const Weak<SceneObject>& object) { outline = object; });
    Part<CellBackgroundMeshSystem>().AddToWorld(simulation->GetWorld());
    Stage({"_ .", "_ _"});

    // The L has 8 sides but only 5 outward corners; the inward one gets no fan. That makes 8 * 6 +
    // 5 * 18 = 138 indices.
    constexpr int Strips = 8;
    constexpr int Fans = 5;
    EXPECT_EQ(MeshBelow(*outline).Triangles().size(), Strips * 6u + Fans * 18u);

    const Mesh& ground = MeshBelow(*Part<CellBackgroundMeshSystem>().Owner());
    ASSERT_EQ(ground.VertexCount(), 12);
    // Reads the column of a texture three tiles wide from the first of a cell's four vertices.
    // Adding 3 before the remainder keeps a u of -1/3 from giving -1: it becomes tile 2.
    const auto tileOf = [&](int cell) { return (std::lround(ground.uvs[4 * cell].x * 3) + 3) % 3; };
    EXPECT_NE(tileOf(0), tileOf(1));
    EXPECT_NE(tileOf(1), tileOf(2));
}

TEST_F(BoardMeshesTest, JamShowsRimsOnlyWhereItEndsAndSoundsOnlyWhenItGrows)
{
    Stage({"r r b", "g y b", "y g y", "Jam Jam Jam"});
    // Jam that is there from the start makes no sound.
    EXPECT_EQ(CountSounds("Squish"), 0);

    // The middle of a strip repeats the texture's middle column, and hangs over its bottom.
    const Mesh& middle = MeshBelow(ObjectAt({0, -2}));
    EXPECT_TRUE(std::ranges::all_of(middle.uvs, [](Vector2 uv) { return uv.x == 0.5f; }));
    EXPECT_EQ(middle.CalculateBounds().min.y, -1.25f);

    SpreadableMesh& blob = *ObjectAt({0, -2}).GetComponentInChildren<SpreadableMesh>();
    blob.scaleX = 0.5f;
    EXPECT_EQ(blob.GetTexcoords(15, 1), (Rect{0.25f, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(blob.GetTexcoords(8, 3), (Rect{0, 0.5f, 0.25f, 0}));
    EXPECT_EQ(blob.GetTexcoords(3, 3), (Rect{0.125f, 0.25f, 0.125f, 0.25f}));

    // The reds are in the top row and don't touch the jam in the bottom row, so it is free to
    // spread by one cell, from three to four, with a single squish.
    simulation->Hit(board::Point(0, 1));
    PlayUntil([] { return CountSounds("Squish") == 1; });
    EXPECT_EQ(Pieces("Jam").size(), 4u);
}

TEST_F(BoardMeshesTest, ALevelChoosesItsRoomByName)
{
    const auto& room = Part<InGameBackground>();
    Stage({"_"});
    EXPECT_EQ(room.wall->textureQuad->MainTexture(), Resources::Require<Texture>("Board/Rooms/WallStripes"));
    EXPECT_EQ(room.wallDetails->Owner()->ChildCount(), 1);

    // The name is appended to that of the part, so "Wall" and "Tiles" give the texture WallTiles.
    level->SetBackgroundTextureName("Wall", "Tiles");
    level->SetBackgroundTextureName("Ground", "Lava");
    level->backgroundWallDetail = "Portcullis";
    Stage();
    EXPECT_EQ(room.wall->textureQuad->MainTexture(), Resources::Require<Texture>("Board/Rooms/WallTiles"));
    // For this ground nothing is shown at all, rather than the texture of the room before, and the
    // old wall detail goes as well.
    EXPECT_FALSE(room.ground->Owner()->IsActiveSelf());
    EXPECT_EQ(room.wallDetails->Owner()->ChildCount(), 0);
}

} // namespace

} // namespace fizzmere::board_view

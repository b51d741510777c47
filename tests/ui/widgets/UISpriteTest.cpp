/*
 * Follows a sprite from its atlas record to the mesh and the draw call. The fixture builds a small
 * atlas in pixel coordinates, and Show assigns atlas, name and size, steps a frame and returns the
 * sprite's mesh. That mesh is refilled by later frames, so a reference taken once shows the newest
 * geometry. Records are shared with the atlas, and several tests edit them in place to see whether
 * lookups and texture rectangles keep up.
 */
#include "ui/widgets/sprites/UISprite.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "tests/support/Allocations.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Widgets.h"
#include "ui/widgets/UIProjectSettings.h"
#include "ui/widgets/modifiers/UIShadowModifier.h"

namespace fizzmere::ui {
namespace {

using testing::ElementsAre;

class UISpriteTest : public EngineTest
{
protected:
    static Ref<UIAtlas::Sprite> Record(std::string name, const Rect& outer, const Rect& inner)
    {
        auto sprite = New<UIAtlas::Sprite>();
        sprite->name = std::move(name);
        sprite->outer = outer;
        sprite->inner = inner;
        return sprite;
    }

    static Ref<UIAtlas> MakeAtlas()
    {
        const auto texture = New<Texture>(256, 256);
        auto made = New<UIAtlas>();
        // Both materials use one texture, so changing the index changes the shader but not the
        // picture.
        made->SetMaterials({New<Material>("Unlit/Font", texture), New<Material>("Unlit/Additive", texture)});
        made->SetCoordinates(UIAtlas::Coordinates::Pixels);
        // Pixel rectangles count y from the top and texture coordinates from the bottom, so the
        // button's top at 0 becomes v from 0.75 to 1. The button has borders of 20; the wide one
        // has none, as its inner rectangle equals the outer.
        made->SetSpriteList({Record("button", {0, 0, 64, 64}, {20, 20, 24, 24}),
                             Record("Blue wide button", {0, 128, 200, 100}, {0, 128, 200, 100})});
        return made;
    }

    const Mesh& Show(std::string_view name, Vector2 size)
    {
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(name);
        sprite->SetSize(size);
        Step();
        return *sprite->GetMesh();
    }

    Ref<UIAtlas> atlas = MakeAtlas();
    Weak<UISprite> sprite = AddWidget<UISprite>({1, 1});
};

TEST_F(UISpriteTest, BordersKeepTheirSizeUnlessTheyDoNotFit)
{
    const Mesh& mesh = Show("button", {30, 100});
    ASSERT_EQ(mesh.VertexCount(), 9 * 4);
    // Two borders of 20 do not fit into a width of 30 and shrink to 15 each, which leaves a middle
    // of width 0 that still has its quad. The height of 100 has room for both.
    EXPECT_THAT(QuadOf(mesh, 0), IsRect(-15, -50, 15, 20));
    EXPECT_THAT(QuadOf(mesh, 4), IsRect(0, -30, 0, 60));
    // The coordinates still reach the border's inner corner, so a border that is too wide is
    // squeezed, not cut.
    EXPECT_THAT(mesh.uvs[0], IsAt(20 / 256.f, 1 - 44 / 256.f));

    atlas->SetPixelSize(0.1f);
    Step();
    // The borders come out at 5, which is 20 * 0.25, and not at the 2 that a pixel size of 0.1
    // would give.
    EXPECT_THAT(QuadOf(mesh, 0), IsRect(-15, -50, 5, 5));
}

TEST_F(UISpriteTest, RegionsCanBeHidden)
{
    sprite->SetFills(UISprite::Region::Center, false);
    EXPECT_EQ(Show("button", {100, 100}).VertexCount(), 8 * 4);
    // Without borders the whole picture counts as the centre, so nothing is left to draw.
    EXPECT_EQ(Show("Blue wide button", {100, 100}).VertexCount(), 0);

    sprite->SetFills(UISprite::Region::Left, false);
    // Quads run row by row from the bottom left. With the left and the centre hidden, the fourth
    // is the right side; once the sides are filled again it is the left one.
    EXPECT_THAT(QuadOf(Show("button", {100, 100}), 3), IsRect(30, -30, 20, 60));
    sprite->SetFillSides(true);
    EXPECT_THAT(QuadOf(Show("button", {100, 100}), 3), IsRect(-50, -30, 20, 60));
}

TEST_F(UISpriteTest, MirrorsSwapPlacesAndCoordinates)
{
    sprite->SetMirrored(true);
    sprite->SetMirroredVertically(true);
    const Mesh& mesh = Show("button", {100, 200});
    // The first quad is the picture's lower left border. Mirrored both ways it lands at the top
    // right, with the picture's outer corner (0, 0.75) on the rectangle's corner.
    EXPECT_THAT(QuadOf(mesh, 0), IsRect(30, 80, 20, 20));
    EXPECT_THAT(mesh.vertices[0], IsAt(50, 100));
    EXPECT_THAT(mesh.uvs[0], IsAt(0, 0.75f));
}

TEST_F(UISpriteTest, KeepsTheAspectOfWholeAndHalfPictures)
{
    sprite->SetKeepAspect(true);
    EXPECT_THAT(QuadOf(Show("Blue wide button", {100, 100}), 0), IsRect(-50, -25, 100, 50));

    // The record now holds the left half of a picture 400 by 100, so a width of 100 gives a height
    // of 25, drawn as two quads.
    sprite->GetSprite()->halfSpriteX = true;
    const Mesh& mesh = Show("Blue wide button", {100, 100});
    EXPECT_THAT(QuadOf(mesh, 1), IsRect(0, -12.5f, 50, 25));
    // Where the halves meet, the coordinate stops half a texel short of 200, which keeps filtering
    // from blending in what lies beside the picture.
    EXPECT_FLOAT_EQ(mesh.uvs[0].x, 199.5f / 256);
    EXPECT_EQ(mesh.uvs[4].x, 0);
}

/// The Stretch bits of each quad.
std::vector<int> StretchesOf(const Mesh& mesh)
{
    std::vector<int> bits;
    // The list of bits may be shorter than that of the vertices; a quad beyond its end counts as
    // unmarked. The first vertex speaks for the quad.
    for (int quad = 0; quad < mesh.VertexCount() / 4; ++quad)
        bits.push_back(quad * 4 < std::ssize(mesh.stretches) ? mesh.stretches[quad * 4] : 0);
    return bits;
}

TEST_F(UISpriteTest, OnlyTheMiddlesBetweenBordersAreMarkedAsStretchedAndShadowsCopyThem)
{
    constexpr int U = StretchesU, V = StretchesV;
    std::vector<Ref<UIAtlas::Sprite>> sprites = atlas->SpriteList();
    // Borders of 20 at the left and right only, so it makes one row of three quads.
    sprites.push_back(Record("bar", {64, 0, 64, 32}, {84, 0, 24, 32}));
    atlas->SetSpriteList(sprites);
    EXPECT_THAT(StretchesOf(Show("button", {100, 100})), ElementsAre(0, U, 0, V, U | V, V, 0, U, 0));
    EXPECT_THAT(StretchesOf(Show("bar", {100, 100})), ElementsAre(0, U, 0));
    EXPECT_THAT(StretchesOf(Show("Blue wide button", {100, 100})), ElementsAre(0));
    sprite->GetSprite()->halfSpriteX = true;
    EXPECT_THAT(StretchesOf(Show("Blue wide button", {100, 50})), ElementsAre(0, 0));

    const auto shadow = sprite->Owner()->AddComponent<UIShadowModifier>();
    shadow->SetShadow({2, 2});
    shadow->SetStroke(0);
    sprite->MarkAsChanged();
    // The shadow doubles the three quads, and the copies must carry the same bits as the
    // originals.
    EXPECT_THAT(StretchesOf(Show("bar", {100, 100})), ElementsAre(0, U, 0, 0, U, 0));
}

TEST_F(UISpriteTest, FollowsItsNameMaterialAndReplacement)
{
    // Names are matched with their case, so this finds no record and draws nothing.
    EXPECT_EQ(Show("Button", {100, 100}).VertexCount(), 0);
    Show("button", {100, 100});
    sprite->SetMaterialIndex(1);
    Step();
    EXPECT_EQ(sprite->GetRenderer()->SharedMaterial(), atlas->Materials()[1]);

    const auto other = MakeAtlas();
    other->SetReplacement(atlas);
    // This would close a circle in which each atlas stands in for the other. The older link is
    // dropped, so lookups through the first atlas end at the second.
    atlas->SetReplacement(other);
    EXPECT_FALSE(other->Replacement());
    EXPECT_EQ(sprite->GetSprite(), other->GetSprite("button"));
}

TEST_F(UISpriteTest, WithoutATextureTheRectanglesStayAsTheyWereLastTaken)
{
    Show("button", {100, 100});
    const Rect outer = sprite->OuterUV();
    EXPECT_EQ(outer, Rect(0, 0.75f, 0.25f, 0.25f));

    const Ref<Texture> texture = atlas->Materials()[0]->MainTexture();
    // Pixels can't be turned into texture coordinates without the texture's size, so the last
    // result has to stay although the record has changed.
    atlas->Materials()[0]->SetMainTexture(nullptr);
    sprite->GetSprite()->outer = {0, 0, 128, 128};
    EXPECT_EQ(sprite->OuterUV(), outer);
    EXPECT_EQ(sprite->InnerUV(), Rect(20 / 256.f, 1 - 44 / 256.f, 24 / 256.f, 24 / 256.f));

    atlas->Materials()[0]->SetMainTexture(texture);
    // With the texture back, the edited record counts: 128 / 256 = 0.5, without a frame in
    // between.
    EXPECT_EQ(sprite->OuterUV(), Rect(0, 0.5f, 0.5f, 0.5f));
}

TEST_F(UISpriteTest, AFillTakesTheRectanglesAnewFromATextureOfAnotherSize)
{
    Show("button", {100, 100});
    atlas->Materials()[0]->SetMainTexture(New<Texture>(512, 512));
    // Makes the next frame fill the mesh, which must divide by 512 now and not by the 256 it used
    // before.
    sprite->MarkAsChanged();
    Step();
    EXPECT_EQ(sprite->OuterUV(), Rect(0, 1 - 64 / 512.f, 64 / 512.f, 64 / 512.f));
    EXPECT_EQ(sprite->InnerUV(), Rect(20 / 512.f, 1 - 44 / 512.f, 24 / 512.f, 24 / 512.f));
}

TEST_F(UISpriteTest, AScreenOfSpritesIsOneDrawCallAndRedrawsWithoutAllocating)
{
    // A near plane behind the camera lets it draw sprites that lie in its own plane.
    SceneObject::Create()->AddComponent<Camera>()->nearClipPlane = -1;
    Show("button", {100, 100});
    // The copies alternate between the two materials, so a single call also shows that different
    // shaders are batched together.
    for (int i = 0; i < 100; ++i)
        Instantiate(sprite)->SetMaterialIndex(i % 2);
    // Lets buffers grow to their full size before allocations are counted.
    Step(2);

    const auto allocations = CountAllocations([&] {
        Step();
        sprite->SetAlpha(0.5f);
        sprite->SetMirrored(true);
        Step();
    });
    // Where allocations can't be counted there is no value, and the check passes as 0.
    EXPECT_EQ(allocations.value_or(0), 0);
    EXPECT_EQ(Graphics::Frame().Calls().size(), 1u);
}

TEST_F(UISpriteTest, AtlasListsNamesAndConvertsCoordinates)
{
    // An exact name, whatever its case, is returned alone, although the other record contains the
    // word too.
    EXPECT_THAT(atlas->GetListOfSprites("BUTTON"), ElementsAre("button"));
    // Otherwise the words may stand in any order, and extra spaces do not matter.
    EXPECT_THAT(atlas->GetListOfSprites("button  blue"), ElementsAre("Blue wide button"));
    EXPECT_EQ(atlas->GetListOfSprites().size(), 2u);

    atlas->SetCoordinates(UIAtlas::Coordinates::TexCoords);
    EXPECT_THAT(atlas->GetSprite("button")->outer, IsRect(0, 0.75f, 0.25f, 0.25f));
    atlas->SetCoordinates(UIAtlas::Coordinates::Pixels);
    // The way to texture coordinates and back must return the very pixels it began with.
    EXPECT_EQ(atlas->GetSprite("button")->inner, (Rect{20, 20, 24, 24}));
}

TEST_F(UISpriteTest, AnAtlasFindsTheFirstRecordOfANameThoughRenamedOrSetAnew)
{
    const auto first = Record("b", {}, {});
    const auto second = Record("b", {}, {});
    const auto other = Record("a", {}, {});
    atlas->SetSpriteList({Record("c", {}, {}), first, other, second});
    EXPECT_EQ(atlas->GetSprite("b"), first);
    EXPECT_EQ(atlas->GetSprite("a"), other);
    EXPECT_FALSE(atlas->GetSprite("B"));
    EXPECT_FALSE(atlas->GetSprite(""));

    // The atlas is not told of the new name, so a lookup must not trust an index built from the
    // old ones.
    other->name = "d";
    EXPECT_EQ(atlas->GetSprite("d"), other);
    EXPECT_FALSE(atlas->GetSprite("a"));

    atlas->SetSpriteList({other, second});
    // The first record left the list, so the name now belongs to the second.
    EXPECT_EQ(atlas->GetSprite("b"), second);
    EXPECT_EQ(atlas->GetSprite("d"), other);
}

TEST_F(UISpriteTest, ATemplateDrawsFromTheDefaultAtlas)
{
    Resources::Override("Coin.template", R"({"UIElement": {}, "UISprite": {}, "size": [64, 64], "spriteName": "coin",
                                             "pivot": "Left", "autoSizing": "LeftAnchor, TopAnchor", "alpha": 0.5})");
    const auto coin = Instantiate(Resources::Require<UISprite>("Coin"));
    EXPECT_EQ(coin->Atlas(), Resources::Require<UIAtlas>("UI/Default"));
    // Read without a Step, so the mesh is ready as soon as the copy exists. The pivot does not
    // shift it: the quad stays centred.
    EXPECT_THAT(QuadOf(*coin->GetMesh(), 0), IsRect(-32, -32, 64, 64));
    EXPECT_EQ(coin->GetMesh()->colors[0].a, 0.5f);
}

TEST_F(UISpriteTest, ProjectSettingsDecodeTheirViewTableOrHaveAnEmptyOne)
{
    Resources::Override("Good.asset", R"({"class": "UIProjectSettings", "settingsDataSerialized": {"ViewInfoByName": {
        "z": {"TypeName": "Shop", "AssetPath": "first"}, "a": {"TypeName": "Shop", "AssetPath": "second"}}}})");
    Resources::Override("Bad.asset", R"({"class": "UIProjectSettings", "settingsDataSerialized": "{oops"})");
    // Both entries have this type. The one written first wins, not the one whose key sorts first.
    const auto* info = Resources::Require<UIProjectSettings>("Good")->SettingsData().FindInfoWithType("Shop");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->assetPath, "first");
    // Settings that can't be parsed give an empty table, and the asset itself still loads.
    EXPECT_FALSE(Resources::Require<UIProjectSettings>("Bad")->SettingsData().FindInfoWithType("Shop"));
}

} // namespace
} // namespace fizzmere::ui

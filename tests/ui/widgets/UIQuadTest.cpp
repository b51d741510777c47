/*
 * Checks the quads that draw a whole texture: how the picture is laid on the rectangle, and who
 * owns the texture behind it. UIResourceQuad shares one texture among the quads on a path, while
 * UIBytesQuad decodes one for itself, even when copied.
 */
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/AssetFormat.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Widgets.h"
#include "ui/widgets/quads/UIBytesQuad.h"
#include "ui/widgets/quads/UIResourceQuad.h"
#include "ui/widgets/quads/UITextureQuad.h"

namespace fizzmere::ui {
namespace {

using testing::ElementsAre;
using UIQuadTest = EngineTest;

TEST_F(UIQuadTest, ATextureQuadFitsMirrorsAndTiles)
{
    const auto quad = AddWidget<UITextureQuad>({200, 100});
    // Held across both steps, so the quad has to refill this same mesh and not replace it.
    const Mesh& mesh = *quad->GetMesh();
    const auto shared = New<Material>("Unlit/Additive");
    quad->SetMaterial(shared);
    quad->SetTexture(New<Texture>(8, 8));
    quad->SetKeepAspect(true);
    quad->SetMirrorX(true);
    Step();
    // The quad draws with a material of its own that has the same shader; its texture must not
    // leak into the shared one.
    EXPECT_FALSE(shared->MainTexture());
    EXPECT_EQ(quad->GetMaterial()->GetShader().name, "Unlit/Additive");
    EXPECT_THAT(QuadOf(mesh, 0), IsRect(-50, -50, 100, 100));
    EXPECT_THAT(mesh.uvs, ElementsAre(IsAt(0, 1), IsAt(0, 0), IsAt(1, 0), IsAt(1, 1)));

    quad->SetTiling(UITextureQuad::TileMode::Tile);
    quad->SetRepeatSize({50, 100});
    quad->SetRepeatOffset({0.5f, 0});
    Step();
    // Tiling uses the full width again, despite the kept aspect: 200 / 50 = 4 repeats, shifted by
    // 0.5, still mirrored.
    EXPECT_THAT(mesh.uvs, ElementsAre(IsAt(4.5f, 1), IsAt(4.5f, 0), IsAt(0.5f, 0), IsAt(0.5f, 1)));
}

TEST_F(UIQuadTest, TheLastResourceQuadOnAPathReleasesItsTexture)
{
    const auto first = AddWidget<UIResourceQuad>({10, 10});
    first->SetTextureResource("portrait-0");
    const auto second = Instantiate(first);
    // A weak reference, so the test itself does not keep the texture alive and can see it go with
    // its last user.
    const Weak<Texture> texture = first->GetRenderer()->SharedMaterial()->MainTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture, second->MainTexture());

    first->Owner()->DestroyNow();
    EXPECT_TRUE(texture);
    second->SetTextureResource("Missing");
    EXPECT_FALSE(texture);
}

TEST_F(UIQuadTest, EachBytesQuadDecodesItsOwnTexture)
{
    Resources::Override("Face.bytes", Resources::Library().Open("portrait-0", ".picture")->Content());
    const auto first = AddWidget<UIBytesQuad>({10, 10});
    first->SetTextureResource("Missing");
    EXPECT_FALSE(first->MainTexture());

    first->SetTextureResource("Face");
    EXPECT_GT(first->MainTexture()->Width(), 1);
    EXPECT_NE(Instantiate(first)->MainTexture(), first->MainTexture());
}

} // namespace
} // namespace fizzmere::ui

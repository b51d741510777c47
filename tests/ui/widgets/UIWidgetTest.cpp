/*
 * Runs a small widget through engine frames and compares the resulting mesh with worked positions,
 * colours and indices. The fixture owns one 100 by 40 Box; a test changes its size, colour or
 * modifiers, lets a frame pass and then reads the mesh, because several changes are gathered into
 * one rebuild. The fill counter tells a rebuild of the geometry from the cheaper update of colours
 * alone.
 */
#include "ui/widgets/UIWidget.h"

#include "tests/support/EngineTest.h"
#include "tests/support/Widgets.h"
#include "ui/widgets/MeshData.h"
#include "ui/widgets/modifiers/UICurveModifier.h"
#include "ui/widgets/modifiers/UIDissolveModifier.h"
#include "ui/widgets/modifiers/UIFillModifier.h"
#include "ui/widgets/modifiers/UIShadowModifier.h"
#include "ui/widgets/modifiers/UITaperModifier.h"

namespace fizzmere::ui {
namespace {

/// One quad without triangles of its own.
struct Box : UIWidget
{
    int fills = 0;
    std::function<void()> duringFill;

    Ref<Material> GetMaterial() override { return nullptr; }

    void OnFill(MeshData& data) override
    {
        ++fills;
        data.AddCorners({{0, -Size().y}, {Size().x, 0}}, {{0, 0}, {1, 1}}, GetColor());
        // Runs once the corners are in data, so a nested fill that disturbed this one would show
        // as extra vertices or a wrong rectangle.
        if (duringFill)
            duringFill();
    }

    bool UpdateGeometryColorsOnly(Mesh& mesh) override
    {
        // Recolours the existing vertices and leaves the fill counter alone; true reports that the
        // colours were enough.
        std::ranges::fill(mesh.colors, GetColor());
        return true;
    }
};

class UIWidgetTest : public EngineTest
{
protected:
    template <class Modifier>
    Weak<Modifier> Add()
    {
        return box->Owner()->AddComponent<Modifier>();
    }

    const Mesh& Rebuilt()
    {
        Step();
        return *box->GetMesh();
    }

    Weak<Box> box = AddWidget<Box>({100, 40});
};

TEST_F(UIWidgetTest, ChangesOfOneFrameCostOneFillAndAColourAloneNone)
{
    EXPECT_THAT(QuadOf(*box->GetMesh(), 0), IsRect(-50, -20, 100, 40));
    box->SetAlpha(0.2f);
    box->Element()->SetSize({10, 10});
    box->Element()->SetSize({20, 20});
    EXPECT_THAT(QuadOf(Rebuilt(), 0), IsRect(-10, -10, 20, 20));
    // One fill from creation, and one shared by the alpha and both sizes.
    EXPECT_EQ(box->fills, 2);

    box->SetAlpha(0.5f);
    EXPECT_EQ(Rebuilt().colors[0].a, 0.5f);
    EXPECT_EQ(box->fills, 2);
}

TEST_F(UIWidgetTest, FollowsItsParentsLayoutInTheSameFrame)
{
    const auto parent = AddElement({100, 40});
    box->Owner()->SetParent(parent->Owner());
    box->Element()->SetSizeFlags(UIAutoSizing::AllCorners);
    Step();
    parent->SetSize({200, 40});
    EXPECT_THAT(QuadOf(Rebuilt(), 0), IsRect(-100, -20, 200, 40));
}

TEST_F(UIWidgetTest, AFillMayRebuildOtherWidgetsNowOrLaterInTheFrame)
{
    const auto later = AddWidget<Box>({6, 6});
    later->duringFill = [this] {
        AddWidget<Box>({2, 2});
        UIWidget::MarkAsChangedInLateUpdate(box);
    };
    later->MarkAsChanged();
    Step();
    EXPECT_EQ(later->GetMesh()->VertexCount(), 4);
    EXPECT_THAT(QuadOf(*later->GetMesh(), 0), IsRect(-3, -3, 6, 6));
    EXPECT_EQ(box->fills, 2);
}

TEST_F(UIWidgetTest, ShadowAndOutlineLieUnderTheWidgetAndSurviveAFade)
{
    const auto shadow = Add<UIShadowModifier>();
    // Builds the shadowed mesh first, so the fade below arrives as a colour change of its own.
    Step();
    box->SetAlpha(0.5f);
    const Mesh& mesh = Rebuilt();
    // Ten quads of 4 vertices and 6 indices. Vertex 36 opens quad 9 (9 * 4); its indices come
    // first, so it is drawn beneath quad 0, the widget itself.
    ASSERT_EQ(mesh.VertexCount(), 40);
    ASSERT_EQ(mesh.Triangles().size(), 60u);
    EXPECT_EQ(mesh.Triangles().front(), 36);
    EXPECT_EQ(mesh.Triangles().back(), 0);
    // Shifted 6 right and 6 down: -50 + 6 and -20 - 6. Its alpha of 0.125 is a quarter of the
    // widget's 0.5.
    EXPECT_THAT(QuadOf(mesh, 9), IsRect(-44, -26, 100, 40));
    EXPECT_EQ(mesh.colors[36], Color(0, 0, 0, 0.125f));

    shadow->SetEnabled(false);
    EXPECT_EQ(Rebuilt().VertexCount(), 4);
}

TEST_F(UIWidgetTest, FillCutsThePictureWithTheQuad)
{
    const auto fill = Add<UIFillModifier>();
    fill->SetFillAmount(0.5f);
    fill->SetFillAmountVertical(0.25f);
    // The lower left corner stays put: 100 * 0.5 is 50 wide and 40 * 0.25 is 10 high. Vertex 0 is
    // the upper right corner, so its uv shows the cut.
    EXPECT_THAT(QuadOf(Rebuilt(), 0), IsRect(-50, -20, 50, 10));
    EXPECT_THAT(Rebuilt().uvs[0], IsAt(0.5f, 0.25f));

    fill->SetFillAmount(0);
    EXPECT_EQ(QuadOf(Rebuilt(), 0).width, 0);
}

TEST_F(UIWidgetTest, ABarSetToTheFillThatItShowsIsNotFilledAgain)
{
    const auto fill = Add<UIFillModifier>();
    fill->SetFillAmount(0.5f);
    Rebuilt();
    const int fills = box->fills;

    fill->SetFillAmount(0.5f);
    fill->SetFillAmountVertical(1);
    Rebuilt();
    EXPECT_EQ(box->fills, fills);

    fill->SetFillAmount(0.75f);
    EXPECT_EQ(QuadOf(Rebuilt(), 0).width, 75);
    EXPECT_EQ(box->fills, fills + 1);
}

TEST_F(UIWidgetTest, DissolveTaperAndCurveApplyInTurn)
{
    const auto dissolve = Add<UIDissolveModifier>();
    dissolve->SetProgress(0.5f);
    dissolve->SetDissolveWidth(100);
    Add<UITaperModifier>()->SetHeight(1);
    Add<UICurveModifier>()->SetHeight(7);

    const Mesh& mesh = Rebuilt();
    // The taper draws both lower corners to x = 0, where the curve then lifts them by its full 7,
    // from -20 to -13. With the curve first they would still be at the ends, which it leaves
    // alone.
    EXPECT_THAT(mesh.vertices, testing::ElementsAre(IsAt(50, 20), IsAt(0, -13), IsAt(0, -13), IsAt(-50, 20)));
    EXPECT_EQ(mesh.colors[0].a, 0.5f);
    EXPECT_EQ(mesh.colors[3].a, 0);
}

} // namespace
} // namespace fizzmere::ui

/*
 * Tests the pulse of a widget's alpha at two levels: through the component in a stepped engine,
 * reading the colour back from the widget, and through ColorPulse alone, which computes a colour
 * from an elapsed time.
 */
#include "ui/effects/ColorPulsator.h"

#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"
#include "ui/widgets/UIWidget.h"

namespace fizzmere::ui {
namespace {

using ColorPulsatorTest = EngineTest;

TEST_F(ColorPulsatorTest, PulsesTheWidgetOnceASecondAndGivesItsColourBackWhenDisabled)
{
    const auto object =
        InstantiateJson(R"({"UIElement": {"size": [10, 10]}, "UISprite": {"color": "#FF0000"}, "ColorPulsator": {}})");
    const auto widget = object->GetComponent<UIWidget>();
    Step();
    // The pulse starts halfway, is at 0 after a quarter of a second and at 1 after three quarters,
    // so the two waits below end on its extremes.
    EXPECT_NEAR(widget->GetColor().a, 0.5f, 0.01f);
    StepSeconds(0.25f);
    EXPECT_NEAR(widget->GetColor().a, 0, 0.01f);
    StepSeconds(0.5f);
    EXPECT_NEAR(widget->GetColor().a, 1, 0.01f);
    // Alpha is replaced by 1, so this compares the other three channels exactly.
    EXPECT_EQ(Color(widget->GetColor().r, widget->GetColor().g, widget->GetColor().b, 1), Color::Red());

    object->GetComponent<ColorPulsator>()->SetEnabled(false);
    EXPECT_EQ(widget->GetColor(), Color::Red());
}

TEST_F(ColorPulsatorTest, DoesNothingWithoutAWidgetOrOnceItsWidgetIsGone)
{
    const auto bare = InstantiateJson(R"({"ColorPulsator": {}})");
    Step(3);
    bare->GetComponent<ColorPulsator>()->SetEnabled(false);
    bare->GetComponent<ColorPulsator>()->SetEnabled(true);
    Step();

    const auto object = InstantiateJson(R"({"UIElement": {"size": [10, 10]}, "UISprite": {}, "ColorPulsator": {}})");
    Step();
    object->GetComponent<UIWidget>()->Destroy();
    Step(3);
    // Disabling gives a widget its colour back, but here the widget has already gone.
    object->GetComponent<ColorPulsator>()->SetEnabled(false);
    EXPECT_FALSE(object->GetComponent<UIWidget>());
}

TEST(ColorPulse, ItsBiasShapesThePulseAndLeavesItsEndsAlone)
{
    const auto alpha = [](float elapsed, float bias, float speed = 1, float phase = 0) {
        return ColorPulse{.speed = speed, .bias = bias, .phase = phase}.At(elapsed).a;
    };
    EXPECT_FLOAT_EQ(alpha(0, 1), 0.5f);
    EXPECT_GT(alpha(0, 3), 0.8f);
    EXPECT_LT(alpha(0, 0.3f), 0.2f);
    for (const float bias : {0.3f, 1.f, 3.f})
    {
        EXPECT_NEAR(alpha(0.25f, bias), 0, 1e-5f) << bias;
        // Half a second at speed 2 plus a phase of 0.25 makes 1.25 turns, the same point as 0.25
        // above.
        EXPECT_NEAR(alpha(0.5f, bias, 2, 0.25f), 0, 1e-5f) << bias;
    }
    // A negative bias must not leave the two colours.
    EXPECT_FLOAT_EQ(alpha(0.75f, -1), 0);
}

} // namespace
} // namespace fizzmere::ui

/*
 * Checks the ring of stars that DizzyStars creates as children of its object: their number, look,
 * spacing and spin. AnglesOf turns the stars' positions into angles on the ring, and Turn compares
 * two such angles without regard to the wrap at a full circle.
 */
#include "ui/effects/DizzyStars.h"

#include "core/math/Scalar.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"
#include "ui/widgets/sprites/UISprite.h"

#include <cmath>
#include <vector>

namespace fizzmere::ui {
namespace {

using DizzyStarsTest = EngineTest;

/// Where each star stands on the ring, as an angle from the top towards the right, in degrees.
std::vector<float> AnglesOf(const SceneObject& object, Vector2 radius)
{
    std::vector<float> angles;
    for (const Weak<SceneObject>& star : object.Children())
    {
        const Vector3 at = star->LocalPosition();
        // Dividing by the radii makes a circle of the ellipse. With x as the first argument, the
        // top is 0 and the right is 90: a star at (100, 0) on radii of 100 and 50 gives atan2(1,
        // 0).
        angles.push_back(std::atan2(at.x / radius.x, at.y / radius.y) * radiansToDegrees);
    }
    return angles;
}

/// The angle from one to the other, from 0 up to 360.
float Turn(float from, float to)
{
    // fmod keeps the sign of its first operand, so 720 is added to make that positive. From 170 to
    // -118 the sum is 432, which leaves a turn of 72.
    return std::fmod(to - from + 720.f, 360.f);
}

TEST_F(DizzyStarsTest, AStarredTemplateSpinsItsRingOfStarsEvenlyRoundItsElement)
{
    const auto object = InstantiateJson(R"({"UIElement": {"size": [200, 100]},
        "DizzyStars": {"speed": 2, "spriteName": "star", "numStars": 5, "spriteSize": 40}})");
    object->SetLayer(5);
    Step();

    ASSERT_EQ(object->Children().size(), 5u);
    for (std::size_t index = 0; index < 5; ++index)
    {
        const Weak<SceneObject> star = object->Children()[index];
        EXPECT_EQ(star->Name(), std::to_string(index));
        EXPECT_EQ(star->Layer(), 5);
        ASSERT_TRUE(star->GetComponent<UISprite>());
        EXPECT_EQ(star->GetComponent<UISprite>()->SpriteName(), "star");
        EXPECT_EQ(star->LocalScale(), Vector3(40));
        // On the ellipse through the element's edges, and nearer the eye the lower it stands.
        const Vector3 at = star->LocalPosition();
        EXPECT_NEAR(std::hypot(at.x / 100, at.y / 50), 1, 1e-4f);
        // At the top, where y is 50, z is 0.1; at the bottom it is -0.1.
        EXPECT_NEAR(at.z, at.y / 50 * 0.1f, 1e-5f);
    }
    const std::vector<float> before = AnglesOf(*object, {100, 50});
    // Five stars share 360 degrees, so neighbours in child order are 72 apart.
    for (std::size_t index = 1; index < before.size(); ++index)
        EXPECT_NEAR(Turn(before[index - 1], before[index]), 72, 1e-2f) << index;

    StepSeconds(0.5f);
    const std::vector<float> after = AnglesOf(*object, {100, 50});
    // The speed is in radians per second: 2 for half a second is 1 radian, about 57.3 degrees,
    // clockwise.
    for (std::size_t index = 0; index < after.size(); ++index)
        EXPECT_NEAR(Turn(before[index], after[index]), 2 * 0.5f * radiansToDegrees, 0.5f) << index;
}

TEST_F(DizzyStarsTest, StarsMadeByTheOwnerAreTheOnlyOnesAndEachCallAddsARingThatSharesTheCircle)
{
    const auto object = InstantiateJson(R"({"UIElement": {"size": [100, 100]}, "DizzyStars": {"numStars": 3}})");
    // Called before the first step, so the component's own start finds a ring already there.
    object->GetComponent<DizzyStars>()->Initialize();
    Step();
    EXPECT_EQ(object->Children().size(), 3u) << "starting made another ring";

    object->GetComponent<DizzyStars>()->Initialize();
    Step();
    ASSERT_EQ(object->Children().size(), 6u);
    const std::vector<float> angles = AnglesOf(*object, {50, 50});
    // Both rings are spread anew over one circle: six stars are 60 degrees apart, where three
    // alone would be 120 apart.
    for (std::size_t index = 1; index < angles.size(); ++index)
        EXPECT_NEAR(Turn(angles[index - 1], angles[index]), 60, 1e-2f) << index;

    // One taken away leaves the others spinning.
    object->Children()[2]->DestroyNow();
    Step();
    EXPECT_EQ(object->Children().size(), 5u);
}

} // namespace
} // namespace fizzmere::ui

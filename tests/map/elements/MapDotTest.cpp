#include "map/elements/MapDot.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "tests/support/Allocations.h"
#include "tests/support/EngineTest.h"
#include "ui/widgets/sprites/UISprite.h"

#include <gmock/gmock.h>

namespace fizzmere::map {
namespace {

using testing::ElementsAre;

/// A level dot of the main map, in view of a camera.
struct LevelDotStars : EngineTest
{
    LevelDotStars() { SceneObject::Create("Camera")->AddComponent<Camera>()->nearClipPlane = -1; }

    /// Whether each star is drawn, from the left.
    std::vector<bool> Drawn() const
    {
        std::vector<bool> drawn;
        for (const std::string_view star : {"Left", "Middle", "Right"})
            drawn.push_back(
                stars->Owner()->Find(star)->GetComponent<ui::UISprite>()->GetRenderer()->IsActiveAndEnabled());
        return drawn;
    }

    Weak<LevelDot> dot = Instantiate(Resources::Require<LevelDot>("Map/LevelDot"));
    Weak<MapDotStars> stars = dot->Owner()->GetComponentInChildren<MapDotStars>(Inactive::Include);
};

TEST_F(LevelDotStars, NoneIsDrawnBeforeItIsEarned)
{
    EXPECT_THAT(Drawn(), ElementsAre(false, false, false));
    Step();
    EXPECT_THAT(Drawn(), ElementsAre(false, false, false));
}

TEST_F(LevelDotStars, EarningThemOneByOneMakesNoObjectAndTakesNoMemory)
{
    // A dot that has shown all its stars for a moment gives the frame's draw lists their room, as the map's other dots
    // do.
    const Weak<LevelDot> shownBefore = Instantiate(Resources::Require<LevelDot>("Map/LevelDot"));
    shownBefore->Owner()->GetComponentInChildren<MapDotStars>()->SetStars(3, 0);
    Step(2);
    shownBefore->Owner()->SetActive(false);
    Step();
    const std::int64_t objects = Object::LiveCount();
    for (int count = 1; count <= 3; ++count)
    {
        const std::optional<int> allocations = CountAllocations([&] {
            stars->SetStars(count, 0);
            Step();
        });
        EXPECT_EQ(allocations.value_or(0), 0) << count << " stars";
        EXPECT_EQ(Object::LiveCount(), objects) << count << " stars";
    }
    EXPECT_THAT(Drawn(), ElementsAre(true, true, true));

    stars->SetStars(1, 0);
    EXPECT_THAT(Drawn(), ElementsAre(true, false, false));
}

} // namespace
} // namespace fizzmere::map

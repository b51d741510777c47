/*
 * Checks which dot a map builder puts into a place for a given level index, and how dot and place
 * agree on a size. The fixture boots the game for its level database and makes one place, whose
 * instantiator holds the dot made last. MapBuilder is given one template for levels and one for
 * gates, while MapBuilderPuzzle picks from a list; both are driven through the same
 * ConfigureMapInstantiatorForDot call.
 */
#include "map/streaming/MapBuilder.h"

#include "engine/resources/Resources.h"
#include "level/data/MainLevelDatabase.h"
#include "level/data/MainProgressionManager.h"
#include "map/elements/MapDot.h"
#include "tests/support/BootedGameTest.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::map {

namespace {

class MapBuilderTest : public BootedGameTest
{
protected:
    MapBuilderTest()
    {
        BootGame();
        // Read after the boot, which sets up the manager that is asked here.
        database = level::MainProgressionManager::Instance()->GetDatabase();
        const Weak<SceneObject> place = SceneObject::Create("Place");
        // Frame and instantiator sit on the same object, so resizing the frame resizes the place
        // that the dot goes into.
        frame = place->AddComponent<ui::UIElement>();
        instantiator = place->AddComponent<MapInstantiator>();
    }

    /// The index of the dot that the instantiator holds, and whether it is a gate; -1 without one.
    std::pair<int, bool> Placed() const
    {
        const auto dot = instantiator->GetInstance<MapDot>();
        return {dot ? dot->LevelId() : -1, static_cast<bool>(instantiator->GetInstance<GateDot>())};
    }

    Ref<level::MainLevelDatabase> database;
    Weak<ui::UIElement> frame;
    Weak<MapInstantiator> instantiator;
};

TEST_F(MapBuilderTest, PlacesLevelsAndGatesUpToTheLastLevel)
{
    const auto builder = SceneObject::Create("Builder")->AddComponent<MapBuilder>();
    builder->dotTemplate = Resources::Require<SceneObject>("Map/LevelDot");
    builder->gateTemplate = Resources::Require<SceneObject>("Map/GateDot");
    builder->database = database;

    ASSERT_TRUE(builder->ConfigureMapInstantiatorForDot(*instantiator, 5, *database));
    EXPECT_EQ(Placed(), std::pair(5, false));
    EXPECT_EQ(instantiator->Size(), Vector2(96)) << "an empty place takes the dot's size";

    // Set between the two calls, so the gate is made for a place that has a size: it becomes 80
    // wide, not 96.
    frame->SetSize({80, 80});
    ASSERT_TRUE(builder->ConfigureMapInstantiatorForDot(*instantiator, 20, *database));
    EXPECT_EQ(Placed(), std::pair(20, true));
    EXPECT_EQ(instantiator->GetInstance<ui::UIElement>()->Size(), Vector2(80)) << "a sized place sizes the dot";

    // Indices start at 0, so the count itself is the first index past the last level.
    const int levels = static_cast<int>(database->LevelStubs().size());
    EXPECT_FALSE(builder->ConfigureMapInstantiatorForDot(*instantiator, levels, *database));
    EXPECT_EQ(Placed(), std::pair(20, true)) << "nothing is made past the last level";
}

TEST_F(MapBuilderTest, APuzzleMapTakesItsDotsFromItsList)
{
    const auto builder = SceneObject::Create("Builder")->AddComponent<MapBuilderPuzzle>();
    builder->mapDotTemplates = {Resources::Require<LevelDot>("Map/LevelDot"),
                                Resources::Require<GateDot>("Map/GateDot")};

    ASSERT_TRUE(builder->ConfigureMapInstantiatorForDot(*instantiator, 20, *database));
    EXPECT_EQ(Placed(), std::pair(20, true));
    // Index 0 is a real level, which is why Placed uses -1 for no dot. The level dot also replaces
    // the gate made before it.
    ASSERT_TRUE(builder->ConfigureMapInstantiatorForDot(*instantiator, 0, *database));
    EXPECT_EQ(Placed(), std::pair(0, false));
}

} // namespace

} // namespace fizzmere::map

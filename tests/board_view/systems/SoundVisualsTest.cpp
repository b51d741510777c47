/*
 * Attaches sound components to a bare piece, without a board view, and counts the plays they ask
 * for when the piece attacks, loses hit points or is hit. The count comes from the sound disabler,
 * which the fixture replaces with a counter.
 */
#include "board_view/systems/visuals/SoundVisuals.h"

#include "board/ecs/World.h"
#include "board_view/audio/SoundDefinition.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"

namespace fizzmere::board_view {
namespace {

using namespace board;

class SoundVisualsTest : public EngineTest
{
protected:
    // The counter is raised before the comparison, so the answer is always true: plays are counted
    // but stay silent. The piece takes Power hits and no others.
    SoundVisualsTest()
    {
        // Each play asks once whether sound is off.
        SoundDefinition::SetSoundDisablerFunction([this] { return ++plays > 0; });
        piece->AddComponent<Attacker>();
        piece->AddComponent<Health>().SetHitpoints(3);
        piece->AddComponent<Hittable>().hitTypes = {{HitType::Power}};
    }

    // Puts the given component beside a SoundReference on a new object, then ties it to the piece
    // through Create.
    Weak<IVisualComponent> Show(const std::string& component)
    {
        const auto object = InstantiateJson(R"({"SoundReference": {"sound": "Sounds/Pop"}, )" + component + "}");
        const Weak<IVisualComponent> visual = object->GetComponent<IVisualComponent>();
        visual->Create(*piece);
        return visual;
    }

    // The world must be declared before the piece, whose initializer uses it.
    Ref<World> world = New<World>();
    Ref<Entity> piece = world->CreateEntity();
    int plays = 0;
};

TEST_F(SoundVisualsTest, AnAttackSoundsWhenItStarts)
{
    Show(R"("PlaySoundOnAttacked": {"sound": "#."})");
    piece->Get<Attacker>().Attack(0.5f, true);
    StepSeconds(0.4f);
    EXPECT_EQ(plays, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(plays, 1);
}

TEST_F(SoundVisualsTest, EveryEntryForTheHitPointsThatAreLeftSounds)
{
    Show(R"("PlaySoundOnHit": {"sounds": [[2, "#."], [1, "#."], [1, "#."], [0, null]]})");
    // Damage leaves 2, 1 and then 0 hit points. The entry for 2 plays once, the two entries for 1
    // bring the count to 3, and the empty entry for 0 adds nothing.
    for (const int playsSoFar : {1, 3, 3})
    {
        piece->Get<Health>().DoDamage(1, false);
        EXPECT_EQ(plays, playsSoFar);
    }
}

TEST_F(SoundVisualsTest, ATakenHitSoundsAtOnceUntilTheRelease)
{
    const auto visual = Show(R"("PlaySoundOnHittableHit": {"sound": "#."})");
    // The piece does not take Neighbor hits, so of these two hits the Power one alone is heard.
    piece->Get<Hittable>().Hit(HitType::Neighbor, 0);
    piece->Get<Hittable>().Hit(HitType::Power, 1);
    EXPECT_EQ(plays, 1);
    visual->Release();
    piece->Get<Hittable>().Hit(HitType::Power, 0);
    EXPECT_EQ(plays, 1);
}

} // namespace
} // namespace fizzmere::board_view

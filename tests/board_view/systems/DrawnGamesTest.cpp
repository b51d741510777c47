#include "board/ecs/EntityPrefab.h"
#include "board/rules/RandomSystem.h"
#include "board_view/systems/Renderable.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "level/data/Level.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SimplePlayer.h"

#include <bit>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace fizzmere::board_view {
namespace {

using namespace board;

/// A running hash of what the board has drawn.
struct DrawnHash
{
    std::uint64_t value = 14695981039346656037ull;

    void Add(std::uint64_t word)
    {
        for (int byte = 0; byte < 8; ++byte, word >>= 8)
            value = (value ^ (word & 0xff)) * 1099511628211ull;
    }
    void Add(float number) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(number))); }
    void Add(std::string_view text)
    {
        for (const char c : text)
            Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
    }

    /// Every drawn copy of the world: its name, whether it shows, and where it stands, its depth included.
    void AddCopies(const World& world)
    {
        for (const Ref<Entity>& entity : world.Entities())
        {
            const auto* renderable = entity->IsRemoved() ? nullptr : entity->GetComponent<Renderable>();
            const SceneObject* copy = renderable ? renderable->GetSceneObject().Get() : nullptr;
            if (!copy)
                continue;
            Add(copy->Name());
            Add(static_cast<std::uint64_t>(copy->IsActiveInHierarchy()));
            const Vector3 position = copy->LocalPosition();
            Add(position.x);
            Add(position.y);
            Add(position.z);
        }
    }
};

struct Game
{
    int steps = 0;
    float nextDraw = 0;
    std::uint64_t drawn = 0;
};

Game PlayWhole(int seed)
{
    const Ref<level::Level> level = Resources::Require<level::Level>("Board/EveryPiece");
    const Ref<LevelSimulation> simulation = New<LevelSimulation>();
    simulation->Initialize(Resources::Require<EntityPrefabDatabase>("Board/Pieces"), false);
    SimplePlayer player{simulation};
    DrawnHash hash;
    player.stepped = [&] { hash.AddCopies(simulation->GetWorld()); };

    simulation->LoadLevel(*level, level::LevelDifficulty::Normal, seed, 0);
    player.Play(level->moves);
    Game game{player.StepsTaken(), simulation->GetWorld().GetSystem<RandomSystem>()->Value(), hash.value};
    simulation->Destroy();
    return game;
}

using DrawnGamesTest = EngineTest;

// Whole games of the busiest sample board, hashed after every step. Moving, sorting or pooling the pieces
// differently must leave every game exactly as it was; a change that is meant to alter how the board plays or
// where its copies stand records the new values here.
TEST_F(DrawnGamesTest, EveryGameDrawsAsBefore)
{
    const Game before[] = {
        {1302, 0.0326502994f, 0x3f2c0c8dbed4ddfaull}, {1590, 0.842206419f, 0xd80a1ca7d0bf8558ull},
        {1941, 0.83551544f, 0xe6c201ecebacaae0ull},   {1299, 0.710546553f, 0x10d56cc327b9e0e2ull},
        {1816, 0.215036422f, 0x6d1a49a44f135af3ull},  {2805, 0.7460199f, 0xca8b96258fc3f9b4ull},
        {1527, 0.83316344f, 0x1a44d5a63ef82009ull},   {1333, 0.5074839f, 0x15c44d0b9e919838ull},
        {1023, 0.454484135f, 0x9220d79b86dd9c6aull},  {1392, 0.136055946f, 0x42bff041ab63aa61ull},
        {1484, 0.849991322f, 0xab0be37ab21b885cull},  {1647, 0.594700992f, 0xc52e34164c6917a2ull},
    };
    for (int seed = 1; seed <= std::ssize(before); ++seed)
    {
        const Game game = PlayWhole(seed);
        const Game& expected = before[seed - 1];
        EXPECT_EQ(game.steps, expected.steps) << "seed " << seed;
        EXPECT_EQ(game.nextDraw, expected.nextDraw) << "seed " << seed;
        EXPECT_EQ(game.drawn, expected.drawn) << "seed " << seed;
    }
}

} // namespace
} // namespace fizzmere::board_view

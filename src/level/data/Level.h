#pragma once

#include "board/ecs/EntityType.h"
#include "board/rules/components/Spawner.h"
#include "core/object/Ref.h"
#include "level/data/LevelCollectionEntry.h"
#include "level/data/LevelDifficulty.h"
#include "level/data/LevelLayout.h"
#include "level/data/Tutorial.h"

namespace fizzmere::level {

/// A playable level: its board, goals, spawns, limits and scenery. The running game only reads it.
class Level : public LevelAssetBase
{
public:
    using Element = LevelElement;

    struct CollectGoal
    {
        board::EntityType type;
        int goal = 0;
        int goalAdditionalForHard = 0;

        int GetGoal(LevelDifficulty difficulty) const;
    };

    struct SpawnType
    {
        board::EntityType type;
        float weight = 0;

        // For both limits, 0 or less means none.
        int boardMax = 0;
        int maxPerTurn = 0;
        board::Spawner::SpawnBehaviour behaviour = board::Spawner::SpawnBehaviour::Always;
        std::vector<board::Point> disabledLocations;
    };

    struct BackgroundTextureData
    {
        /// "Ground" or "Wall".
        std::string type;
        std::string name;
    };

    /// As a seed: a new one for every attempt.
    static constexpr int RandomSeed = -1;

    std::vector<Element> elements;
    std::vector<CollectGoal> collectGoals;
    std::vector<SpawnType> defaultSpawnTypes;
    std::vector<SpawnType> additionalSpawnTypes;
    std::vector<BackgroundTextureData> backgroundTextures;
    std::string backgroundWallDetail;
    std::vector<int> starThresholds{0, 0, 0};
    int moves = 0;

    /// 0 when the hard level has as many as the normal one.
    int movesHard = 0;
    Tutorial tutorial;

    /// As authored. The game takes a level's difficulty from its database.
    LevelDifficulty difficulty = LevelDifficulty::Unspecified;
    int slotCount = 4;
    int seed = RandomSeed;

    /// The default types, then the additional ones, without those that have no id or a negative weight.
    std::vector<SpawnType> IterateSpawnTypes() const;

    /// Empty when the level names none.
    std::string GetBackgroundTextureNameForType(std::string_view type) const;
    void SetBackgroundTextureName(std::string_view type, std::string textureName);

    /// Starts a new level: no board, and the default spawns, goals and limits. The scenery stays.
    void Reset();
    void CreateDefaultSpawnTypes();
    void CreateDefaultCollectGoals();

    static void Describe(TypeBuilder<Level>& type);

private:
    void OnLoaded();

    /// An asset's drawing of its board, which loading turns into elements.
    LevelLayout layout;
};

} // namespace fizzmere::level

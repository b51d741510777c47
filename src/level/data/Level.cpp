/*
 * Implements the level asset: lookups for goals, spawns and background textures, the defaults for
 * a new level, and the step that completes a loaded one. Loading checks the star thresholds and
 * then turns the drawn layout into elements, so that afterwards the whole board is in one list.
 * Describe names the stored fields, marks those that count towards the content hash, and registers
 * OnLoaded.
 */
#include "level/data/Level.h"

#include "core/Error.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "level/data/HashableAttribute.h"

#include <algorithm>

namespace fizzmere::level {

using board::ColorType;

int Level::CollectGoal::GetGoal(LevelDifficulty difficulty) const
{
    // A goal of 15 with 5 additional is 20 on Hard and 15 on every other difficulty, Unspecified
    // included. WrappingAdd avoids the undefined behaviour of signed overflow.
    return difficulty == LevelDifficulty::Hard ? WrappingAdd(goal, goalAdditionalForHard) : goal;
}

std::vector<Level::SpawnType> Level::IterateSpawnTypes() const
{
    std::vector<SpawnType> types = defaultSpawnTypes;
    types.insert(types.end(), additionalSpawnTypes.begin(), additionalSpawnTypes.end());
    // Filters a copy, so the authored lists stay intact. A weight of exactly 0 is kept, and a type
    // in both lists appears twice.
    std::erase_if(types, [](const SpawnType& spawn) { return !spawn.type.IsValid() || spawn.weight < 0; });
    return types;
}

std::string Level::GetBackgroundTextureNameForType(std::string_view type) const
{
    const auto found = std::ranges::find(backgroundTextures, type, &BackgroundTextureData::type);
    return found == backgroundTextures.end() ? "" : found->name;
}

void Level::SetBackgroundTextureName(std::string_view type, std::string textureName)
{
    // Replaces the first entry of this type, the same one that the getter finds, so repeated calls
    // don't pile up entries.
    const auto found = std::ranges::find(backgroundTextures, type, &BackgroundTextureData::type);
    if (found == backgroundTextures.end())
        backgroundTextures.push_back({std::string(type), std::move(textureName)});
    else
        found->name = std::move(textureName);
}

void Level::Reset()
{
    elements.clear();
    additionalSpawnTypes.clear();
    seed = RandomSeed;
    CreateDefaultSpawnTypes();
    // Rewrites the existing thresholds in place as 10000, 20000 and 30000. The number of them is
    // not changed here.
    for (int stars = 1; int& threshold : starThresholds)
        threshold = 10000 * stars++;
    moves = 20;
    CreateDefaultCollectGoals();
    tutorial = {};
}

void Level::CreateDefaultSpawnTypes()
{
    defaultSpawnTypes.clear();
    // Casting the counter to a color relies on the real colors being numbered from 0 without gaps.
    // Equal weights of 1 favour none of them, and the remaining members keep their defaults, so no
    // limits apply.
    for (int color = 0; color < board::Colorable::RealColorCount; ++color)
        defaultSpawnTypes.push_back({WaferType(static_cast<ColorType>(color)), 1});
}

void Level::CreateDefaultCollectGoals()
{
    collectGoals.clear();
    // The additional goal for Hard stays 0, so these ask for 15 on every difficulty.
    for (const ColorType color : {ColorType::Red, ColorType::Green, ColorType::Blue})
        collectGoals.push_back({WaferType(color), 15});
}

void Level::OnLoaded()
{
    if (starThresholds.size() != 3)
        throw Error(ErrorKind::Format, fmt::format("Level \"{}\" is malformed: it needs three star thresholds", name));
    // The exchange leaves the layout empty, so the drawing is not kept beside the elements made
    // from it. Drawn elements go in front of the listed ones, and both groups keep their own
    // order.
    const std::vector<Element> drawn = std::exchange(layout, {}).ToElements();
    elements.insert(elements.begin(), drawn.begin(), drawn.end());
}

void Level::Describe(TypeBuilder<Level>& type)
{
    // One empty attribute is shared by all hashed fields. The layout, difficulty and SlotCount go
    // without it, so they are not marked as part of the hash.
    const HashableAttribute hashed;
    type.Name("Fizzmere.Level")
        .Base<LevelAssetBase>()
        .Field("layout", &Level::layout)
        .Field("elements", &Level::elements, hashed)
        .Field("collectGoals", &Level::collectGoals, hashed)
        .Field("defaultSpawnTypes", &Level::defaultSpawnTypes, hashed)
        .Field("additionalSpawnTypes", &Level::additionalSpawnTypes, hashed)
        .Field("backgroundTextures", &Level::backgroundTextures, hashed)
        .Field("backgroundWallDetail", &Level::backgroundWallDetail, hashed)
        .Field("StarThresholds", &Level::starThresholds, hashed)
        .Field("Moves", &Level::moves, hashed)
        .Field("MovesHard", &Level::movesHard, hashed)
        .Field("tutorial", &Level::tutorial, hashed)
        .Field("difficulty", &Level::difficulty)
        .Field("SlotCount", &Level::slotCount)
        .Field("Seed", &Level::seed, hashed)
        .Method("OnLoaded", &Level::OnLoaded);
}

} // namespace fizzmere::level

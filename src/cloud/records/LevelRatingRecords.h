#pragma once

#include "cloud/records/Record.h"

// How players felt about levels.

namespace fizzmere::cloud {

struct LevelRatingGetParameters
{
    std::optional<std::vector<std::string>> levels;
};

struct LevelRatingEmotionDTO
{
    std::optional<std::string> emotion;
    int count = 0;
};

struct LevelRatingDTO
{
    std::optional<std::string> levelHash;
    std::optional<std::vector<LevelRatingEmotionDTO>> emotions;
};

struct LevelRatingGetResult
{
    std::optional<std::vector<LevelRatingDTO>> ratings;
};

void RegisterLevelRatingRecords(TypeModule& module);

} // namespace fizzmere::cloud

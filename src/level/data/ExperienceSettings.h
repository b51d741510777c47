#pragma once

#include "runtime/assets/SingletonAsset.h"

// How fast the board animates for a player, and the levels that introduce the power pieces.

namespace fizzmere::level {

class LevelProxy;

struct ExperienceConfig
{
    int mediumSpeedAtLevel = 15;
    int highSpeedAtLevel = 100;
    bool fixedFirstFreebies = false;
};

/// How fast the board animates: the more levels the player has behind them, the faster.
class ExperienceSettings : public runtime::SingletonAsset<ExperienceSettings>
{
public:
    struct Entry
    {
        float collectGoalFlyDuration = 1;
        float mergeSpeedScale = 1;
        float boardEstablishSpeedScale = 1;
    };

    /// Also those of ExperienceConfig and UserExperienceSettings.
    static void RegisterTypes(TypeModule& module);

    /// Off the main map it goes by the player's progress on the main map.
    const Entry& GetAppropriateForLevel(const LevelProxy& level) const;

    Entry slow;
    Entry medium;
    Entry fast;
};

/// The main levels that introduce the power pieces.
class UserExperienceSettings : public Object
{
public:
    /// The cap on group sizes that keeps a power piece from being made before its level; 0 for no cap.
    int FindMaxMatchGroupSize(int levelNumber) const;

    int rocketUnlockLevel = 2;
    int bombUnlockLevel = 3;
    int magicUnlockLevel = 4;
};

} // namespace fizzmere::level

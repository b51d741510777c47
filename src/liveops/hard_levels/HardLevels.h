#pragma once

#include "core/object/Event.h"
#include "level/data/LevelDifficultyModifiers.h"

// Tells the game which levels a running hard-levels instance makes hard.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::liveops::hard_levels {

class IHardLevelsActivation;
class IHardLevelsFeatureTypeHandler;

/// The configuration's master switch for the hard-levels popups.
struct DifficultyConfig
{
    bool showLevelDifficulty = false;
};

/// Whether a running hard-levels instance makes a level hard.
class IHardLevels : public virtual Object
{
public:
    Event<> OnHardLevelsChanged;

    virtual bool IsLevelHard(const level::LevelProxy& level) = 0;
};

class HardLevels : public IHardLevels
{
public:
    explicit HardLevels(Ref<IHardLevelsActivation> activation);

    bool IsLevelHard(const level::LevelProxy& level) override;

private:
    Ref<IHardLevelsActivation> activation;
};

/// Lets the level databases play the running ranges' levels hard.
class HardLevelsLevelDifficultyModifier : public level::ILevelDifficultyModifier
{
public:
    explicit HardLevelsLevelDifficultyModifier(Ref<IHardLevels> hardLevels) : hardLevels(std::move(hardLevels)) {}

    bool IsLevelHard(const level::LevelProxy& level) const override { return hardLevels->IsLevelHard(level); }

private:
    Ref<IHardLevels> hardLevels;
};

/// What the hard-levels module publishes.
struct HardLevelsSystem
{
    Ref<IHardLevels> hardLevels;
    Ref<IHardLevelsFeatureTypeHandler> featureTypeHandler;
};

void RegisterHardLevelsTypes(TypeModule& module);

/// Registers the handler, the four map popups and the difficulty modifier, and publishes the HardLevelsSystem, the
/// IHardLevelsActivation and the IHardLevelsPopups.
foundation::SystemBuilder HardLevelsSystemBuilder();

} // namespace fizzmere::liveops::hard_levels

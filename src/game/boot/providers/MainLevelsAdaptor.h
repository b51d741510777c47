#pragma once

#include "core/object/Ref.h"

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::level {
class IMainProgression;
class ILevelDatabaseGetter;
} // namespace fizzmere::level

namespace fizzmere::game {

/// The main levels as the puzzle-game modules see them.
class IMainLevels : public virtual Object
{
public:
    virtual int GetFarthestUnlockedLevelIndex() const = 0;

    /// The number that the map shows on the level at this index; throws outside the levels.
    virtual int GetHumanNumberFromLevelIndex(int levelIndex) const = 0;
};

class MainLevels : public IMainLevels
{
public:
    MainLevels(Ref<level::IMainProgression> mainProgression, Ref<level::ILevelDatabaseGetter> levelDatabaseGetter)
        : mainProgression(std::move(mainProgression)), levelDatabaseGetter(std::move(levelDatabaseGetter))
    {}

    int GetFarthestUnlockedLevelIndex() const override;
    int GetHumanNumberFromLevelIndex(int levelIndex) const override;

private:
    Ref<level::IMainProgression> mainProgression;
    Ref<level::ILevelDatabaseGetter> levelDatabaseGetter;
};

/// Publishes the IMainLevels.
foundation::SystemBuilder MainLevelsAdaptorSystemBuilder();

} // namespace fizzmere::game

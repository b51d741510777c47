#pragma once

#include "core/object/Ref.h"

#include <vector>

namespace fizzmere::level {

class LevelProxy;

/// A rule that makes levels hard which were not authored so.
class ILevelDifficultyModifier : public virtual Object
{
public:
    virtual bool IsLevelHard(const LevelProxy& level) const = 0;
};

/// Calls a level hard when any of its modifiers does.
class ILevelDifficultyModifiersRegistry : public ILevelDifficultyModifier
{
public:
    virtual void Register(Ref<ILevelDifficultyModifier> modifier) = 0;
};

class LevelDifficultyModifiersRegistry : public ILevelDifficultyModifiersRegistry
{
public:
    void Register(Ref<ILevelDifficultyModifier> modifier) override;
    bool IsLevelHard(const LevelProxy& level) const override;

private:
    std::vector<Ref<ILevelDifficultyModifier>> difficultyModifiers;
};

} // namespace fizzmere::level

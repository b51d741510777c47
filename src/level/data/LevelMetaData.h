#pragma once

#include "core/object/Ref.h"
#include "level/data/LevelDifficulty.h"

#include <string_view>

// What a level collection knows of the kind of each entry before it loads it: a level, a reward, a gate or a
// placeholder.

namespace fizzmere::level {

/// Says what kind of entry a stub stands for, without loading the entry.
class LevelMetaData : public Object
{
public:
    /// Null unless the name is that of one of the classes below. Stubs can be downloaded, so the name is never looked
    /// up among other types.
    static Ref<LevelMetaData> Decode(std::string_view className, std::string_view json);
};

class DummyLevelMetaData : public LevelMetaData
{};

class RewardLevelMetaData : public LevelMetaData
{};

class GateMetaData : public LevelMetaData
{
public:
    /// Counted from 0.
    int gateIndex = 0;
    int levelCount = 0;
};

/// A level that the map can open.
class NormalLevelMetaData : public LevelMetaData
{
public:
    LevelDifficulty difficulty = LevelDifficulty::Unspecified;
};

} // namespace fizzmere::level

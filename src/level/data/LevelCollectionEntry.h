#pragma once

#include "core/object/Object.h"

#include <string>

namespace fizzmere::level {

/// An asset that a level database lists: a level, or a group of levels.
class LevelCollectionEntry : public virtual Object
{
public:
    /// The name of its file.
    std::string name;
    std::string contentHash;

    std::string ToString() const override { return name; }
};

/// An entry that is one level.
class LevelAssetBase : public LevelCollectionEntry
{};

class DummyLevelAsset : public LevelAssetBase
{};

class RewardLevelAsset : public LevelAssetBase
{};

} // namespace fizzmere::level

#pragma once

#include "level/data/LevelProxy.h"
#include "map/elements/MapDot.h"

namespace fizzmere::events {

class TreasureHuntManager;

/// The base of every dot of the hunt's map: `LevelId` is the dot's index in the hunt's level group.
class TreasureHuntMapDot : public map::MapDotBase
{
public:
    static void Describe(TypeBuilder<TreasureHuntMapDot>& type);

    /// None before the hunt's handler is registered.
    static Ref<TreasureHuntManager> Manager();

    level::LevelProxy LevelProxy() const;
    bool IsUnlocked() const override;
    bool IsCompleted() const override;
    int LevelId() const override { return levelId; }
    /// Refreshes the look.
    void SetLevelId(int value) override;
    void Initialize() override {}

private:
    int levelId = 0;
};

} // namespace fizzmere::events

#pragma once

#include "engine/pool/SpawnPool.h"
#include "engine/scene/SceneObject.h"
#include "level/data/LevelProxy.h"

#include <string>
#include <vector>

namespace fizzmere::level {
class ILevelDatabase;
}
namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::map {

/// What the player taps to open a level, on any map. It keeps nothing but the level's index.
class MapDotBase : public Component
{
public:
    static void Describe(TypeBuilder<MapDotBase>& type);

    virtual bool IsUnlocked() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual int LevelId() const = 0;
    virtual void SetLevelId(int value) = 0;
    virtual void Initialize() = 0;
    virtual void UpdateUI() = 0;

protected:
    /// The level's number while the dot is not completed, and of the three roots only the one for the dot's state.
    void ShowLevelState(const level::LevelProxy& level, const Weak<ui::UILabel>& number,
                        const Weak<SceneObject>& enabledRoot, const Weak<SceneObject>& disabledRoot,
                        const Weak<SceneObject>& completedRoot) const;
};

/// A dot of the main map.
class MapDot : public MapDotBase
{
public:
    bool IsUnlocked() const override { return Level().IsUnlocked(); }
    bool IsCompleted() const override { return Level().IsCompleted(); }
    int LevelId() const override { return dotIndex; }
    void SetLevelId(int value) override;
    void Initialize() override { UpdateUI(); }

    /// Invalid without a database, and past its end.
    level::LevelProxy Level() const;
    virtual Ref<level::ILevelDatabase> LevelContext() const;

private:
    int dotIndex = 0;
};

/// A dot's row of stars. Each star stays active, with its mesh made when the dot is, and shows by its renderer alone,
/// so that a star earned later makes no object and never shows before its dot has its level.
class MapDotStars : public Component
{
public:
    static void Describe(TypeBuilder<MapDotStars>& type);

    /// The hard stars are the first of the stars.
    void SetStars(int count, int hardCount);

    /// Negative for no limit.
    int MaxVisibleStars() const { return maxVisibleStars; }
    void SetMaxVisibleStars(int value);

    /// For the row's user; the row ignores it.
    bool disabled = false;

protected:
    void OnCreated() override { UpdateState(); }

private:
    void UpdateState() const;

    std::vector<Weak<SceneObject>> stars;
    std::string normalSpriteName;
    std::string hardSpriteName;
    int maxVisibleStars = -1;
    int numStars = 0;
    int numHardStars = 0;
};

class LevelDot : public MapDot
{
public:
    static void Describe(TypeBuilder<LevelDot>& type);

    void UpdateUI() override;

private:
    Weak<ui::UILabel> nameLabel;
    Weak<ui::UILabel> nameLabelHard;
    Weak<MapDotStars> stars;
    Weak<SceneObject> enabledRoot;
    Weak<SceneObject> disabledRoot;
    Weak<SceneObject> normalPivot;
    Weak<SceneObject> hardPivot;
    Weak<SceneObject> normalPivotLocked;
    Weak<SceneObject> hardPivotLocked;
};

/// Stands one unit in front of where it is placed, and takes no taps once it is open.
class GateDot : public MapDot, public IDespawnListener
{
public:
    static void Describe(TypeBuilder<GateDot>& type);

    void UpdateUI() override;
    void OnDespawned() override { isBroughtForward = false; }

private:
    /// The open gate and the shut one.
    Weak<SceneObject> enabledRoot;
    Weak<SceneObject> disabledRoot;
    bool isBroughtForward = false;
};

} // namespace fizzmere::map

#pragma once

#include "level/data/LevelProxy.h"
#include "map/elements/MapDot.h"

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::meta {

/// A dot of the one-life challenge's map: open once every level before it is won.
class OneLifeChallengeLevelDot : public map::MapDotBase
{
public:
    bool IsUnlocked() const override;
    bool IsCompleted() const override;
    int LevelId() const override { return levelId; }
    void SetLevelId(int value) override;
    void Initialize() override { UpdateUI(); }
    void UpdateUI() override;

    level::LevelProxy LevelProxy() const;

    static void Describe(TypeBuilder<OneLifeChallengeLevelDot>& type);

private:
    Weak<ui::UILabel> lvlNumber;
    Weak<SceneObject> enabledRoot;
    Weak<SceneObject> disabledRoot;
    Weak<SceneObject> completedRoot;
    Weak<SceneObject> scalePivot;
    Weak<ui::UISprite> objectiveIcon;
    int levelId = 0;
};

} // namespace fizzmere::meta

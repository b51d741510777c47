#pragma once

#include "events/treasure_hunt/TreasureHuntMapDot.h"

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::events {

/// A level of the hunt's map: its number while it is still to win, open once every level before it is won.
class TreasureHuntLevelDot : public TreasureHuntMapDot
{
public:
    void Initialize() override { UpdateUI(); }
    void UpdateUI() override;

    static void Describe(TypeBuilder<TreasureHuntLevelDot>& type);

private:
    Weak<ui::UILabel> lvlNumber;
    Weak<SceneObject> enabledRoot;
    Weak<SceneObject> disabledRoot;
    Weak<SceneObject> completedRoot;
    Weak<ui::UISprite> objectiveIcon;
};

/// The chest at the end of the hunt's trail. Its look never changes; a tap on it shows what it holds.
class TreasureHuntChest : public TreasureHuntMapDot
{
public:
    void UpdateUI() override {}
    /// Shows the reward info view.
    void OnClick();

    static void Describe(TypeBuilder<TreasureHuntChest>& type);
};

/// The dot of the chest, which the map's dot clicks pass over.
class TreasureHuntChestDot : public TreasureHuntMapDot
{
public:
    void UpdateUI() override {}
    /// Shows the reward info view.
    void OnClick();

    static void Describe(TypeBuilder<TreasureHuntChestDot>& type);
};

} // namespace fizzmere::events

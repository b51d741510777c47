#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

#include <vector>

namespace fizzmere {
class Fiber;
}

namespace fizzmere::board {
class CollectGoal;
}

namespace fizzmere::ui {
class UIElement;
class UIFlowLayout;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::board_view {

/// A counter: the piece of a goal, and how many are left. Its animator counts it down as the pieces land.
class CollectGoalIcon : public Component
{
public:
    /// The goal's own entity becomes the piece that is shown.
    void Initialize(Ref<board::CollectGoal> shown);

    const Ref<board::CollectGoal>& Goal() const { return goal; }
    void UpdateLabel(int amountLeft);

    static void Describe(TypeBuilder<CollectGoalIcon>& type);

    Weak<ui::UIElement> goalPrefabLocation;
    Weak<ui::UILabel> amountLabel;

private:
    Ref<board::CollectGoal> goal;
};

/// The row of a character's counters, which grows in and shrinks away as a whole.
class CollectGoalIconArea : public Component
{
public:
    void Initialize(const std::vector<Ref<board::CollectGoal>>& goals);
    void Step();

    /// Empty for a goal of another character.
    Weak<CollectGoalIcon> GetIcon(const board::CollectGoal& goal) const;
    std::vector<Weak<SceneObject>> GoalPositions() const;

    bool Visible() const { return visible; }
    void SetVisible(bool value);
    bool IsFullyVisible() const;

    static void Describe(TypeBuilder<CollectGoalIconArea>& type);

private:
    Ref<CollectGoalIcon> iconPrefab;
    Weak<ui::UIFlowLayout> flowLayout;
    Weak<ui::UIElement> area;
    Weak<SceneObject> fadePivot;
    AnimationCurve fadeIn;
    AnimationCurve fadeOut;

    std::vector<Weak<CollectGoalIcon>> icons;
    Ref<Fiber> fadeFiber;
    bool visible = false;
};

} // namespace fizzmere::board_view

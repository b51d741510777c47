#pragma once

#include "board/rules/components/Cell.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Matchable.h"
#include "board/rules/components/Power.h"
#include "board/rules/components/Teleport.h"
#include "board_view/systems/visuals/VisualComponent.h"

namespace fizzmere {
class ParticleEmitter;
}

namespace fizzmere::ui {
class UIElement;
}

namespace fizzmere::board_view {

/// Shows the first object whose amount the piece's group reaches.
class VisualMatchable : public VisualComponent<board::Matchable>
{
public:
    struct AmountPivot
    {
        int minimumAmount = 0;
        Weak<SceneObject> pivot;
    };

    std::vector<AmountPivot> amountPivot;

private:
    void Bind(board::Matchable& matchable) override;
};

/// Shows one object for each hit point, or only that of the last.
class VisualHealth : public VisualComponent<board::Health>
{
public:
    std::vector<Weak<SceneObject>> pivots;
    bool showOnePivot = false;

private:
    void Bind(board::Health& health) override;
};

class VisualRotatable : public VisualComponent<board::Rotatable>
{
public:
    /// Degrees about z.
    static float AngleOf(const board::Rotatable& rotatable);

    Weak<SceneObject> pivot;

private:
    void Bind(board::Rotatable& rotatable) override;
};

/// Spreads the elements that share a cell and a layer over the area's width. They keep their places when one goes.
class VisualCellElementAligner : public VisualComponent<board::CellElement>
{
public:
    Weak<ui::UIElement> area;
    Weak<ui::UIElement> alignArea;

private:
    void Bind(board::CellElement& element) override;
};

/// Shows a teleport's exit. The teleports of a board take turns, from the left, to show their way with arrows.
class VisualTeleport : public VisualComponent<board::Teleport>
{
public:
    Weak<SceneObject> exitPortal;
    std::vector<Weak<ParticleEmitter>> arrowEffects;
    float arrowEffectsInterval = 4;

private:
    void Bind(board::Teleport& teleport) override;
    void Update() override;

    float time = 0;
    float timeInterval = 0;
};

} // namespace fizzmere::board_view

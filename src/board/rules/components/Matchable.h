#pragma once

#include "board/ecs/LogicComponent.h"
#include "core/object/Event.h"

// The pieces that the player taps, and those that clear in groups of the same colour.

namespace fizzmere::board {

class Clickable : public LogicComponent<Clickable>
{
public:
    Event<Clickable&> Clicked;

    void Click() { Clicked.Raise(*this); }

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override { Clicked.RemoveAll(); }
};

/// A piece that forms a group with the like pieces that it touches.
class Matchable : public LogicComponent<Matchable>
{
public:
    // Raised at every recount, also when nothing changed.
    Event<> MatchGroupChanged;
    Event<> GroupSizeChanged;

    int minToTriggerAttack = 2;

    /// 0 for no limit.
    int maxToTriggerAttack = 0;

    /// The piece is about to vanish into a power piece, and hits do it no harm.
    bool isMerging = false;

    /// The grouping system and its regrouping that last reached the piece: set by the system, and of no use to others.
    struct Reach
    {
        const void* system = nullptr;
        unsigned regrouping = 0;
    };
    Reach reach;

    /// 0 for none. Colour groups count from 1, groups of power pieces from 10001.
    int MatchGroup() const { return matchGroup; }
    void SetMatchGroup(int value)
    {
        matchGroup = value;
        MatchGroupChanged.Raise();
    }

    /// For a colour group, capped by the level's maximum.
    int GroupSize() const { return groupSize; }
    void SetGroupSize(int value)
    {
        groupSize = value;
        GroupSizeChanged.Raise();
    }

    void Clone(const Matchable& source) override
    {
        minToTriggerAttack = source.minToTriggerAttack;
        maxToTriggerAttack = source.maxToTriggerAttack;
    }

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override
    {
        MatchGroupChanged.RemoveAll();
        GroupSizeChanged.RemoveAll();
        minToTriggerAttack = 2;
        maxToTriggerAttack = 0;
        isMerging = false;
        reach = {};
        matchGroup = 0;
        groupSize = 0;
    }

private:
    int matchGroup = 0;
    int groupSize = 0;
};

} // namespace fizzmere::board

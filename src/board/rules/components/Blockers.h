#pragma once

#include "board/ecs/Entity.h"
#include "board/ecs/EntityType.h"

namespace fizzmere::board {

/// Locks the other elements of its cell: they cannot match, fall or be hit.
class Cage : public LogicComponent<Cage>
{};

/// Holds pieces in its cell, and passes each hit on to one of them.
class Container : public LogicComponent<Container>
{
public:
    EntityType containedType;

    /// The held pieces that were already given a hit.
    EntityList hits;

    void Clone(const Container& source) override
    {
        containedType = source.containedType;
        hits.clear();
    }
};

/// Takes over a neighbouring piece after every turn in which none of its kind was hit.
class Spreadable : public LogicComponent<Spreadable>
{
public:
    EntityType targetType;

    void Clone(const Spreadable& source) override { targetType = source.targetType; }
};

} // namespace fizzmere::board

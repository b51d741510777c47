#pragma once

#include "board/ecs/EntityType.h"
#include "board/rules/components/Colorable.h"

#include <string>
#include <vector>

namespace fizzmere::board {

/// Says which piece a group merges into when it is tapped.
class PieceMerger : public LogicComponent<PieceMerger>
{
public:
    struct PieceType
    {
        /// The id that another member of the group must have.
        std::string matchId;
        int minAmount = 0;
        EntityType pieceToSpawn;
    };

    /// Raised on the tapped piece for every member of the group, itself included.
    Event<PieceMerger&, Entity&> EntityMerged;

    /// The earliest entry that fits wins.
    std::vector<PieceType> types;

    /// The smallest group that merges; 0 without any types.
    int MinAmount() const;

    /// The first entry for this group size and member, or -1.
    int GetIndexSpawn(int amount, std::string_view matchId) const;

    void InvokeEntityMerged(Entity& member) { EntityMerged.Raise(*this, member); }

    void Clone(const PieceMerger& source) override { types = source.types; }

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override { EntityMerged.RemoveAll(); }
};

/// Leaves a new piece in the cell when its entity dies.
class PieceCreator : public LogicComponent<PieceCreator>
{
public:
    Event<Entity&> EntityCreated;

    EntityType typeToCreate;
    ColorType color = ColorType::Red;
};

} // namespace fizzmere::board

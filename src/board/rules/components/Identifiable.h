#pragma once

#include "board/ecs/Entity.h"

#include <string>
#include <string_view>

namespace fizzmere::board {

/// The pieces that the rules know by name.
namespace PieceId {
inline const std::string Wafer = "Wafer";
inline const std::string Rocket = "Rocket";
inline const std::string Bomb = "Bomb";
inline const std::string Magic = "Magic";
inline const std::string Cage = "Cage";
inline const std::string BonusDrop = "BonusDrop";
} // namespace PieceId

/// The id of the template that the entity was made from.
class Identifiable : public LogicComponent<Identifiable>
{
public:
    std::string id;

    void Clone(const Identifiable& source) override { id = source.id; }

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override { id.clear(); }
};

inline bool HasPieceId(const Entity& entity, std::string_view id)
{
    const auto* identity = entity.GetComponent<Identifiable>();
    return identity && identity->id == id;
}

} // namespace fizzmere::board

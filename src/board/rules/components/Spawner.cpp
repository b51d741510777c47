#include "board/rules/components/Spawner.h"

#include "board/rules/components/Identifiable.h"

#include <algorithm>

namespace fizzmere::board {

const Spawner::SpawnType* Spawner::GetSpawnType(float normalizedMarker,
                                                const std::function<bool(const SpawnType&)>& accepts) const
{
    // Asking may count the whole board, so each type is asked once.
    std::vector<const SpawnType*> accepted;
    accepted.reserve(spawnTypes.size());
    float fullWeight = 0;
    for (const SpawnType& type : spawnTypes)
    {
        if (accepts(type))
        {
            accepted.push_back(&type);
            fullWeight += type.weight;
        }
    }
    if (fullWeight <= 0)
        return nullptr;

    const float mark = std::clamp(fullWeight * normalizedMarker, 0.0f, fullWeight);
    float total = 0;
    for (const SpawnType* type : accepted)
    {
        total += type->weight;
        if (mark <= total)
            return type;
    }
    return nullptr;
}

ColorType Spawner::GetRandomColor(float normalizedMarker) const
{
    const SpawnType* plain = GetSpawnType(
        normalizedMarker, [](const SpawnType& spawn) { return spawn.color && spawn.type.id == PieceId::Wafer; });
    return plain ? *plain->color : ColorType::Red;
}

} // namespace fizzmere::board

#include "board/rules/components/Spawner.h"

#include "board/rules/components/Identifiable.h"

#include <algorithm>

namespace fizzmere::board {

const Spawner::SpawnType* Spawner::GetSpawnType(float normalizedMarker,
                                                const std::function<bool(const SpawnType&)>& accepts) const
{
    float fullWeight = 0;
    for (const SpawnType& type : spawnTypes)
    {
        if (accepts(type))
            fullWeight += type.weight;
    }
    if (fullWeight <= 0)
        return nullptr;

    const float mark = std::clamp(fullWeight * normalizedMarker, 0.0f, fullWeight);
    float total = 0;
    for (const SpawnType& type : spawnTypes)
    {
        if (!accepts(type))
            continue;
        total += type.weight;
        if (mark <= total)
            return &type;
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

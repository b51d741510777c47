#include "board/rules/components/Spawner.h"

#include "board/rules/components/Identifiable.h"

#include <algorithm>
#include <array>
#include <span>

namespace fizzmere::board {

const Spawner::SpawnType* Spawner::GetSpawnType(float normalizedMarker,
                                                const std::function<bool(const SpawnType&)>& accepts) const
{
    // Asking may count the whole board, so each type is asked once. A spawn happens in most steps of a falling board,
    // and a level has a handful of types, which fit on the stack.
    std::array<const SpawnType*, 16> few{};
    std::vector<const SpawnType*> many;
    if (spawnTypes.size() > few.size())
        many.resize(spawnTypes.size());
    const std::span accepted = many.empty() ? std::span(few) : std::span(many);

    std::size_t count = 0;
    float fullWeight = 0;
    for (const SpawnType& type : spawnTypes)
    {
        if (accepts(type))
        {
            accepted[count++] = &type;
            fullWeight += type.weight;
        }
    }
    if (fullWeight <= 0)
        return nullptr;

    const float mark = std::clamp(fullWeight * normalizedMarker, 0.0f, fullWeight);
    float total = 0;
    for (const SpawnType* type : accepted.first(count))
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

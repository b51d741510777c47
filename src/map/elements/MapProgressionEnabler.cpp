/*
 * Compares the player's farthest unlocked level with a dot index, at the moment that index is set,
 * and switches a component and its owner on or off together.
 */
#include "map/elements/MapProgressionEnabler.h"

#include "content/instantiator/SerializeProperty.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "level/data/MainProgressionManager.h"

namespace fizzmere::map {

void MapProgressionEnabler::Describe(TypeBuilder<MapProgressionEnabler>& type)
{
    type.Name("MapProgressionEnabler")
        .Base<Component>()
        .Field("component", &MapProgressionEnabler::component)
        .Property("EnableAtDotIndex", &MapProgressionEnabler::EnableAtDotIndex,
                  &MapProgressionEnabler::SetEnableAtDotIndex, content::SerializeProperty{});
}

void MapProgressionEnabler::SetEnableAtDotIndex(int value)
{
    enableAtDotIndex = value;
    // Without a component the index is only stored, so the component has to be filled in before
    // the index for the switch to happen.
    if (!component)
        return;

    // The dot itself counts as reached: index 30 is on when the farthest level is 30, and off at
    // 29.
    const bool isReached = level::MainProgressionManager::Instance()->GetFarthestUnlockedLevelIndex() >= value;
    component->SetEnabled(isReached);
    component->Owner()->SetActive(isReached);
}

} // namespace fizzmere::map

#pragma once

#include "engine/scene/Component.h"

namespace fizzmere::map {

/// Switches a piece of the map on once the player has reached a dot. It looks only when it is given that dot.
class MapProgressionEnabler : public Component
{
public:
    static void Describe(TypeBuilder<MapProgressionEnabler>& type);

    int EnableAtDotIndex() const { return enableAtDotIndex; }
    void SetEnableAtDotIndex(int value);

private:
    Weak<Component> component;
    int enableAtDotIndex = 0;
};

} // namespace fizzmere::map

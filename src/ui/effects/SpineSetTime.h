#pragma once

#include "engine/scene/Component.h"

namespace fizzmere::ui {

/// When enabled, moves the skeleton on its object to a fraction of its animation.
class SpineSetTime : public Component
{
public:
    float startTime = 0;

private:
    void OnEnabled() override;
};

} // namespace fizzmere::ui

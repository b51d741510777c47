#pragma once

#include "core/math/Vector.h"
#include "core/object/Event.h"
#include "engine/scene/Component.h"

#include <array>

namespace fizzmere::board {

/// Sits on the board's collider, and turns the UI's press messages into events with world positions.
class InputArea : public Component
{
public:
    struct MouseButtonEvent
    {
        Vector3 position;

        /// The pointer's button, from 0 to 2. A finger is button 0.
        int index = 0;
    };

    Event<MouseButtonEvent> TouchDown;
    Event<MouseButtonEvent> TouchUp;

    static void Describe(TypeBuilder<InputArea>& type);

private:
    static constexpr int ButtonCount = 3;

    void OnPress();
    void TrackPointer();

    /// As they were at the latest message.
    std::array<bool, ButtonCount> heldButtons{};
    Vector3 worldPosition;
};

} // namespace fizzmere::board

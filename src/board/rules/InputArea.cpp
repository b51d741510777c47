/*
 * Compares the buttons held now with those at the previous message, and raises TouchDown for the
 * newly held and TouchUp for the released, at the pointer's world position.
 */
#include "board/rules/InputArea.h"

#include "core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::board {

void InputArea::Describe(TypeBuilder<InputArea>& type)
{
    type.Name("Fizzmere.InputArea").Base<Component>().Method("OnPress", &InputArea::OnPress);
}

void InputArea::OnPress()
{
    TrackPointer();
    // All the new states are stored before an event is raised, and presses go before releases. If
    // button 0 was held and now only button 1 is, TouchDown for 1 comes first, then TouchUp for 0.
    const std::array wasHeld = heldButtons;
    for (int button = 0; button < ButtonCount; ++button)
        heldButtons[button] = Input::IsHeld(static_cast<MouseButton>(button));

    for (int button = 0; button < ButtonCount; ++button)
    {
        if (heldButtons[button] && !wasHeld[button])
            TouchDown.Raise({worldPosition, button});
    }
    for (int button = 0; button < ButtonCount; ++button)
    {
        if (!heldButtons[button] && wasHeld[button])
            TouchUp.Raise({worldPosition, button});
    }
}

void InputArea::TrackPointer()
{
    // Every view has a layer and a camera of its own, so the one that sees this object took the press.
    for (const Weak<Camera>& camera : Camera::All())
    {
        // If no camera shows this layer, the position of the earlier message stays.
        if (HasLayer(camera->cullingMask, Owner()->Layer()))
        {
            worldPosition = camera->ScreenToWorldPoint({Input::MousePosition(), 0});
            return;
        }
    }
}

} // namespace fizzmere::board

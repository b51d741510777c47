/*
 * Turns a count of keys into a row of open and locked holes, filled from the first one on.
 */
#include "popups/widgets/Keyholes.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

void Keyhole::Describe(TypeBuilder<Keyhole>& type)
{
    type.Name("Keyhole")
        .Base<Component>()
        .Field("keyholeLocked", &Keyhole::keyholeLocked)
        .Field("keyholeUnlocked", &Keyhole::keyholeUnlocked);
}

void Keyhole::SetState(LockState state)
{
    // The locked sprite stays on in both states, because the open one covers it.
    keyholeLocked->Owner()->SetActive(true);
    keyholeUnlocked->Owner()->SetActive(state == LockState::Opened);
}

void GateKeyHoles::Describe(TypeBuilder<GateKeyHoles>& type)
{
    type.Name("GateKeyHoles").Base<Component>().Field("keyholes", &GateKeyHoles::keyholes);
}

void GateKeyHoles::Refresh(int keys)
{
    // A gate has three keys; a template with more holes leaves the rest as they are.
    constexpr int GateKeys = 3;
    // With 2 keys, holes 0 and 1 open and hole 2 locks. Three or more keys open all three, and the
    // smaller bound keeps a shorter list from being overrun.
    for (int index = 0; index < std::min<int>(GateKeys, std::ssize(keyholes)); ++index)
        At(keyholes, index)->SetState(index < keys ? Keyhole::LockState::Opened : Keyhole::LockState::Locked);
}

} // namespace fizzmere::popups

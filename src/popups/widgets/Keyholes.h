#pragma once

#include "engine/scene/Component.h"

// The keyholes of a gate, which open as the player collects its keys.

namespace fizzmere {
template <typename T>
class TypeBuilder;
}

namespace fizzmere::ui {
class UISprite;
}

namespace fizzmere::popups {

class Keyhole : public Component
{
public:
    enum class LockState
    {
        Locked,
        Opened,
    };

    static void Describe(TypeBuilder<Keyhole>& type);

    /// The open sprite is drawn over the locked one.
    void SetState(LockState state);

    Weak<ui::UISprite> keyholeLocked;
    Weak<ui::UISprite> keyholeUnlocked;
};

/// A gate's row of keyholes.
class GateKeyHoles : public Component
{
public:
    static void Describe(TypeBuilder<GateKeyHoles>& type);

    void Refresh(int keys);

    std::vector<Weak<Keyhole>> keyholes;
};

} // namespace fizzmere::popups

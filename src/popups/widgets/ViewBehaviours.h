#pragma once

#include "engine/scene/SceneObject.h"

namespace fizzmere {
class Fiber;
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

    /// The open sprite is drawn over the locked one.
    void SetState(LockState state);

    Weak<ui::UISprite> keyholeLocked;
    Weak<ui::UISprite> keyholeUnlocked;
};

/// A gate's row of keyholes.
class GateKeyHoles : public Component
{
public:
    void Refresh(int keys);

    std::vector<Weak<Keyhole>> keyholes;
};

/// Idles for a random part of a beat.
class DucklingGrooveScaler : public Component
{
public:
    float bpm = 100;

protected:
    void OnStarted() override;

private:
    void Update() override;

    Ref<Fiber> fiber;
};

/// Shows one of several sprites, drawn anew each time it is enabled.
class SpriteRandomizer : public Component
{
public:
    Weak<ui::UISprite> sprite;
    std::vector<std::string> randomSpriteNames;

protected:
    void OnEnabled() override;
};

/// Chooses between two layouts. This game reports no safe area.
class ToggleBySafeArea : public Component
{
public:
    static constexpr bool HasSafeArea = false;

    Weak<SceneObject> hasSafeAreaPivot;
    Weak<SceneObject> noSafeAreaPivot;

protected:
    void OnEnabled() override;
};

/// Keeps its tree on the highest layer, short of the last, that any camera draws.
class RenderByTopCamera : public Component
{
    void Update() override;
};

void RegisterViewBehaviourTypes(TypeModule& module);

} // namespace fizzmere::popups

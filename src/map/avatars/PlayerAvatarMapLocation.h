#pragma once

#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "map/avatars/MapAvatar.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::ui {
class UIScrollablePanel;
}

namespace fizzmere::map {

/// While the player's avatar is scrolled out of sight, shows a copy of it at a fixed spot; a tap on that scrolls back.
/// It stands beside the MapAvatarController.
class PlayerAvatarMapLocation : public Component
{
public:
    static void Describe(TypeBuilder<PlayerAvatarMapLocation>& type);

private:
    void OnStarted() override;
    void Update() override;
    void OnDisabled() override;
    void AvatarClicked();
    Weak<SceneObject> MapAvatarObject() const;
    bool IsAvatarOffScreen() const;
    Routine SlideAway(Weak<SceneObject> target);
    Routine ScrollToAvatar();
    Routine Slide(Weak<SceneObject> from, Weak<SceneObject> to, float duration);
    Routine SlideIn();

    float topMargin = 10;
    float bottomMargin = 110;
    float heightOfAvatar = 40;
    Ref<MapAvatar> playerAvatarTemplate;
    Weak<ui::UIScrollablePanel> scrollPanel;
    Weak<SceneObject> animateInTarget;
    Weak<SceneObject> animateOutTarget;
    AnimationCurve movementCurve;
    float movementDuration = 0.75f;

    Weak<SceneObject> marker;
    Ref<Fiber> animationFiber;
    Ref<Fiber> focusFiber;
    bool isVisible = false;
};

} // namespace fizzmere::map

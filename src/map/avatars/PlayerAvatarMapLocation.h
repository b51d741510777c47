#pragma once

#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "map/avatars/MapAvatarController.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::map {

/// While the player's avatar is scrolled out of sight, shows a copy of it at a fixed spot; a tap on that scrolls back.
/// It stands beside the MapAvatarController, whose player avatar it follows.
class PlayerAvatarMapLocation : public Component
{
public:
    void Initialize(Ref<MapAvatarController::IDataRetriever> dataRetriever);
    void UpdatePlayerAvatar();
    Weak<MapAvatar> PlayerAvatar() const { return playerAvatar; }

    static void Describe(TypeBuilder<PlayerAvatarMapLocation>& type);

private:
    void Update() override;
    void OnDisabled() override;
    void AvatarClicked();

    void MakeMarker();
    Weak<SceneObject> MapAvatarObject() const;
    bool IsAvatarOffScreen() const;
    void ApplyWanted(bool wanted);
    Routine Slide(bool in);
    Routine SlideAway();
    Routine ScrollToAvatar();

    float topMargin = 10;
    float bottomMargin = 110;
    float heightOfAvatar = 40;
    Ref<MapAvatar> playerAvatarTemplate;
    Weak<SceneObject> animateInTarget;
    Weak<SceneObject> animateOutTarget;
    AnimationCurve movementCurve;
    float movementDuration = 0.75f;

    bool isInitialized = false;
    bool isVisible = false;
    bool isAnimatedIn = false;
    Weak<MapAvatar> playerAvatar;
    Ref<Fiber> animationFiber;
    Ref<Fiber> focusFiber;
    Ref<MapAvatarController::IDataRetriever> retriever;
};

} // namespace fizzmere::map

#pragma once

#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

// The coins panel of popups that spend coins, and the coins that fly to it.

namespace fizzmere {
class Fiber;
}

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::board_view {

/// A coin that flies once, and is then destroyed.
class CoinAnimation : public Component
{
public:
    /// The positions are in the world.
    void StartAnimation(Vector3 source, Vector3 destination, Vector3 sourceScale, Vector3 destinationScale);

    static void Describe(TypeBuilder<CoinAnimation>& type);

private:
    void OnDestroyed() override;

    AnimationCurve travelCurve;
    AnimationCurve scaleCurve;
    Ref<Fiber> animFiber;
};

/// The player's coins, in a popup that spends them.
class CoinPanel : public Component
{
public:
    /// Pulses the number.
    void AnimateCoins(int totalCoins, bool updateText);

    static void Describe(TypeBuilder<CoinPanel>& type);

    Weak<ui::UISprite> icon;
    Weak<ui::UILabel> coins;

private:
    void Update() override;

    AnimationCurve scaleCurve;
    Ref<Fiber> animFiber;
};

} // namespace fizzmere::board_view

#pragma once

#include "board_view/effects/SpawnedEffect.h"
#include "core/math/Vector.h"
#include "engine/animation/AnimationCurve.h"
#include "runtime/assets/SingletonAsset.h"

// The fortune cat that flies in when a bonus drop is collected, and what it says.

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::board_view {

class SoundReference;

/// What the fortune cat says.
class FortuneCatSettings : public runtime::SingletonAsset<FortuneCatSettings>
{
public:
    /// Every message comes once before any repeats. Empty when there are none.
    std::string GetRandomMessage();
    std::string GetRandomMessageLocalized();

    static void Describe(TypeBuilder<FortuneCatSettings>& type);

    std::vector<std::string> messages;

private:
    std::vector<std::string> currentPool;
};

/// Flies a fortune cat from a collected bonus drop to the middle of the screen. Only one shows at a time. A tap
/// anywhere ends it and still goes where it was aimed, so the board under the cat takes it. Parameters: the piece's
/// colour and, optionally, its world position.
class BonusDropCollectedEffect : public SpawnedEffect
{
public:
    static void Describe(TypeBuilder<BonusDropCollectedEffect>& type);

    /// The message fades with the slot "fortune_txt".
    Weak<SkeletonPlayer> spine;
    Weak<ui::UILabel> label;
    AnimationCurve counterScaleCurve;
    Weak<SceneObject> counterPivot;
    Weak<ui::UILabel> counter;
    AnimationCurve movementCurve;
    Weak<SoundReference> sound;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
    void TapAreaClicked() { tapClicked = true; }

    bool tapClicked = false;
};

} // namespace fizzmere::board_view

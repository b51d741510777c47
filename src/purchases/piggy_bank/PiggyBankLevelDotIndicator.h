#pragma once

#include "engine/scene/Component.h"
#include "foundation/fibers/Fiber.h"

#include <string>

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::purchases::piggy_bank {

/// On the map marker: replays its idle animation with a pause after every play.
class PiggyBankLevelDotIndicator : public Component
{
public:
    static void Describe(TypeBuilder<PiggyBankLevelDotIndicator>& type);

private:
    void OnStarted() override;
    void OnDestroyed() override;
    void Play();
    void OnAnimationEnded();
    Routine PlayAfterPause();

    Weak<SkeletonPlayer> piggySkeletonAnimation;
    float timeBetweenAnimations = 5;
    std::string animationName = "PiggieBankIdleWacking";
    Ref<Fiber> fiber;
};

} // namespace fizzmere::purchases::piggy_bank

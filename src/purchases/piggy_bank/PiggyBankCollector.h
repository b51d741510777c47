#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::purchases::piggy_bank {

/// The small piggy that a level screen shows when the bank collects. It starts hidden.
class PiggyBankCollector : public Component
{
public:
    void Activate();
    /// Only while the bank is active.
    void TriggerAnimationIfFeatureIsActive();

    static void Describe(TypeBuilder<PiggyBankCollector>& type);

private:
    void OnCreated() override;

    Weak<SkeletonPlayer> piggy;
    std::string animationName = "PiggieBankJumpIn";
};

} // namespace fizzmere::purchases::piggy_bank

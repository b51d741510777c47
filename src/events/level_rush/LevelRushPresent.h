#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace fizzmere {
class SkeletonPlayer;
template <class T>
class TypeBuilder;
} // namespace fizzmere

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::events {

class LevelRushManager;

/// A present on a reward's level dot of the main map. It counts the rush down, shows what it holds while its level
/// is ahead, and claims once the level is reached.
class LevelRushPresent : public Component
{
public:
    static void Describe(TypeBuilder<LevelRushPresent>& type);

    /// The third reward wears gold, the second silver, every other the regular paper.
    static std::string SkinNameForRewardIndex(int rewardIndex);

    /// The button's handler.
    void ShowInfo();
    /// The countdown, or "Last chance!" or "Ended" once the time is up.
    std::string TimerText() const;
    const Weak<SkeletonPlayer>& Skeleton() const { return skeletonAnimation; }

    /// The reward's position in the configuration; set right after the present is spawned.
    int rewardIndex = -1;

private:
    void Update() override;
    static Ref<LevelRushManager> Manager();

    Weak<SkeletonPlayer> skeletonAnimation;
    Weak<ui::UILabel> timerLabel;
};

} // namespace fizzmere::events

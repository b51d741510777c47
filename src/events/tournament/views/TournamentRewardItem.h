#pragma once

#include "core/math/Vector.h"
#include "engine/scene/Component.h"
#include "events/tournament/TournamentConfig.h"

namespace fizzmere::popups {
class RewardGrid;
}

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::events {

/// One prize band of a rank: its positions ("1", "4-10") and its rewards.
class TournamentRewardItem : public Component
{
public:
    void Init(const TournamentPrizeConfig& prize);

    /// The left edge at mid-height, where the player's avatar stands on this row.
    Vector3 AvatarPosition() const;
    const Weak<popups::RewardGrid>& Rewards() const { return rewardGrid; }

    static std::string PositionsText(const TournamentPrizeConfig& prize);
    static void Describe(TypeBuilder<TournamentRewardItem>& type);

private:
    Weak<ui::UILabel> positionNumber;
    Weak<popups::RewardGrid> rewardGrid;
    Weak<SceneObject> rewardTemplate;
};

/// An item and its amount, "x2" from two on.
class TournamentReward : public Component
{
public:
    static void Describe(TypeBuilder<TournamentReward>& type);

private:
    Weak<ui::UILabel> amount;
    Weak<ui::UISprite> icon;
};

} // namespace fizzmere::events

#pragma once

#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/SceneObject.h"
#include "events/tournament/TournamentRank.h"
#include "popups/rewards/IRewardTarget.h"

#include <map>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::purchases {

/// How many tournament tickets of each rank the player holds. It is laid out either with all three groups, or with the
/// bronze group alone, which then shows the panel's own rank. Its labels follow the inventory every frame until
/// something freezes them, and only ReEnableInventoryListeners lets them follow again.
class TicketPanel : public Component, public popups::IRewardTarget
{
public:
    enum class AnimationDirection
    {
        IntoPanel,
        FromPanel,
    };

    struct TicketGroup
    {
        Weak<ui::UILabel> amount;
        Weak<ui::UISprite> icon;
    };

    void Init(events::TournamentRank value);
    events::TournamentRank Rank() const { return rank; }

    /// From the inventory.
    void UpdateAmount();

    /// Empty for a rank without tickets.
    const TicketGroup* GetGroup(events::TournamentRank group) const;

    /// These two freeze the labels.
    void IncreaseAmountForType(events::TournamentRank group);

    /// Shows what is held less what has not been celebrated yet.
    void UpdateAllAmounts(const std::map<events::TournamentRank, int>& notCelebrated);

    /// In the one-group layout every rank's slot is the bronze icon; the origin for a rank without tickets.
    Vector3 GetTicketPositionForRank(events::TournamentRank group) const;

    /// Flies one ticket between the rank's slot and another place; nothing without a flying-ticket template.
    Routine AnimateTicket(events::TournamentRank group, AnimationDirection direction, Vector3 otherPosition);

    Weak<SceneObject> TryGetTransformTarget(const player_state::InventoryItem& item) const override;
    Weak<ui::UILabel> TryGetAmountLabel(const player_state::InventoryItem& item) const override;
    void Initialize() override { Init(events::TournamentRank::Bronze); }
    void DisableInventoryListeners() override { forcedAmounts = true; }
    void ReEnableInventoryListeners() override { forcedAmounts = false; }

    static void Describe(TypeBuilder<TicketPanel>& type);
    static void RegisterTypes(TypeModule& module);

private:
    void Update() override;
    bool HasThreeGroups() const;
    const TicketGroup* GroupOfItem(const player_state::InventoryItem& item) const;

    AnimationCurve ticketAnimationCurve;
    TicketGroup bronze;
    TicketGroup silver;
    TicketGroup gold;
    Weak<SceneObject> flyingTicket;
    events::TournamentRank rank = events::TournamentRank::Bronze;
    bool forcedAmounts = false;
};

} // namespace fizzmere::purchases

#pragma once

#include "core/object/Ref.h"
#include "events/tournament/TournamentRank.h"
#include "player_state/inventory/InventoryItem.h"
#include "runtime/assets/SingletonAsset.h"

#include <vector>

namespace fizzmere {
template <class T>
class TypeBuilder;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::events {

/// What the tournament views show of the ranks, and the steps of its tutorial and of the talk after a prize. The
/// game's resource "TournamentSetup", loaded once.
class TournamentSetup : public runtime::SingletonAsset<TournamentSetup>
{
public:
    struct TutorialStep
    {
        /// A text key.
        std::string message;

        /// In the player's language.
        std::string Message() const;
    };

    struct RankSetup
    {
        /// A text key.
        std::string displayName;
        TournamentRank tournamentRank = TournamentRank::None;

        /// A texture: the rank's trophy.
        std::string bigIconResourcePath;
        player_state::InventoryItem ticketItem;

        /// Of the labels that show the rank's name.
        std::string fontStyle;

        /// In the UI atlas.
        std::string iconSpriteName;
    };

    static void Describe(TypeBuilder<TournamentSetup>& type);
    static void RegisterTypes(TypeModule& module);

    /// The rank's entry, else the first one; null only when there is none at all.
    const RankSetup* GetRankSetup(TournamentRank rank) const;

    /// Null for a tier outside the list.
    const TutorialStep* GetDebriefingMessage(int prizeTier) const;

    /// Shown after a join.
    std::vector<TutorialStep> tutorialSteps;
    std::vector<RankSetup> ranks;

    /// By the index of the prize band that was paid.
    std::vector<TutorialStep> debriefingMessages;
};

} // namespace fizzmere::events

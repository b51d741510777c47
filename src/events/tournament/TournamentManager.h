#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "core/time/DateTime.h"
#include "events/tournament/TournamentCloudManager.h"
#include "events/tournament/TournamentConfig.h"
#include "events/tournament/TournamentRank.h"
#include "level/data/LevelProxy.h"
#include "map/popups/MapPopupManager.h"
#include "player_state/inventory/InventoryItem.h"
#include "player_state/settings/SettingsPart.h"

#include <functional>
#include <optional>

namespace fizzmere {
template <class T>
class TypeBuilder;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::level {
class ILevelDatabaseCollection;
}

namespace fizzmere::map {
class IMapStreamerCollection;
}

namespace fizzmere::meta {
class ILivesManager;
}

namespace fizzmere::player_state {
class IRegenerationItemService;
class ITimeTracker;
} // namespace fizzmere::player_state

namespace fizzmere::runtime {
template <class T>
class IConfigGetter;
}

namespace fizzmere::events {

class TournamentLevelDatabase;
struct LocalScore;

/// The game's way into the classic tournament: the ranks the player has unlocked, the tickets that pay for joining,
/// the tournament's own lives, the six dots of a period, the prize of the final position, the score that still has to
/// reach the backend, the one-time popup that unlocks tournaments, and the flows that refresh, join and end it with
/// the player in front of progress views and message boxes. One instance, made at boot.
class TournamentManager : public map::IMapPopup
{
public:
    /// What the manager needs of the game's views. Implemented by the game's tournament UI.
    class ITournamentUIProvider : public virtual Object
    {
    public:
        /// Ends when the player has dismissed it.
        virtual Routine ShowUnlockedMessage() = 0;
        virtual level::LevelProxy GetTournamentLevel(int levelIndex, int period) = 0;
        virtual void ScheduleNotificationWhenTournamentIsJoinable(DateTime localTime) = 0;
    };

    /// The screens of the start and end flows. Implemented by the tournament map.
    class IFlowProvider : public virtual Object
    {
    public:
        /// The ended tournament's standings.
        virtual Routine ShowTournamentEnded() = 0;

        /// The choice of a rank and the join, then the tutorial.
        virtual Routine JoinNewTournament() = 0;

        /// The paid prize, and the debriefing of its tier: the index of the band in the rank's prizes.
        virtual Routine ShowReward(TournamentPrizeConfig prize, int prizeTier) = 0;
    };

    /// The user-settings part "tu".
    struct PersistableState : player_state::SettingsPart<PersistableState>
    {
        /// Never goes back to 0 through a merge.
        void MergeFromOther(const PersistableState& newest, const PersistableState* last) override;

        /// 1 once the unlock popup has granted its tickets.
        int tournamentUnlocked = 0;
    };

    using SucceededCallback = std::function<void(bool didSucceed)>;
    using TicketShop = std::function<Routine(TournamentRank rank)>;

    static constexpr int AmountOfLevels = 6;
    static constexpr int LastDot = AmountOfLevels - 1;
    static constexpr char PersistedUnsubmittedScoreKey[] = "TournamentManagerUnsubmittedScore";
    static constexpr char TournamentLifeItem[] = "TournamentLife";

    static void Describe(TypeBuilder<TournamentManager>& type);
    static void RegisterTypes(TypeModule& module);

    /// Registers the tournament lives for regeneration (which throws for a time or maximum below 1), the unlock popup
    /// and the map's downloads. The time tracker is not kept.
    static Ref<TournamentManager>
    CreateInstance(Ref<ITournamentUIProvider> uiProvider, Ref<TournamentCloudManager> cloud,
                   Ref<level::ILevelDatabaseCollection> levelDatabases, Ref<map::IMapStreamerCollection> mapStreamers,
                   Ref<player_state::ITimeTracker> timeTracker, Ref<meta::ILivesManager> livesManager,
                   Ref<runtime::IConfigGetter<TournamentConfig>> configGetter,
                   Ref<player_state::IRegenerationItemService> regeneration);

    /// Null before CreateInstance.
    static Ref<TournamentManager> Instance();

    /// Raised after a claimed prize has reset the tournament.
    Event<> WasReset;

    TournamentCloudManager& Cloud() const { return *cloud; }

    /// The current configuration; defaults when it has none.
    TournamentConfig Config() const;

    /// Null when the map has no database of that kind.
    Ref<TournamentLevelDatabase> GetLevelDatabase() const;
    PersistableState& GetState() const;
    void Save() const;

    // Ranks, tickets and lives.
    /// The int maximum for a rank without a ticket.
    int LevelNrRequiredForTournament(TournamentRank rank) const;
    bool IsTournamentRankUnlocked(TournamentRank rank) const;

    /// None unless joined.
    TournamentRank GetCurrentRank() const;
    int BronzeTickets() const { return GetTicketsForRank(TournamentRank::Bronze); }
    int SilverTickets() const { return GetTicketsForRank(TournamentRank::Silver); }
    int GoldTickets() const { return GetTicketsForRank(TournamentRank::Gold); }

    /// None for a rank without a ticket.
    static std::optional<player_state::InventoryItem> TryGetInventoryItemForRank(TournamentRank rank);
    int GetTicketsForRank(TournamentRank rank) const;
    bool HasTicketsForTournament(int neededAmount, TournamentRank rank) const;
    void AddTicketsToUser(TournamentRank rank, int amount, const std::string& analyticsTag) const;

    /// Takes nothing when fewer are held.
    void RemoveTicketFromUser(int amount, TournamentRank rank, const std::string& analyticsTag) const;

    /// The rank the ticket shop opens on.
    TournamentRank GetHighestAvailableTournament() const;
    int Lives() const;
    bool HasUnlimitedLives() const;

    /// Nothing while the main game's lives are unlimited, or when none is left.
    void UseLife() const;

    /// 0 while none is growing back.
    int GetSecondsUntilLifeHasRegenerated() const;

    /// Stores the user settings.
    void StartNewTournament(TournamentRank rank) const;

    // Dots, levels and scores.
    int GetScoreForDot(int dot) const;
    int GetStarsForDot(int dot) const;
    bool IsDotCompleted(int dot) const { return GetScoreForDot(dot) > 0; }

    /// The first dot without points; the last when all have them.
    int GetHighestUnlockedLevel() const;

    /// The dot is kept within the period's six.
    level::LevelProxy GetLevelFromDotId(int dot) const;

    /// The player's total, with thousands separators.
    std::string GetTotalScoreForTournament() const;

    /// The lowest-placed row ahead of the player; none when nobody is.
    std::optional<TournamentCloudManager::Score> FindNextPlayerToBeatInfo() const;

    // Prizes.
    /// None for a rank that is not configured.
    std::optional<TournamentRankConfig> GetRewardsForTournamentRank(TournamentRank rank) const;

    /// The last band that starts at or before the position, and its index; none when no band does.
    struct Prize
    {
        TournamentPrizeConfig prize;
        int tier = -1;
    };
    std::optional<Prize> GetPrizeForRankAndPosition(TournamentRank rank, int position) const;

    /// Only when the result is ready. Refused (false) when it was presented before, which leaves everything as it is.
    /// Otherwise pays the band of the final position (nothing without one), clears the unsubmitted score and resets
    /// the tournament.
    bool TryClaimRewardAndAddToInventory(std::optional<Prize>& prize);

    // Times and notifications.
    /// "1 day", "N days" or hh:mm:ss; 00:00:00 unless active.
    std::string GetTimeRemainingForTournamentAsString() const;
    bool UserWillBeNotifiedWhenTournamentIsJoinable() const { return notifyWhenJoinable; }
    void NotifyUserWhenTournamentIsJoinable();

    /// Of a won tournament level, waiting to be sent.
    std::optional<LocalScore> PersistedUnsubmittedScore() const;
    void SetPersistedUnsubmittedScore(const std::optional<LocalScore>& score) const;

    // The unlock popup.
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;
    bool ShouldShowPopup() const;
    bool GetPersistedTournamentUnlocked() const;
    void SetPersistedTournamentUnlocked() const;
    Routine ShowPopupMessage();

    // Flows, on the caller's fiber.
    /// Sends a waiting score, loads the period when not joined, and insists with a retry box until the state is
    /// valid or the player quits.
    Routine UpdateStatusOrShowDialog(SucceededCallback didSucceed);

    /// Pays one ticket for joining, after the backend accepted; opens the ticket shop first when there is none, and
    /// ends without calling back when the player still has none.
    Routine TryJoin(TournamentRank rank, TicketShop showTicketShopIfNoTicket, SucceededCallback whenDone);

    /// When the tournament map opens: refresh, end an ended tournament, or send the player to join.
    Routine StartFlow(Ref<IFlowProvider> flowProvider, SucceededCallback didSucceed);

    /// Collects an ended tournament's result and pays it.
    Routine EndFlow(Ref<IFlowProvider> flowProvider);

private:
    friend Access;
    TournamentManager(Ref<ITournamentUIProvider> uiProvider, Ref<TournamentCloudManager> cloud,
                      Ref<level::ILevelDatabaseCollection> levelDatabases,
                      Ref<map::IMapStreamerCollection> mapStreamers, Ref<meta::ILivesManager> livesManager,
                      Ref<runtime::IConfigGetter<TournamentConfig>> configGetter,
                      Ref<player_state::IRegenerationItemService> regeneration);

    Ref<TournamentCloudManager> cloud;
    Ref<ITournamentUIProvider> uiProvider;
    Ref<player_state::IRegenerationItemService> regeneration;
    Ref<meta::ILivesManager> livesManager;
    Ref<runtime::IConfigGetter<TournamentConfig>> configGetter;
    Ref<level::ILevelDatabaseCollection> levelDatabases;
    bool notifyWhenJoinable = false;
};

} // namespace fizzmere::events

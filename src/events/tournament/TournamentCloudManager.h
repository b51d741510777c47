#pragma once

#include "accounts/user/CloudUser.h"
#include "core/OrderedMap.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "core/time/DateTime.h"
#include "events/tournament/TournamentRank.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

// The classic tournament's calls to the backend, and the answers it keeps.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::cloud {
class IRequestFactory;
struct TournamentResult;
} // namespace fizzmere::cloud

namespace fizzmere::events {

/// The tournament type of a join, numbered as the ranks.
enum class TournamentType : std::int32_t
{
    Unknown = 0,
    Bronze = 1,
    Silver = 2,
    Gold = 3,
};

/// The backend's answer to presenting an ended tournament's result.
enum class TournamentPresentAnswer : std::int32_t
{
    /// Also every state that did not come from presenting.
    Unknown = -2,
    NoValidEntry = -1,
    TournamentActive = 0,
    Presented = 1,
    /// On this device or another.
    PreviouslyPresented = 2,
};

/// One player's entry in the tournament.
struct TournamentEntry
{
    bool IsOwnedByDeviceOrUser(const std::string& deviceId, const std::string& userId) const;

    /// Either may be empty.
    std::string userId;
    std::string deviceId;

    /// Points by the level's dot index in decimal text.
    OrderedMap<std::string, int> scores;
};

/// What the backend last said of the player's tournament, as it is stored.
struct TournamentState
{
    bool IsValid() const { return periodId > 0; }
    bool IsJoined() const { return periodId >= 1 && tournamentId > 0; }
    bool IsFinalResult() const { return IsJoined() && endsInSeconds < 1; }
    DateTime UtcEndTime() const { return utcReceived.AddSeconds(endsInSeconds); }
    DateTime UtcCloseTime() const { return utcReceived.AddSeconds(closesInSeconds); }
    /// Gold above 29999999, Bronze below 20000000, else Silver.
    TournamentType TournamentTypeOf() const;

    /// Null when none has the id.
    const accounts::CloudUser* GetUser(const std::string& userId) const;

    /// Of the first entry of the device or user that has the level; else 0.
    int GetScore(int leaderboard, const std::string& deviceId, const std::string& userId) const;

    int periodId = 0;

    /// Above 0 only when joined; its first decimal digit is the rank.
    std::int64_t tournamentId = 0;
    std::vector<TournamentEntry> entries;
    std::optional<std::vector<accounts::CloudUser>> users;

    /// From utcReceived; 0 or less in a final result.
    int endsInSeconds = 0;
    int closesInSeconds = 0;

    /// The device's clock when the state was installed.
    DateTime utcReceived;
    TournamentPresentAnswer presentResult = TournamentPresentAnswer::TournamentActive;
};

/// The classic tournament as the backend last told it: the period, the player's tournament with every entry's points
/// per level and the players behind them, when it ends and when joining closes, and how presenting the result went.
/// The state is stored at each change, so it survives a restart; its phase follows from it and the device's clock.
class TournamentCloudManager : public Object
{
public:
    using Type = TournamentType;
    using PresentResult = TournamentPresentAnswer;
    using Entry = TournamentEntry;
    using State = TournamentState;

    /// A row of a sorted leaderboard.
    struct Score
    {
        bool IsOwnedByDeviceOrUser(const std::string& localDeviceId, const std::string& localUserId) const;

        /// The display name up to its first blank.
        std::string FirstName() const;
        std::string ToString() const;

        int score = 0;

        /// From 1.
        int position = 0;
        std::string deviceId;
        std::string userId;

        /// The user's external account.
        std::string facebookId;
        std::string displayName;
        bool submittedToCloud = false;
    };

    /// Null on success.
    using ErrorCallback = std::function<void(const std::optional<std::string>& error)>;

    static constexpr char PrefsState[] = "TournamentCloudManagerState";
    static constexpr char AlreadyJoinedError[] =
        "User already in a tournament - unable to join another tournament until current one is cleared";

    static void RegisterTypes(TypeModule& module);

    /// Restores the stored state and starts the once-a-second check for the end.
    TournamentCloudManager(Ref<accounts::IAccount> account, Ref<cloud::IRequestFactory> requestFactory);

    /// After each state from the backend.
    Event<> TournamentStateUpdatedEvent;

    /// When the tournament passes its end by the device's clock; also at start for a stored tournament that has ended.
    Event<> TournamentEndedEvent;

    bool TournamentValid() const;
    bool TournamentJoined() const;

    /// Joining is offered only while open.
    bool TournamentOpen() const;
    bool TournamentEnded() const;

    /// Levels can be played only while active.
    bool TournamentActive() const;
    bool IsTournamentResultReady() const;
    bool TournamentResultPreviouslyPresented() const;
    Type TournamentType() const;

    // Now when the state is not valid.
    DateTime TournamentUtcEndTime() const;

    // -1 when the state is not valid.
    std::int64_t TournamentId() const;
    int PeriodId() const;

    /// None without a valid state.
    TournamentRank GetJoinedRank() const;

    /// Null after Reset and before the first state.
    const State* CurrentState() const { return state ? &*state : nullptr; }

    /// Best first; the player first among equal points, then by descending device id. Empty for a level without rows.
    std::vector<Score> GetSortedLeaderboardScores(int leaderboard) const;
    const std::vector<Score>& SortedOverallScores() const { return sortedOverallScores; }

    /// The player's row, or a row of 0 points just below the list's last.
    Score GetMyLeaderboardScore(int leaderboard) const;
    Score GetMyOverallScore() const;

    /// Installs a backend state, stores it and raises TournamentStateUpdatedEvent.
    void UpdateTournamentState(const cloud::TournamentResult& result, PresentResult presentResult);
    void UpdateTournamentState(std::vector<Entry> entries, std::optional<std::vector<accounts::CloudUser>> users,
                               int periodId, std::int64_t tournamentId, int ends, int closes, DateTime received,
                               PresentResult presentResult);

    /// While joined: the live state, or once ended the result. A failure changes nothing.
    Routine Update();
    Routine UpdateState();
    Routine UpdateResult();

    /// The current period, unless joined.
    Routine UpdateStatus(ErrorCallback callback);
    Routine Join(Type type, ErrorCallback callback);

    /// Sends only a score better than the one the backend holds for the player; else calls back with success.
    Routine SubmitScore(int leaderboard, int score, ErrorCallback callback);

    /// Forgets the state, also on the disk. The sorted lists keep their rows until the next state.
    void Reset();

private:
    struct LocalIds
    {
        std::string deviceId;
        std::string userId;
    };

    LocalIds GetLocalIds() const;
    void UpdateSortedScores();
    void Store() const;
    /// Once a second while the manager lasts; it does not keep the manager alive.
    static Routine CheckForEnd(Weak<TournamentCloudManager> manager);

    Ref<accounts::IAccount> account;
    Ref<cloud::IRequestFactory> requestFactory;
    bool updateStateInProgress = false;
    bool updateResultInProgress = false;
    std::optional<State> state;
    std::map<int, std::vector<Score>> sortedScores;
    std::vector<Score> sortedOverallScores;
};

} // namespace fizzmere::events

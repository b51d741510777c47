#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "events/leaderboards/LocalScore.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The score lists of the main levels, for the player and their friends.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::accounts {
class IAccount;
struct CloudUser;
} // namespace fizzmere::accounts

namespace fizzmere::cloud {
class IRequestFactory;
}

namespace fizzmere::events {

/// One entry of a level's score list, as the backend sent it or as this device raised it.
struct CloudScore
{
    static void RegisterTypes(TypeModule& module);

    int leaderboard = 0;
    int score = 0;

    /// Always 0 for entries from the backend.
    int videoId = 0;
    std::optional<std::string> userId;

    // Shown by the highscore panel for tournament levels; never stored.
    std::optional<std::string> facebookId;
    std::optional<std::string> displayName;
    std::string deviceId;
};

/// The player's best points per main level, and the cached score lists of the player and their friends. A better
/// score is sent to the backend while a user is signed in; one that could not be sent waits for the next start.
class LeaderboardManager : public Object
{
public:
    static constexpr const char* PrefsLocalScores = "LeaderboardManagerLocalScores";
    static constexpr const char* PrefsCachedCloudScores = "LeaderboardManagerCachedCloudScores";

    static Ref<LeaderboardManager> CreateInstance(Ref<accounts::IAccount> account,
                                                  Ref<cloud::IRequestFactory> requestFactory);

    /// Empty before CreateInstance.
    static const Ref<LeaderboardManager>& Instance();

    ~LeaderboardManager() override;

    /// Raised after every write of the cached lists.
    Event<> CachedCloudScoresChanged;

    /// Keeps the score when it beats the local best and the player's own cached entry, and starts sending it.
    void SubmitScore(int score, int leaderboard);

    std::optional<LocalScore> GetLocalScore(int leaderboard) const;
    int GetBestScore(int leaderboard) const;

    /// Best first once this device has changed the list; null when none is cached.
    const std::vector<CloudScore>* GetCachedCloudScores(int leaderboard) const;
    Routine UpdateCachedCloudScoresCr(int leaderboard);

    /// 1-based position of the player's first entry; -1 without a list or an entry.
    int GetPlacement(int leaderboard) const;
    int GetNumberOfScores(int leaderboard) const;

    /// The first entry above the score that is not the player's own.
    std::optional<CloudScore> GetFirstFriendScoreBetterThan(int score, int leaderboard) const;

private:
    friend Access;
    LeaderboardManager(Ref<accounts::IAccount> account, Ref<cloud::IRequestFactory> requestFactory);

    Routine SubmitLocalScoresCr();
    Routine SubmitLocalScoresInternal();
    void StartSubmitting();
    void UserChangedHandler(const std::optional<accounts::CloudUser>& user);

    const CloudScore* FindCachedCloudScore(const std::string& userId, int leaderboard) const;
    CloudScore* GetCachedCloudScore(const std::string& userId, int leaderboard);
    bool IsOwnScore(const CloudScore& score) const;
    LocalScore* GetUnsubmittedLocalScore();
    void UpdateCachedScoresForLeaderboard(int leaderboard, std::vector<CloudScore> scores);

    void SaveLocalScores() const;
    void SaveCachedCloudScores();
    static std::map<int, LocalScore> LoadLocalScores();
    static std::map<int, std::vector<CloudScore>> LoadCachedCloudScores();

    Ref<accounts::IAccount> account;
    Ref<cloud::IRequestFactory> requestFactory;
    std::map<int, LocalScore> localScores;
    std::map<int, std::vector<CloudScore>> cachedCloudScores;
    bool submitLocalScoresInProgress = false;
};

} // namespace fizzmere::events

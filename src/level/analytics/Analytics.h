#pragma once

#include "level/data/LevelProxy.h"
#include "runtime/tools/SingleInstance.h"

#include <string>
#include <vector>

// The game's own analytics: where the player is, and what becomes of each attempt at a level.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board {
class LevelSession;
struct GameEvent;
} // namespace fizzmere::board

namespace fizzmere::analytics {
class IAnalytics;
class IExternalAnalytics;
} // namespace fizzmere::analytics

namespace fizzmere::level {

class IGateManager;
class LevelEventLogger;

/// Which part of the game the player is in. The instances below are the only ones.
struct MasterContext
{
    std::string_view value;

    static const MasterContext Main;
    static const MasterContext DailyQuest;
    static const MasterContext Gate;
    static const MasterContext Tournament;
    static const MasterContext OneLifeChallenge;
    static const MasterContext TreasureHunt;
};

inline constexpr MasterContext MasterContext::Main{"main"};
inline constexpr MasterContext MasterContext::DailyQuest{"daily"};
inline constexpr MasterContext MasterContext::Gate{"gate"};
inline constexpr MasterContext MasterContext::Tournament{"tournament"};
inline constexpr MasterContext MasterContext::OneLifeChallenge{"onelifechallenge"};
inline constexpr MasterContext MasterContext::TreasureHunt{"treasurehunt"};

/// The level being played.
struct MissionContext
{
    bool isValid = false;
    bool isTutorial = false;
    bool isHard = false;
    std::optional<std::string> levelContext;
    int levelId = 0;

    /// At most 70 characters.
    std::string missionName;
    std::optional<std::string> missionType;
    LevelProxy levelProxy;

    /// The gate's index + 1 for a gate level, else 0.
    int gateId = 0;
    std::optional<std::string> sessionId;
    std::optional<std::string> levelCollection;
};

/// The game's own analytics: where the player is, and what becomes of each attempt at a level.
class Analytics : public runtime::SingleInstance<Analytics>
{
public:
    /// Logs through `client`, and listens to the game's events for the whole run.
    Analytics(Ref<analytics::IAnalytics> client, Ref<IGateManager> gateManager,
              Ref<analytics::IExternalAnalytics> externalAnalytics);

    /// Empty before the boot has made it.
    static Ref<Analytics> Instance() { return GetInstance(); }

    // For the level flows, at their start and in their exit handler. Without an instance they do nothing.
    static void EnterLevelFlow(const LevelProxy& level, std::string subContext, const MasterContext* master);
    static void LeaveLevelFlow(std::string_view subContext, const MasterContext* master);
    /// For views. Without an instance it does nothing.
    static void ChangeContexts(const MasterContext* master, std::string addSubContext = {},
                               std::string_view removeSubContext = {});

    const MasterContext& GetMasterContext() const { return *masterContext; }
    void SetMasterContext(const MasterContext& context) { masterContext = &context; }

    // The same text may be added several times; removing takes its first entry away.
    void AddSubContext(std::string context);
    void RemoveSubContext(std::string_view context);
    /// Joined with ":".
    std::string GetSubContextStackAsString() const;

    const MissionContext& Missioncontext() const { return missioncontext; }
    void UpdateMissioncontext(const LevelProxy& level, std::optional<std::string> sessionId);
    /// Keeps the name, session, level and collection of the last level.
    void InvalidateMissionContext();

    /// Until the level events can be logged, attempts reach only the external relay.
    void SetLevelEventLogger(Ref<level::LevelEventLogger> logger) { levelEventLogger = std::move(logger); }
    const Ref<level::LevelEventLogger>& GetLevelEventLogger() const { return levelEventLogger; }

    /// Follows the attempt until it ends.
    void RegisterLevelSession(const Ref<board::LevelSession>& session);

    void LogReviewViewInteraction(bool didReview, bool askAgain) const;
    void LogTournamentCompleted(int placement) const;

    static void RegisterTypes(TypeModule& module);

private:
    void HandleGameEvent(const board::GameEvent& event) const;
    void OnStateChanged(board::LevelSession& session) const;
    void OnEnded(board::LevelSession& session);
    void OnLevelCompleted(const board::LevelSession& session) const;
    bool IsFirstGateCompleted(const LevelProxy& level) const;

    Ref<analytics::IAnalytics> client;
    Ref<IGateManager> gateManager;
    Ref<analytics::IExternalAnalytics> externalAnalytics;
    std::vector<std::string> subContextStack;
    const MasterContext* masterContext = &MasterContext::Main;
    MissionContext missioncontext;
    Ref<level::LevelEventLogger> levelEventLogger;
};

} // namespace fizzmere::level

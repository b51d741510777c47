/*
 * Keeps track of where the player is and reports what happens to each level attempt. Level flows
 * set the master context, a stack of sub-contexts and the mission context on entry, and undo the
 * last two on exit. A registered session calls back on each state change, which is passed to the
 * level event logger, if one is set, and for some milestones to the external analytics as well.
 * The static entry points do nothing until the instance exists, while the constructor itself needs
 * the game event manager to exist already.
 */
#include "level/analytics/Analytics.h"

#include "analytics/client/BasicEvent.h"
#include "analytics/client/IAnalytics.h"
#include "analytics/external/ExternalAnalytics.h"
#include "board/session/GameEventManager.h"
#include "board/session/LevelSession.h"
#include "core/text/Unicode.h"
#include "core/types/TypeRegistry.h"
#include "events/tournament/TournamentManager.h"
#include "level/data/GateManager.h"
#include "level/data/Level.h"
#include "level/data/LevelCollection.h"
#include "level/data/LevelEventLogger.h"
#include "level/data/LevelMetaData.h"
#include "level/data/MainLevelDatabase.h"
#include "level/data/MainProgressionManager.h"

namespace fizzmere::level {

using analytics::EventAttribute;
using analytics::RequiredParam;
using board::LevelSession;
using SessionState = LevelSession::SessionState;

namespace {

// Counted in UTF-16 units, as UpdateMissioncontext cuts the name: one of 75 units keeps its first
// 70.
constexpr std::size_t MaxMissionNameLength = 70;

/// Of the tournament as its cloud state stands when the event is made.
struct TournamentBasicEvent : analytics::BasicEvent
{
    TournamentBasicEvent()
    {
        // Without a tournament manager the event keeps the defaults below: -1, -1 and "None".
        const Ref<events::TournamentManager> tournaments = events::TournamentManager::Instance();
        if (!tournaments)
            return;
        const events::TournamentCloudManager& cloud = tournaments->Cloud();
        // Keeps the low 32 bits of the id and reads them as signed, so 4294967297 becomes 1 and
        // 3000000000 becomes -1294967296.
        tournamentBucket = static_cast<int>(static_cast<std::uint32_t>(cloud.TournamentId()));
        tournamentPeriod = cloud.PeriodId();
        tournamentRank = std::string(events::RankName(cloud.GetJoinedRank()));
    }

    RequiredParam<int> tournamentBucket = -1;
    RequiredParam<int> tournamentPeriod = -1;
    RequiredParam<std::string> tournamentRank = std::string("None");
};

struct TournamentCompletedEvent : TournamentBasicEvent
{
    // Has no default, so it must be set before the event is logged.
    RequiredParam<int> tournamentPlacement;
};

struct UserReviewInteractionEvent : analytics::BasicEvent
{
    RequiredParam<bool> didReview;
    RequiredParam<bool> askAgain;
};

} // namespace

void Analytics::RegisterTypes(TypeModule& module)
{
    // The base goes in before the completed event that builds on it. It carries no event name of
    // its own; the events that are logged get theirs from their EventAttribute.
    module.Add<TournamentBasicEvent>("Analytics.TournamentBasicEvent")
        .Base<analytics::BasicEvent>()
        .Field("tournamentBucket", &TournamentBasicEvent::tournamentBucket)
        .Field("tournamentPeriod", &TournamentBasicEvent::tournamentPeriod)
        .Field("tournamentRank", &TournamentBasicEvent::tournamentRank);
    module.Add<TournamentCompletedEvent>("Analytics.TournamentCompletedEvent")
        .Base<TournamentBasicEvent>()
        .Attributes(EventAttribute{"tournamentCompleted"})
        .Field("tournamentPlacement", &TournamentCompletedEvent::tournamentPlacement);
    module.Add<UserReviewInteractionEvent>("Analytics.UserReviewInteractionEvent")
        .Base<analytics::BasicEvent>()
        .Attributes(EventAttribute{"userReviewInteraction"})
        .Field("didReview", &UserReviewInteractionEvent::didReview)
        .Field("askAgain", &UserReviewInteractionEvent::askAgain);
}

Analytics::Analytics(Ref<analytics::IAnalytics> client, Ref<IGateManager> gateManager,
                     Ref<analytics::IExternalAnalytics> externalAnalytics)
    : client(std::move(client)), gateManager(std::move(gateManager)), externalAnalytics(std::move(externalAnalytics))
{
    // The event manager is used without a check, so it must be created before this object.
    board::GameEventManager::Instance()->OnGameEvent.Subscribe(this, &Analytics::HandleGameEvent);
}

void Analytics::EnterLevelFlow(const LevelProxy& level, std::string subContext, const MasterContext* master)
{
    const Ref<Analytics> analytics = Instance();
    if (!analytics)
        return;
    ChangeContexts(master, std::move(subContext));
    // No session is known at this point. Passing none also clears the id of the previous level,
    // which InvalidateMissionContext leaves in place.
    analytics->UpdateMissioncontext(level, std::nullopt);
}

void Analytics::LeaveLevelFlow(std::string_view subContext, const MasterContext* master)
{
    const Ref<Analytics> analytics = Instance();
    if (!analytics)
        return;
    // The master context is not restored by itself: with a null master the one set on entry stays.
    ChangeContexts(master, {}, subContext);
    analytics->InvalidateMissionContext();
}

void Analytics::ChangeContexts(const MasterContext* master, std::string addSubContext,
                               std::string_view removeSubContext)
{
    const Ref<Analytics> analytics = Instance();
    if (!analytics)
        return;
    // A null master and empty texts each mean "leave as it is". Adding comes before removing: with
    // "a" on the stack, adding "b" and removing "a" leaves "b".
    if (master)
        analytics->SetMasterContext(*master);
    if (!addSubContext.empty())
        analytics->AddSubContext(std::move(addSubContext));
    if (!removeSubContext.empty())
        analytics->RemoveSubContext(removeSubContext);
}

void Analytics::AddSubContext(std::string context)
{
    subContextStack.push_back(std::move(context));
}

void Analytics::RemoveSubContext(std::string_view context)
{
    // The search starts at the oldest entry: removing "a" from "a", "b", "a" leaves "b", "a". A
    // text that is not on the stack is ignored.
    if (const auto found = std::ranges::find(subContextStack, context); found != subContextStack.end())
        subContextStack.erase(found);
}

std::string Analytics::GetSubContextStackAsString() const
{
    std::string joined;
    for (const std::string& context : subContextStack)
    {
        // Puts the separator between entries only, so "a" and "b" give "a:b", and an empty stack
        // gives an empty string.
        if (!joined.empty())
            joined += ':';
        joined += context;
    }
    return joined;
}

void Analytics::UpdateMissioncontext(const LevelProxy& level, std::optional<std::string> sessionId)
{
    MissionContext& mission = missioncontext;
    mission.levelProxy = level;
    mission.sessionId = std::move(sessionId);

    const Ref<ILevelCollection> collection = level.LevelCollection();
    if (As<GateAsset>(collection))
    {
        const int gate = gateManager->GetCurrentGateIndex();
        // Gate levels are numbered within their gate, so 3 are added for each earlier gate to make
        // the ids run on: level 2 at gate index 4 gives 2 + 12 = 14, with gateId 5. The index is
        // that of the current gate and is not read from the level.
        mission.levelId = level.HumanNumber() + 3 * gate;
        mission.gateId = gate + 1;
    }
    else
    {
        mission.levelId = level.HumanNumber();
        // 0 tells a level outside the gates from a gate level with the same levelId.
        mission.gateId = 0;
    }

    const Ref<LevelCollectionEntry> asset = level.LevelAsset();
    // A missing asset and an empty name are both reported as "unknown".
    mission.missionName =
        asset && !asset->name.empty() ? Utf16Substring(asset->name, 0, MaxMissionNameLength) : "unknown";
    const Ref<Level> playable = As<Level>(asset);
    // An entry that is not a Level gives a null pointer here and counts as no tutorial.
    mission.isTutorial = playable && playable->tutorial.IsValid();
    mission.isHard = level.IsHard();
    // Both fields get the same descriptor, or none without a collection. Invalidating later
    // overwrites levelContext only, so levelCollection still names the last one.
    mission.levelContext = mission.levelCollection =
        collection ? std::optional(collection->GetAnalyticsDescriptor()) : std::nullopt;
    mission.missionType = "normal";
    mission.isValid = true;
}

void Analytics::InvalidateMissionContext()
{
    missioncontext.isValid = missioncontext.isTutorial = missioncontext.isHard = false;
    missioncontext.levelId = -1;
    missioncontext.gateId = 0;
    missioncontext.levelContext = missioncontext.missionType = "Invalid";
}

void Analytics::RegisterLevelSession(const Ref<LevelSession>& session)
{
    // Only changes from here on are seen, so the session has to be registered before it enters
    // Playing for its start to be reported. OnEnded removes both subscriptions.
    session->StateChanged.Subscribe(this, &Analytics::OnStateChanged);
    session->Ended.Subscribe(this, &Analytics::OnEnded);
    // What the player gains or spends from now until the attempt ends is reported as part of it.
    if (levelEventLogger)
        levelEventLogger->RegisterNewLevelSession(*session);
}

void Analytics::LogReviewViewInteraction(bool didReview, bool askAgain) const
{
    UserReviewInteractionEvent event;
    event.didReview = didReview;
    event.askAgain = askAgain;
    client->LogEvent(event);
}

void Analytics::LogTournamentCompleted(int placement) const
{
    TournamentCompletedEvent event;
    event.tournamentPlacement = placement;
    client->LogEvent(event);
}

void Analytics::HandleGameEvent(const board::GameEvent& event) const
{
    // For this event type the value is the player's placement.
    if (event.type == board::GameEventType::TournamentEnded)
        LogTournamentCompleted(event.value);
}

void Analytics::OnStateChanged(LevelSession& session) const
{
    const LevelEventLogger* logger = levelEventLogger.Get();
    switch (session.State())
    {
    case SessionState::Playing:
        if (logger)
            logger->LogLevelStarted(session);
        // Outside the logger check on purpose of order: the start is tracked externally with or
        // without a logger, on each change to Playing.
        externalAnalytics->Track("mission_started");
        break;
    case SessionState::Completed: OnLevelCompleted(session); break;
    case SessionState::Failed:
        if (logger)
            logger->LogLevelFailed(session);
        break;
    case SessionState::Abandoned:
        if (logger)
            logger->LogLevelAbandoned(session);
        break;
    default: break;
    }
}

void Analytics::OnEnded(LevelSession& session)
{
    session.StateChanged.UnsubscribeAll(this);
    session.Ended.UnsubscribeAll(this);
    // From here on, gains and spending no longer belong to this attempt.
    if (levelEventLogger)
        levelEventLogger->InvalidateLevelSession();
}

void Analytics::OnLevelCompleted(const LevelSession& session) const
{
    if (levelEventLogger)
        levelEventLogger->LogLevelCompleted(session, session.FirstTimeCompleted());

    const LevelProxy& level = session.Level();
    const int number = level.HumanNumber();
    // Read while the level just finished may still be uncounted; the comparison below relies on
    // that.
    const int farthest = MainProgressionManager::Instance()->GetFarthestCompletedLevelHumanNumber();
    const Ref<ILevelCollection> collection = level.LevelCollection();
    if (As<GateAsset>(collection) && IsFirstGateCompleted(level))
        externalAnalytics->Track("gate_unlocked");
    // Reports only progress beyond the farthest completed level: with 11 completed, finishing 12
    // is tracked, while replaying 12 once it counts is not. If the progression were updated before
    // this handler ran, a first completion would go unreported as well.
    if (As<MainLevelDatabase>(collection) && farthest < number)
        externalAnalytics->Track("level_completed", Any(number));
}

bool Analytics::IsFirstGateCompleted(const LevelProxy& level) const
{
    const LevelProxy gate = gateManager->GetCurrentGate();
    if (!gate.IsValid())
        return false;
    const Ref<GateMetaData> metaData = As<GateMetaData>(gate.GetLevelMetaData());
    // Gate index 0 is the first gate, and level index 2 the last of its three levels when counted
    // from 0. The level's collection is not checked here; the caller has already made sure that it
    // is a gate.
    return metaData && metaData->gateIndex == 0 && level.Index() == 2;
}

} // namespace fizzmere::level

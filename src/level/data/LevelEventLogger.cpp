/*
 * Turns the steps of a level attempt into analytics events and completes events with data that
 * their makers do not have. The logger builds an event from the session and hands it to analytics;
 * the decorators registered at the end of the file add progress, active features and the session's
 * id. The logger also holds the id of the current attempt, which links item changes to it. That id
 * is set and cleared by separate calls, not by the logging methods.
 */
#include "level/data/LevelEventLogger.h"

#include "analytics/client/DecoratorRegistry.h"
#include "analytics/client/IAnalytics.h"
#include "core/text/Text.h"
#include "level/data/GateManager.h"
#include "level/data/LevelEvents.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/features/IFeatureManager.h"
#include "player_state/inventory/InventoryEvents.h"

namespace fizzmere::level {

namespace {

// Fills the fields that the constructor of BasicLevelEventBase leaves alone, since a session does
// not supply them.
class BasicLevelEventBaseDecorator : public analytics::EventDecorator<BasicLevelEventBase>
{
public:
    BasicLevelEventBaseDecorator(Weak<IGateManager> gateManager, Weak<IMainProgression> progression,
                                 Weak<liveops::IFeatureManager> featureManager)
        : gateManager(std::move(gateManager)),
          progression(std::move(progression)),
          featureManager(std::move(featureManager))
    {}

    void Decorate(BasicLevelEventBase& event) override
    {
        // The highest available level is an index, so it goes through the database to become the
        // number shown to players.
        event.availableMainMapLevels =
            progression->GetDatabase()->GetLevel(progression->MaxAvailableLevel()).HumanNumber();
        event.gateNumber = gateManager->GetCurrentGateIndex();

        const auto active = featureManager->GetAllActivatedFeatures();
        // Both texts are joined from the same list in the same order, so the first id belongs to
        // the first type, and so on.
        event.playedFeatureInstanceIDs = Join(active, ",", [](const auto& instance) { return instance->Id(); });
        event.playedFeatureTypes =
            Join(active, ",", [](const auto& instance) { return instance->GetFeatureData()->Type(); });
    }

private:
    Weak<IGateManager> gateManager;
    Weak<IMainProgression> progression;
    Weak<liveops::IFeatureManager> featureManager;
};

class ItemsChangedEventDecorator : public analytics::EventDecorator<player_state::BasicItemsChangedEvent>
{
public:
    // Held weakly, so that the registration with analytics does not keep the logger alive.
    explicit ItemsChangedEventDecorator(Weak<LevelEventLogger> logger) : logger(std::move(logger)) {}

    void Decorate(player_state::BasicItemsChangedEvent& event) override
    {
        // Once the logger is gone, the event keeps the id it came with. Between attempts the
        // logger's id is empty, and the event receives that.
        if (logger)
            event.levelSessionId = logger->LevelSessionId();
    }

private:
    Weak<LevelEventLogger> logger;
};

} // namespace

LevelEventLogger::LevelEventLogger(Ref<analytics::IAnalytics> analytics, Ref<IGateManager> gateManager,
                                   Ref<IMainProgression> progression)
    : analytics(std::move(analytics)), gateManager(std::move(gateManager)), progression(std::move(progression))
{}

// A new attempt simply replaces the id of the last one.
void LevelEventLogger::RegisterNewLevelSession(const ILevelSessionTrackingProvider& session)
{
    levelSessionId = session.SessionId();
}

void LevelEventLogger::LogLevelStarted(const ILevelSessionTrackingProvider& session) const
{
    analytics->LogEvent(LevelStartedEvent(session));
}

void LevelEventLogger::LogLevelFailed(const ILevelSessionTrackingProvider& session) const
{
    analytics->LogEvent(LevelFailedEvent(session));
}

void LevelEventLogger::LogLevelAbandoned(const ILevelSessionTrackingProvider& session) const
{
    analytics->LogEvent(LevelAbandonedEvent(session));
}

void LevelEventLogger::LogLevelCompleted(const ILevelSessionTrackingProvider& session, bool isFirstTime) const
{
    // Stays a default proxy on a replay, as nothing new is reached then. LevelCompletedEvent reads
    // a level from it only if it is valid.
    LevelProxy reached;
    if (isFirstTime)
    {
        // With the current gate complete, the player may have got further than the next entry, so
        // progression is asked. Otherwise it is the level after the one played.
        reached = gateManager->CurrentGateComplete() ? progression->GetFarthestUnlockedLevelProxy()
                                                     : session.Level().NextLevel();
    }
    analytics->LogEvent(LevelCompletedEvent(session, isFirstTime, reached));
}

Ref<LevelEventLogger> BuildLevelTracking(const Ref<analytics::IAnalytics>& analytics,
                                         const Ref<IGateManager>& gateManager, const Ref<IMainProgression>& progression,
                                         const Ref<liveops::IFeatureManager>& featureManager)
{
    // Made first because the item decorator refers to it. The caller has to keep the returned
    // logger, or item changes lose their session id.
    auto logger = New<LevelEventLogger>(analytics, gateManager, progression);
    analytics->RegisterDecorator(New<BasicLevelEventBaseDecorator>(gateManager, progression, featureManager));
    analytics->RegisterDecorator(New<ItemsChangedEventDecorator>(logger));
    return logger;
}

} // namespace fizzmere::level

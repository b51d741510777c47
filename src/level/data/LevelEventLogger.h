#pragma once

#include "core/object/Ref.h"

#include <optional>
#include <string>

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::liveops {
class IFeatureManager;
}

namespace fizzmere::level {

class IGateManager;
class ILevelSessionTrackingProvider;
class IMainProgression;

/// Reports the life of each attempt at a level to analytics.
class LevelEventLogger : public Object
{
public:
    LevelEventLogger(Ref<analytics::IAnalytics> analytics, Ref<IGateManager> gateManager,
                     Ref<IMainProgression> progression);

    void LogLevelStarted(const ILevelSessionTrackingProvider& session) const;
    void LogLevelFailed(const ILevelSessionTrackingProvider& session) const;
    void LogLevelAbandoned(const ILevelSessionTrackingProvider& session) const;
    void LogLevelCompleted(const ILevelSessionTrackingProvider& session, bool isFirstTime) const;

    /// Item changes from now on belong to this attempt, until InvalidateLevelSession.
    void RegisterNewLevelSession(const ILevelSessionTrackingProvider& session);
    void InvalidateLevelSession() { levelSessionId.reset(); }
    const std::optional<std::string>& LevelSessionId() const { return levelSessionId; }

private:
    Ref<analytics::IAnalytics> analytics;
    Ref<IGateManager> gateManager;
    Ref<IMainProgression> progression;
    std::optional<std::string> levelSessionId;
};

/// The level tracking system's builder: makes the logger, which the caller keeps, and registers the decorators of level
/// and item events.
Ref<LevelEventLogger> BuildLevelTracking(const Ref<analytics::IAnalytics>& analytics,
                                         const Ref<IGateManager>& gateManager, const Ref<IMainProgression>& progression,
                                         const Ref<liveops::IFeatureManager>& featureManager);

} // namespace fizzmere::level

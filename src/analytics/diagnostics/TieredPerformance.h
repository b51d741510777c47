#pragma once

#include "analytics/diagnostics/TierDatabases.h"
#include "core/object/Event.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {
class IEngineApplication;
class ISystemInfo;
} // namespace fizzmere::runtime

namespace fizzmere::analytics {
class IAnalytics;
}

// Sorts the device into a performance tier: the player's own choice, else the tier of its model (TierDatabases.h).
namespace fizzmere::analytics::tiers {

/// The player's own choice; None when there is none.
class IPersistableTierCache : public virtual Object
{
public:
    virtual TierType GetTier() const = 0;
    virtual void SetTier(TierType tier) = 0;
};

class PersistableTierCache : public IPersistableTierCache
{
public:
    /// Loads the stored choice now.
    PersistableTierCache();

    TierType GetTier() const override { return tier; }
    void SetTier(TierType tier) override;

private:
    TierType tier;
};

class IAnalyticsReporter : public virtual Object
{
public:
    virtual void ReportDeviceTierSelected(const Tier& tier, const std::string& rawModel) = 0;
};

class AnalyticsReporter : public IAnalyticsReporter
{
public:
    explicit AnalyticsReporter(Ref<IAnalytics> analytics) : analytics(std::move(analytics)) {}

    void ReportDeviceTierSelected(const Tier& tier, const std::string& rawModel) override;

private:
    Ref<IAnalytics> analytics;
};

class IDeviceTier : public virtual Object
{
public:
    Event<const Tier&> TierChanged;

    /// Resolved on the first call and kept for the run.
    virtual Tier GetTier() = 0;
    /// Keeps the choice and quits, unless it is the current tier; the next start uses it.
    virtual void SetTierAndQuit(TierType tier) = 0;
    /// Forgets the player's choice and quits.
    virtual void UseDefaultTierAndQuit() = 0;
};

class DeviceTier : public IDeviceTier
{
public:
    DeviceTier(Ref<IPassmarkTierSelector> passmarkSelector, Ref<IFallbackTierSelector> fallbackSelector,
               Ref<IAnalyticsReporter> reporter, Ref<IPersistableTierCache> cache, Ref<runtime::ISystemInfo> systemInfo,
               Ref<runtime::IEngineApplication> application);

    Tier GetTier() override;
    void SetTierAndQuit(TierType tier) override;
    void UseDefaultTierAndQuit() override { SetTierAndQuit(TierType::None); }

private:
    Tier EvaluateDefaultTier() const;
    Tier GetUserSelectedTier() const;

    Ref<IPassmarkTierSelector> passmarkSelector;
    Ref<IFallbackTierSelector> fallbackSelector;
    Ref<IAnalyticsReporter> reporter;
    Ref<IPersistableTierCache> cache;
    Ref<runtime::ISystemInfo> systemInfo;
    Ref<runtime::IEngineApplication> application;
    Tier defaultTier;
    std::optional<Tier> cachedTier;
};

/// Publishes the IDeviceTier.
foundation::SystemBuilder TieredPerformanceSystemBuilder();
void RegisterTieredPerformanceTypes(TypeModule& module);

} // namespace fizzmere::analytics::tiers

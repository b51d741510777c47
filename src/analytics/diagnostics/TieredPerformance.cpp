/*
 * Settles the device's tier once per run, reports it to analytics and lets the player replace it
 * for the next start. DeviceTier resolves lazily: the first GetTier works out the model's tier
 * from the scores, then the fallback table, then a fixed default, and puts a stored player's
 * choice above all of these. A new choice goes through PersistableTierCache into a signed record,
 * is reported, and ends the game, so the tier in use does not change during a run.
 */
#include "analytics/diagnostics/TieredPerformance.h"

#include "analytics/client/IAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/system_info/SystemInfo.h"
#include "runtime/tools/EngineApplication.h"

#include <fmt/format.h>

namespace fizzmere::analytics::tiers {

using namespace runtime;

namespace {

// The stored form of the player's choice; None, the initial value, stands for no choice.
struct PersistableTier
{
    TierType Tier = TierType::None;
};

struct DeviceTierSelectedEvent
{
    RequiredParam<std::string> tier;
    RequiredParam<std::string> rawModel;
    RequiredParam<int> passmark;
    RequiredParam<std::string> mappingInfo;
    RequiredParam<std::string> databaseName;
    RequiredParam<std::string> threshold;
};

// Loading and saving both go through here, so that they name the same record.
auto TierRecord()
{
    return SignedRecord<PersistableTier>("TieredPerformance", "PersistedTier");
}

} // namespace

void RegisterTieredPerformanceTypes(TypeModule& module)
{
    // The names stand in the order of the enum's values, None = 0 to High = 3.
    module.Add<TierType>("VelmoraModules.TieredPerformance.TierType").Names({"None", "Low", "Normal", "High"});
    module.Add<DeviceToTierMappingInfo>("VelmoraModules.TieredPerformance.DeviceToTierMappingInfo")
        .Names({"PassmarkMapping", "FallbackMapping", "UserMapping", "NoMapping"});
    module.Add<PassmarkDatabaseConfiguration>("VelmoraModules.TieredPerformance.PassmarkDatabaseConfiguration")
        .Json("file", &PassmarkDatabaseConfiguration::File)
        .Json("thresholdLowToNormal", &PassmarkDatabaseConfiguration::ThresholdLowToNormal)
        .Json("thresholdNormalToHigh", &PassmarkDatabaseConfiguration::ThresholdNormalToHigh);
    module.Add<TieredPerformanceConfig>("VelmoraModules.TieredPerformance.TieredPerformanceConfig")
        .Attributes(ConfigProviderAttribute{"tieredPerformanceConfig"})
        .Json("passmarkDatabaseConfigurationIOS", &TieredPerformanceConfig::iOS)
        .Json("passmarkDatabaseConfigurationAndroid", &TieredPerformanceConfig::Android);
    module.Add<PersistableTier>("VelmoraModules.TieredPerformance.PersistableTier")
        .Json("Tier", &PersistableTier::Tier);
    module.Add<DeviceTierSelectedEvent>("VelmoraModules.TieredPerformance.DeviceTierSelectedEvent")
        .Attributes(EventAttribute{"deviceTierSelected"})
        .Field("Tier", &DeviceTierSelectedEvent::tier)
        .Field("RawModel", &DeviceTierSelectedEvent::rawModel)
        .Field("Passmark", &DeviceTierSelectedEvent::passmark)
        .Field("MappingInfo", &DeviceTierSelectedEvent::mappingInfo)
        .Field("DatabaseName", &DeviceTierSelectedEvent::databaseName)
        .Field("Threshold", &DeviceTierSelectedEvent::threshold);
}

// Reads the record once; from then on the member answers GetTier, and SetTier keeps the two in
// step.
PersistableTierCache::PersistableTierCache() : tier(TierRecord()->Load().Tier) {}

void PersistableTierCache::SetTier(TierType newTier)
{
    if (newTier == tier)
        return;
    // The member changes before the save, and SetTierAndQuit counts on reading the new value back
    // right after this call.
    tier = newTier;
    TierRecord()->Save({tier});
}

void AnalyticsReporter::ReportDeviceTierSelected(const Tier& tier, const std::string& rawModel)
{
    // Both thresholds share one text parameter: 5500 and 9000 are sent as "5500, 9000", and a tier
    // found without a database sends "0, 0".
    analytics->LogEvent(DeviceTierSelectedEvent{
        .tier = EnumName(tier.CurrentTier),
        .rawModel = rawModel,
        .passmark = tier.Passmark,
        .mappingInfo = EnumName(tier.MappingInfo),
        .databaseName = tier.DatabaseName,
        .threshold = fmt::format("{}, {}", tier.LowerThreshold, tier.UpperThreshold),
    });
}

DeviceTier::DeviceTier(Ref<IPassmarkTierSelector> passmarkSelector, Ref<IFallbackTierSelector> fallbackSelector,
                       Ref<IAnalyticsReporter> reporter, Ref<IPersistableTierCache> cache, Ref<ISystemInfo> systemInfo,
                       Ref<IEngineApplication> application)
    : passmarkSelector(std::move(passmarkSelector)),
      fallbackSelector(std::move(fallbackSelector)),
      reporter(std::move(reporter)),
      cache(std::move(cache)),
      systemInfo(std::move(systemInfo)),
      application(std::move(application))
{}

// The first call does all the work, including one report and one TierChanged event; later calls
// return the kept tier and do neither. A handler added after the first call therefore does not
// hear of that tier.
Tier DeviceTier::GetTier()
{
    if (cachedTier)
        return *cachedTier;
    defaultTier = EvaluateDefaultTier();
    // The tier is kept before it is reported and raised, so a TierChanged handler that calls
    // GetTier gets this answer instead of starting the resolution again.
    cachedTier = cache->GetTier() != TierType::None ? GetUserSelectedTier() : defaultTier;
    const Tier tier = *cachedTier;
    reporter->ReportDeviceTierSelected(tier, systemInfo->GetModel());
    TierChanged.Raise(tier);
    return tier;
}

void DeviceTier::SetTierAndQuit(TierType tier)
{
    // The comparison is with the tier in use, wherever it came from: choosing High on a device
    // already rated High stores nothing and does not quit. GetTier never resolves to None, so
    // UseDefaultTierAndQuit always passes this check.
    if (GetTier().CurrentTier == tier)
        return;
    cache->SetTier(tier);
    // GetUserSelectedTier reads the cache, so the report has to follow SetTier. cachedTier is left
    // alone, and GetTier keeps giving the old tier until the game has quit.
    reporter->ReportDeviceTierSelected(GetUserSelectedTier(), systemInfo->GetModel());
    application->Quit();
}

Tier DeviceTier::EvaluateDefaultTier() const
{
    const std::string rawModel = systemInfo->GetModel();
    // None covers both an unknown model and a score that fits no tier; either way the fallback
    // table is asked next.
    if (Tier tier = passmarkSelector->SelectTier(rawModel); tier.CurrentTier != TierType::None)
        return tier;
    if (const TierType tier = fallbackSelector->SelectTier(rawModel); tier != TierType::None)
        return {tier, DeviceToTierMappingInfo::FallbackMapping, 0, "Fallback", 0, 0};
    return Tier::GetDefaultTier();
}

Tier DeviceTier::GetUserSelectedTier() const
{
    return {cache->GetTier(), DeviceToTierMappingInfo::UserMapping, 0, "UserSelected", 0, 0};
}

foundation::SystemBuilder TieredPerformanceSystemBuilder()
{
    return [](Ref<IConfigurationManager> configurations, Ref<IAnalytics> analytics, Ref<ISystemInfo> systemInfo,
              Ref<IEngineApplication> application) {
        // The databases, the fallback table and the stored choice are all read while the system is
        // built. Only the resolution, with its report and event, waits for the first GetTier.
        const auto config = New<ConfigGetter<TieredPerformanceConfig>>(configurations);
        const auto reporter = New<AnalyticsReporter>(analytics);
        const auto passmarks = New<PassmarkTierSelector>(PassmarkDatabasesFactory(config).CreatePrioritizedDatabases());
        const auto fallback = New<FallbackTierSelector>(FallbackDatabase::Load());
        const auto deviceTier =
            New<DeviceTier>(passmarks, fallback, reporter, New<PersistableTierCache>(), systemInfo, application);
        return foundation::Publish<IDeviceTier>(deviceTier);
    };
}

} // namespace fizzmere::analytics::tiers

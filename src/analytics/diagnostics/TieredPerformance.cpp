#include "analytics/diagnostics/TieredPerformance.h"

#include "analytics/client/IAnalytics.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/text/Text.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/system_info/SystemInfo.h"
#include "runtime/tools/EngineApplication.h"

#include <fmt/format.h>

namespace fizzmere::analytics::tiers {

using namespace runtime;

namespace {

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

auto TierRecord()
{
    return SignedRecord<PersistableTier>("TieredPerformance", "PersistedTier");
}

/// An empty map for a missing resource or malformed text.
Ref<JsonMap> LoadJsonResource(std::string_view path)
{
    const auto asset = Resources::Load<TextAsset>(path);
    const Ref<JsonMap> map = asset ? ParseJsonMap(asset->Text()) : nullptr;
    return map ? map : New<JsonMap>();
}

} // namespace

void RegisterTieredPerformanceTypes(TypeModule& module)
{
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

Tier Tier::GetDefaultTier()
{
    // A build inside the engine's editor would default to High; this program has no editor.
    return {TierType::Low, DeviceToTierMappingInfo::NoMapping, -1, "None", 0, 0};
}

const std::vector<PassmarkDatabaseConfiguration>& TieredPerformanceConfig::GetAll() const
{
    return GetPlatform() == "ios" ? iOS : Android;
}

Ref<PassmarksDatabase> PassmarksDatabase::Load(const PassmarkDatabaseConfiguration& configuration)
{
    return New<PassmarksDatabase>(configuration, LoadJsonResource(configuration.File));
}

PassmarksDatabase::PassmarksDatabase(PassmarkDatabaseConfiguration configuration, Ref<JsonMap> passmarks)
    : configuration(std::move(configuration)), passmarks(std::move(passmarks))
{}

int PassmarksDatabase::GetPassmark(const std::string& rawModel) const
{
    const Any* value = passmarks->Find(rawModel);
    const std::optional<double> score = value ? value->AsNumber() : std::nullopt;
    if (!score || !(*score > -2147483649.0 && *score < 2147483648.0))
        return -1;
    return static_cast<int>(*score);
}

std::vector<Ref<PassmarksDatabase>> PassmarkDatabasesFactory::CreatePrioritizedDatabases() const
{
    std::vector<Ref<PassmarksDatabase>> databases;
    for (const PassmarkDatabaseConfiguration& configuration : config->Get()->GetAll())
        databases.push_back(PassmarksDatabase::Load(configuration));
    return databases;
}

DevicePassmarkQueryResult DevicePassmarkQuery::Execute() const
{
    for (const Ref<PassmarksDatabase>& database : databases)
    {
        const int passmark = database->GetPassmark(deviceModel);
        if (passmark == -1)
            continue;
        const PassmarkDatabaseConfiguration& configuration = database->GetConfiguration();
        return {passmark, configuration.ThresholdLowToNormal, configuration.ThresholdNormalToHigh, configuration.File};
    }
    return {};
}

DevicePassmarkQueryResult PassmarkTierSelector::GetPassmark(const std::string& rawModel) const
{
    return DevicePassmarkQuery(rawModel, databases).Execute();
}

Tier PassmarkTierSelector::SelectTier(const std::string& rawModel) const
{
    const DevicePassmarkQueryResult result = GetPassmark(rawModel);
    const int p = result.Passmark, lo = result.LowThreshold, hi = result.HighThreshold;
    const TierType tier = hi >= 1 && p >= hi   ? TierType::High
                          : lo >= 1 && p <= lo ? TierType::Low
                          : p >= 1             ? TierType::Normal
                                               : TierType::None;
    return {tier, DeviceToTierMappingInfo::PassmarkMapping, p, result.DatabaseName, lo, hi};
}

Ref<FallbackDatabase> FallbackDatabase::Load()
{
    return New<FallbackDatabase>(LoadJsonResource("RawModelToTier"));
}

TierType FallbackTierSelector::SelectTier(const std::string& rawModel) const
{
    const Any* value = database->GetRawModelsToTiers().Find(rawModel);
    const std::string* name = value ? value->TryGet<std::string>() : nullptr;
    if (!name)
        return TierType::None;
    const std::string lower = ToLower(*name);
    return lower == "low" ? TierType::Low : lower == "high" ? TierType::High : TierType::None;
}

PersistableTierCache::PersistableTierCache() : tier(TierRecord()->Load().Tier) {}

void PersistableTierCache::SetTier(TierType newTier)
{
    if (newTier == tier)
        return;
    tier = newTier;
    TierRecord()->Save({tier});
}

void AnalyticsReporter::ReportDeviceTierSelected(const Tier& tier, const std::string& rawModel)
{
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

Tier DeviceTier::GetTier()
{
    if (cachedTier)
        return *cachedTier;
    defaultTier = EvaluateDefaultTier();
    cachedTier = cache->GetTier() != TierType::None ? GetUserSelectedTier() : defaultTier;
    const Tier tier = *cachedTier;
    reporter->ReportDeviceTierSelected(tier, systemInfo->GetModel());
    TierChanged.Raise(tier);
    return tier;
}

void DeviceTier::SetTierAndQuit(TierType tier)
{
    if (GetTier().CurrentTier == tier)
        return;
    cache->SetTier(tier);
    reporter->ReportDeviceTierSelected(GetUserSelectedTier(), systemInfo->GetModel());
    application->Quit();
}

Tier DeviceTier::EvaluateDefaultTier() const
{
    const std::string rawModel = systemInfo->GetModel();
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

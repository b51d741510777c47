/*
 * Finds the tier of a device model by looking its name up in JSON text resources.
 * PassmarkDatabasesFactory loads the platform's score databases in their configured order,
 * DevicePassmarkQuery takes the first one that knows the model, and PassmarkTierSelector compares
 * the score with the thresholds of that same database. FallbackTierSelector reads a separate table
 * that names tiers directly. Both selectors answer TierType::None when they cannot place a model,
 * which leaves the next step to their caller.
 */
#include "analytics/diagnostics/TierDatabases.h"

#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/text/Text.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace fizzmere::analytics::tiers {

namespace {

/// An empty map for a missing resource or malformed text.
Ref<JsonMap> LoadJsonResource(std::string_view path)
{
    const auto asset = Resources::Load<TextAsset>(path);
    const Ref<JsonMap> map = asset ? ParseJsonMap(asset->Text()) : nullptr;
    // The lookups use the map without a null check, so a failed load must become an empty map, in
    // which each model is simply unknown.
    return map ? map : New<JsonMap>();
}

} // namespace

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
    // The bounds keep the cast defined, since a double outside the range of int must not be
    // converted; NaN fails both comparisons and gives -1 too. A fraction is cut off, so 5500.9
    // becomes 5500.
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
        // The thresholds travel with the score because each database has its own pair.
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
    // The test for High runs first, and a threshold below 1 switches its test off. With 5500 and
    // 9000, a score of 9000 gives High, 5501 Normal and 5500 Low. A miss leaves all three numbers
    // at -1 and ends at None.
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
    // A name such as "normal" gives None, just as an unknown model does.
    const std::string lower = ToLower(*name);
    return lower == "low" ? TierType::Low : lower == "high" ? TierType::High : TierType::None;
}

} // namespace fizzmere::analytics::tiers

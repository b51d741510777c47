#pragma once

#include "core/object/Ref.h"
#include "runtime/configuration/ConfigGetter.h"

#include <string>
#include <vector>

namespace fizzmere {
class JsonMap;
}

// The tier of a device model: from the benchmark scores of the configured databases, or from a fixed table of models.
namespace fizzmere::analytics::tiers {

enum class TierType
{
    None = 0,
    Low = 1,
    Normal = 2,
    High = 3,
};

enum class DeviceToTierMappingInfo
{
    PassmarkMapping = 0,
    FallbackMapping = 1,
    UserMapping = 2,
    NoMapping = 3,
};

struct Tier
{
    /// The tier of a device that nothing knows.
    static Tier GetDefaultTier();

    TierType CurrentTier = TierType::None;
    DeviceToTierMappingInfo MappingInfo = DeviceToTierMappingInfo::NoMapping;
    /// 0 or -1 when no score was used.
    int Passmark = 0;
    /// The database file, or "Fallback", "UserSelected", "None".
    std::string DatabaseName;
    /// Both 0 when no database was used.
    int LowerThreshold = 0;
    int UpperThreshold = 0;
};

struct PassmarkDatabaseConfiguration
{
    std::string File;
    int ThresholdLowToNormal = 5500;
    int ThresholdNormalToHigh = 9000;
};

/// The section "tieredPerformanceConfig".
struct TieredPerformanceConfig
{
    /// The databases of the running platform, in priority order.
    const std::vector<PassmarkDatabaseConfiguration>& GetAll() const;
    static std::string GetPlatform() { return "android"; }

    std::vector<PassmarkDatabaseConfiguration> iOS;
    std::vector<PassmarkDatabaseConfiguration> Android;
};

/// Raw device models and their benchmark scores, from one text resource.
class PassmarksDatabase : public Object
{
public:
    /// A missing resource or malformed text gives an empty database.
    static Ref<PassmarksDatabase> Load(const PassmarkDatabaseConfiguration& configuration);
    PassmarksDatabase(PassmarkDatabaseConfiguration configuration, Ref<JsonMap> passmarks);

    /// -1 when the model is unknown or its score is not a number.
    int GetPassmark(const std::string& rawModel) const;
    const PassmarkDatabaseConfiguration& GetConfiguration() const { return configuration; }

private:
    PassmarkDatabaseConfiguration configuration;
    Ref<JsonMap> passmarks;
};

class PassmarkDatabasesFactory
{
public:
    explicit PassmarkDatabasesFactory(Ref<runtime::IConfigGetter<TieredPerformanceConfig>> config)
        : config(std::move(config))
    {}

    /// Loads every database of the configuration now.
    std::vector<Ref<PassmarksDatabase>> CreatePrioritizedDatabases() const;

private:
    Ref<runtime::IConfigGetter<TieredPerformanceConfig>> config;
};

struct DevicePassmarkQueryResult
{
    int Passmark = -1;
    int LowThreshold = -1;
    int HighThreshold = -1;
    std::string DatabaseName = "None";
};

/// Asks the databases in order; the first that knows the model answers.
class DevicePassmarkQuery
{
public:
    DevicePassmarkQuery(std::string deviceModel, const std::vector<Ref<PassmarksDatabase>>& databases)
        : deviceModel(std::move(deviceModel)), databases(databases)
    {}

    DevicePassmarkQueryResult Execute() const;

private:
    std::string deviceModel;
    const std::vector<Ref<PassmarksDatabase>>& databases;
};

class IPassmarkTierSelector : public virtual Object
{
public:
    virtual Tier SelectTier(const std::string& rawModel) const = 0;
};

class PassmarkTierSelector : public IPassmarkTierSelector
{
public:
    explicit PassmarkTierSelector(std::vector<Ref<PassmarksDatabase>> databases) : databases(std::move(databases)) {}

    /// A score equal to a threshold takes the outer tier.
    Tier SelectTier(const std::string& rawModel) const override;
    DevicePassmarkQueryResult GetPassmark(const std::string& rawModel) const;

private:
    std::vector<Ref<PassmarksDatabase>> databases;
};

/// The table "RawModelToTier": raw device models and tier names.
class FallbackDatabase : public Object
{
public:
    /// A missing resource or malformed text gives an empty table.
    static Ref<FallbackDatabase> Load();
    explicit FallbackDatabase(Ref<JsonMap> rawModelsToTiers) : rawModelsToTiers(std::move(rawModelsToTiers)) {}

    const JsonMap& GetRawModelsToTiers() const { return *rawModelsToTiers; }

private:
    Ref<JsonMap> rawModelsToTiers;
};

class IFallbackTierSelector : public virtual Object
{
public:
    virtual TierType SelectTier(const std::string& rawModel) const = 0;
};

class FallbackTierSelector : public IFallbackTierSelector
{
public:
    explicit FallbackTierSelector(Ref<FallbackDatabase> database) : database(std::move(database)) {}

    /// Only "low" and "high", in any case, name a tier.
    TierType SelectTier(const std::string& rawModel) const override;

private:
    Ref<FallbackDatabase> database;
};

} // namespace fizzmere::analytics::tiers

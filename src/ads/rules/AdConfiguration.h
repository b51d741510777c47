#pragma once

#include "ads/rules/AdContracts.h"
#include "player_state/settings/SettingsPart.h"

#include <optional>
#include <string>
#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::player_state {
class IUserSettings;
template <class T>
class IUserSettingsGetter;
} // namespace fizzmere::player_state

namespace fizzmere::runtime {
class IInstallTime;
class IVelmoraDateTime;
template <class T>
class IConfigGetter;
} // namespace fizzmere::runtime

// The rules that say which interstitial and rewarded-video settings apply to the player now: section "AdConfig".

namespace fizzmere::ads {

enum class RequirementsType
{
    And,
    Or,
};

struct RequirementsConfiguration
{
    RequirementsType requirementsType = RequirementsType::And;
    int levelRequired = 0;
    int minimumSecondsBeforeFirstAd = 0;
};

/// A named rule; the other lists refer to it by its id.
struct ConfigurationSelectionRule
{
    std::string ruleId;
    RequirementsConfiguration requirementsConfiguration;
};

struct InterstitialConfiguration
{
    std::string ruleId;
    int minimumSecondsBetweenInterstitials = 0;
    /// Below 1 switches interstitials off.
    int dailyLimit = 0;
};

/// Which placement settings apply while its rule holds.
struct RewardedVideoRuleMatch
{
    std::string ruleId;
    std::vector<std::string> rewardedVideoContextConfigurationsNames;
};

/// Read by nothing: a place for a derived record's data.
class RewardedVideoContextConfigurationCustomData : public Object
{};

/// The settings of one rewarded-video placement.
struct RewardedVideoContextConfiguration
{
    std::string name;
    std::string rewardedVideoContext;
    /// The placement's kill-switch.
    bool isActive = false;
    int coolDownInSeconds = 0;
    int dailyLimit = 0;
    Ref<RewardedVideoContextConfigurationCustomData> customData;
};

/// In each list the last entry whose rule holds wins.
struct AdConfiguration
{
    std::vector<ConfigurationSelectionRule> configurationSelectionRules;
    std::vector<RewardedVideoRuleMatch> rewardedVideoConfigurations;
    std::vector<InterstitialConfiguration> interstitialConfigurations;
    std::vector<RewardedVideoContextConfiguration> rewardedVideoContextConfiguration;
};

/// The ads' part of the user settings, "ads": the install time that follows the player between devices.
class AdsPersistableState : public player_state::SettingsPart<AdsPersistableState>
{
public:
    /// Keeps the earliest of the three; a missing or empty one counts as now.
    void MergeFromOther(const AdsPersistableState& newest, const AdsPersistableState* last) override;

    /// UTC, "yyyy-MM-dd HH:mm:ss".
    std::optional<std::string> persistedInstallTime;
};

class IInstallTimeForAds : public virtual Object
{
public:
    virtual int GetSecondsSinceFirstInstall() const = 0;
};

class InstallTimeForAds final : public IInstallTimeForAds
{
public:
    InstallTimeForAds(Ref<runtime::IInstallTime> installTime,
                      Ref<player_state::IUserSettingsGetter<AdsPersistableState>> settings,
                      Ref<player_state::IUserSettings> userSettings, Ref<runtime::IVelmoraDateTime> clock);

    /// Stores the install time once, from the device's install age; a stored one is never replaced.
    void Initialize();

    /// A missing or unreadable stored time counts as the device's install age, with a warning.
    int GetSecondsSinceFirstInstall() const override;

private:
    Ref<runtime::IInstallTime> installTime;
    Ref<player_state::IUserSettingsGetter<AdsPersistableState>> settings;
    Ref<player_state::IUserSettings> userSettings;
    Ref<runtime::IVelmoraDateTime> clock;
};

class IRequirementsConfigurationResolver : public virtual Object
{
public:
    /// Reads the install age and the progression once for the checks that follow.
    virtual void UpdateData() = 0;
    virtual bool MeetsRequirement(const RequirementsConfiguration& requirements) const = 0;
};

class RequirementsConfigurationResolver final : public IRequirementsConfigurationResolver
{
public:
    RequirementsConfigurationResolver(Ref<IInstallTimeForAds> installTime, Ref<IGameProgressionProvider> progression)
        : installTime(std::move(installTime)), progression(std::move(progression))
    {}

    void UpdateData() override;
    /// Both tests are inclusive.
    bool MeetsRequirement(const RequirementsConfiguration& requirements) const override;

private:
    Ref<IInstallTimeForAds> installTime;
    Ref<IGameProgressionProvider> progression;
    int cachedInstallTime = -1;
    int cachedGameProgression = -1;
};

/// Re-reads the configuration, the install age and the progression at every call.
class IAdConfigurationProvider : public virtual Object
{
public:
    /// None when the active rule does not name the placement.
    virtual std::optional<RewardedVideoContextConfiguration>
    GetRewardedVideoPlacementConfig(const AdGroupContext& context) const = 0;
    virtual std::optional<InterstitialConfiguration> GetActiveInterstitialConfig() const = 0;
};

class AdConfigurationProvider final : public IAdConfigurationProvider
{
public:
    AdConfigurationProvider(Ref<runtime::IConfigGetter<AdConfiguration>> configuration,
                            Ref<IRequirementsConfigurationResolver> resolver)
        : configuration(std::move(configuration)), resolver(std::move(resolver))
    {}

    std::optional<RewardedVideoContextConfiguration>
    GetRewardedVideoPlacementConfig(const AdGroupContext& context) const override;
    std::optional<InterstitialConfiguration> GetActiveInterstitialConfig() const override;

private:
    /// An entry whose rule id names no rule does not pass.
    bool Passes(const AdConfiguration& config, const std::string& ruleId) const;

    Ref<runtime::IConfigGetter<AdConfiguration>> configuration;
    Ref<IRequirementsConfigurationResolver> resolver;
};

void RegisterAdConfigurationTypes(TypeModule& module);

} // namespace fizzmere::ads

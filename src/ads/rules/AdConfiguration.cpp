/*
 * Decides which interstitial and rewarded-video settings apply to the player now, and keeps the
 * install time that decision depends on. AdConfigurationProvider first has the resolver refresh
 * its cached install age and game progression, then reads the configuration and picks the last
 * entry whose rule passes. The install age comes from InstallTimeForAds, which prefers the time
 * stored in the user settings over the device's own. Initialize has to run for that time to be
 * stored from the device, and MergeFromOther keeps the earliest one when states are merged.
 */
#include "ads/rules/AdConfiguration.h"

#include "ads/rules/AdsLog.h"
#include "core/Error.h"
#include "core/math/Scalar.h"
#include "core/types/TypeRegistry.h"
#include "player_state/settings/IUserSettings.h"
#include "runtime/configuration/ConfigGetter.h"
#include "runtime/install/InstallTime.h"
#include "runtime/tools/DateHelper.h"
#include "runtime/tools/VelmoraDateTime.h"

#include <algorithm>

namespace fizzmere::ads {
namespace {

// Missing, empty and unreadable text all give nullopt, so callers need no error handling of their
// own. Only Error is caught; other exceptions pass through.
std::optional<DateTime> TryParse(const std::optional<std::string>& text)
{
    if (!text || text->empty())
        return std::nullopt;
    try
    {
        return runtime::DateHelper::ParseDateTimeCultureSafe(*text, AdsDateFormat);
    }
    catch (const Error&)
    {
        return std::nullopt;
    }
}

DateTime InstallTimeOrNow(const AdsPersistableState* state, DateTime now)
{
    if (!state || !state->persistedInstallTime || state->persistedInstallTime->empty())
        return now;
    // A time that is not one cannot be earlier than a real one.
    return TryParse(state->persistedInstallTime).value_or(now);
}

// Walks from the back, so with passing entries A and C around a failing B, C is returned. The
// entry is copied, so the result does not depend on the configuration staying alive.
template <class Entry>
std::optional<Entry> LastPassing(const std::vector<Entry>& entries, auto&& passes)
{
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (passes(entry->ruleId))
            return *entry;
    return std::nullopt;
}

} // namespace

void AdsPersistableState::MergeFromOther(const AdsPersistableState& newest, const AdsPersistableState* last)
{
    // Read once, so that missing times all fall back to the same moment.
    const DateTime now = Clock::UtcNow();
    // With 2024-03-01 stored here, an empty time in newest and no last, the candidates are
    // 2024-03-01, now and now, and 2024-03-01 is kept. If none of the three has a usable time, now
    // is stored.
    const DateTime earliest =
        std::min({InstallTimeOrNow(this, now), InstallTimeOrNow(&newest, now), InstallTimeOrNow(last, now)});
    persistedInstallTime = earliest.ToString(AdsDateFormat);
}

InstallTimeForAds::InstallTimeForAds(Ref<runtime::IInstallTime> installTime,
                                     Ref<player_state::IUserSettingsGetter<AdsPersistableState>> settings,
                                     Ref<player_state::IUserSettings> userSettings,
                                     Ref<runtime::IVelmoraDateTime> clock)
    : installTime(std::move(installTime)),
      settings(std::move(settings)),
      userSettings(std::move(userSettings)),
      clock(std::move(clock))
{}

void InstallTimeForAds::Initialize()
{
    const Ref<AdsPersistableState> state = settings->Get();
    // Text that is present but unreadable also stops here and stays stored;
    // GetSecondsSinceFirstInstall then falls back to the device's age.
    if (state->persistedInstallTime && !state->persistedInstallTime->empty())
        return;
    // An install age of 3600 seconds at 12:00:00 UTC gives 11:00:00.
    const DateTime installed = clock->UtcNow().AddSeconds(-installTime->GetSecondsSinceFirstInstall());
    state->persistedInstallTime = installed.ToString(AdsDateFormat);
    userSettings->SaveLocalSettings();
}

int InstallTimeForAds::GetSecondsSinceFirstInstall() const
{
    const std::optional<std::string>& text = settings->Get()->persistedInstallTime;
    const std::optional<DateTime> installed = TryParse(text);
    if (!installed)
    {
        runtime::Log::Warning(AdsLogCategory, [&] {
            return "The ads' install time \"" + text.value_or("") + "\" is no time; the device's install age counts.";
        });
        return installTime->GetSecondsSinceFirstInstall();
    }
    // The difference is negative when the stored time lies ahead of the clock, and then even a
    // minimum of 0 seconds is not met.
    return TruncateToInt((clock->UtcNow() - *installed).TotalSeconds());
}

// MeetsRequirement reads only these cached values, so this has to run before a round of checks.
// Until then both are -1 and fail even a requirement of 0.
void RequirementsConfigurationResolver::UpdateData()
{
    cachedInstallTime = installTime->GetSecondsSinceFirstInstall();
    cachedGameProgression = progression->Get();
}

bool RequirementsConfigurationResolver::MeetsRequirement(const RequirementsConfiguration& requirements) const
{
    // At an age of 100 seconds and level 5, a rule asking for 60 seconds and level 10 fails as And
    // but passes as Or. A field left at 0 passes for any age or level from 0 up, so an Or rule
    // with one such field no longer depends on the other.
    const bool timePasses = cachedInstallTime >= requirements.minimumSecondsBeforeFirstAd;
    const bool levelPasses = cachedGameProgression >= requirements.levelRequired;
    switch (requirements.requirementsType)
    {
    case RequirementsType::And: return timePasses && levelPasses;
    case RequirementsType::Or: return timePasses || levelPasses;
    }
    // Reached when the stored number is neither And nor Or, which an enum variable can hold.
    throw Error("No requirements type is " + std::to_string(static_cast<int>(requirements.requirementsType)));
}

bool AdConfigurationProvider::Passes(const AdConfiguration& config, const std::string& ruleId) const
{
    // If two rules share an id, the first one counts, whereas LastPassing prefers the last among
    // the entries that refer to rules.
    const auto rule =
        std::ranges::find(config.configurationSelectionRules, ruleId, &ConfigurationSelectionRule::ruleId);
    // The end test comes first because rule must not be dereferenced when no id matched.
    return rule != config.configurationSelectionRules.end() &&
           resolver->MeetsRequirement(rule->requirementsConfiguration);
}

std::optional<InterstitialConfiguration> AdConfigurationProvider::GetActiveInterstitialConfig() const
{
    // Refreshed before the entries are tested, so that all of them are judged by the same age and
    // progression.
    resolver->UpdateData();
    const auto config = configuration->Get();
    if (!config)
        return std::nullopt;
    // The daily limit is not looked at here: an entry that switches interstitials off is returned
    // like any other, and the caller has to check it.
    return LastPassing(config->interstitialConfigurations,
                       [&](const std::string& ruleId) { return Passes(*config, ruleId); });
}

std::optional<RewardedVideoContextConfiguration>
AdConfigurationProvider::GetRewardedVideoPlacementConfig(const AdGroupContext& context) const
{
    resolver->UpdateData();
    const auto config = configuration->Get();
    if (!config)
        return std::nullopt;
    // Only this one match is consulted. If it does not name the placement, the result is none,
    // even when an earlier match with a passing rule does.
    const std::optional<RewardedVideoRuleMatch> match = LastPassing(
        config->rewardedVideoConfigurations, [&](const std::string& ruleId) { return Passes(*config, ruleId); });
    if (!match)
        return std::nullopt;
    const auto& placements = config->rewardedVideoContextConfiguration;
    for (const std::string& name : match->rewardedVideoContextConfigurationsNames)
    {
        // Names link the match to the settings, and a name without settings is skipped. The first
        // named entry with the wanted context is returned whatever its isActive says, so the
        // caller has to check that switch.
        const auto entry = std::ranges::find(placements, name, &RewardedVideoContextConfiguration::name);
        if (entry != placements.end() && AdGroupContext(entry->rewardedVideoContext) == context)
            return *entry;
    }
    return std::nullopt;
}

void RegisterAdConfigurationTypes(TypeModule& module)
{
    // The names stand in the order in which the enum declares its values.
    module.Add<RequirementsType>("VelmoraModules.Ads.RequirementsType").Names({"And", "Or"});
    module.Add<RequirementsConfiguration>("VelmoraModules.Ads.RequirementsConfiguration")
        .Json("requirementsType", &RequirementsConfiguration::requirementsType)
        .Json("levelRequired", &RequirementsConfiguration::levelRequired)
        .Json("minimumSecondsBeforeFirstAd", &RequirementsConfiguration::minimumSecondsBeforeFirstAd);
    module.Add<ConfigurationSelectionRule>("VelmoraModules.Ads.ConfigurationSelectionRule")
        .Json("ruleId", &ConfigurationSelectionRule::ruleId)
        .Json("RequirementsConfiguration", &ConfigurationSelectionRule::requirementsConfiguration);
    module.Add<InterstitialConfiguration>("VelmoraModules.Ads.InterstitialConfiguration")
        .Json("ruleId", &InterstitialConfiguration::ruleId)
        .Json("MinimumSecondsBetweenInterstitials", &InterstitialConfiguration::minimumSecondsBetweenInterstitials)
        .Json("DailyLimit", &InterstitialConfiguration::dailyLimit);
    // The JSON key has "Configuration" in the singular where the member has the plural; the key
    // has to match the configuration's text.
    module.Add<RewardedVideoRuleMatch>("VelmoraModules.Ads.RewardedVideoRuleMatch")
        .Json("ruleId", &RewardedVideoRuleMatch::ruleId)
        .Json("RewardedVideoContextConfigurationNames",
              &RewardedVideoRuleMatch::rewardedVideoContextConfigurationsNames);
    module.Add<RewardedVideoContextConfigurationCustomData>(
        "VelmoraModules.Ads.RewardedVideoContextConfigurationCustomData");
    module.Add<RewardedVideoContextConfiguration>("VelmoraModules.Ads.RewardedVideoContextConfiguration")
        .Json("Name", &RewardedVideoContextConfiguration::name)
        .Json("RewardedVideoContext", &RewardedVideoContextConfiguration::rewardedVideoContext)
        .Json("IsActive", &RewardedVideoContextConfiguration::isActive)
        .Json("CoolDownInSeconds", &RewardedVideoContextConfiguration::coolDownInSeconds)
        .Json("dailyLimit", &RewardedVideoContextConfiguration::dailyLimit)
        .Json("customData", &RewardedVideoContextConfiguration::customData);
    // The key "configurationsRulesMatching" fills rewardedVideoConfigurations, the list that links
    // rules to placement names, while "RewardedVideoContextConfiguration" fills the placement
    // settings themselves.
    module.Add<AdConfiguration>("VelmoraModules.Ads.AdConfiguration")
        .Attributes(runtime::ConfigProviderAttribute{"AdConfig"})
        .Json("configurationSelectionRules", &AdConfiguration::configurationSelectionRules)
        .Json("configurationsRulesMatching", &AdConfiguration::rewardedVideoConfigurations)
        .Json("InterstitialConfigurations", &AdConfiguration::interstitialConfigurations)
        .Json("RewardedVideoContextConfiguration", &AdConfiguration::rewardedVideoContextConfiguration);
    // The install time is stored under the short key "pit"; under another key, times that are
    // already saved would no longer be found.
    module.Add<AdsPersistableState>("VelmoraModules.Ads.AdsPersistableState")
        .Implements<player_state::IPersistableState>()
        .Attributes(player_state::SettingsProviderAttribute{"ads", false})
        .Json("pit", &AdsPersistableState::persistedInstallTime);
}

} // namespace fizzmere::ads

/*
 * Keeps the record of shown interstitials and checks the cool-down, the daily limit and the paying
 * user against it.
 */
#include "ads/rules/InterstitialLimits.h"

#include "ads/rules/AdConfiguration.h"
#include "ads/rules/AdProviders.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/tools/VelmoraDateTime.h"

namespace fizzmere::ads {

InterstitialStorage::InterstitialStorage(Ref<runtime::ILocalStorageObject<InterstitialProviderManagerData>> record,
                                         Ref<runtime::IVelmoraDateTime> clock)
    : record(std::move(record)), clock(std::move(clock))
{}

void InterstitialStorage::Initialize()
{
    if (!record->Exists())
        record->Save(InterstitialProviderManagerData{});
    data = record->Load();
    // Corrects the copy in memory; the stored record follows with the next interstitial shown.
    ForgetCountOfAnotherDay();
}

void InterstitialStorage::ForgetCountOfAnotherDay()
{
    if (!SameUtcDay(data.lastInterstitialShown, clock->UtcNow()))
        data.interstitialsShownToday = 0;
}

void InterstitialStorage::RegisterInterstitialShown()
{
    // Must come before the date is overwritten, or yesterday's count would pass for today's. After
    // 3 yesterday, the first today resets the count to 0 and stores 1.
    ForgetCountOfAnotherDay();
    data.lastInterstitialShown = clock->UtcNow();
    ++data.totalInterstitialsShown;
    ++data.interstitialsShownToday;
    record->Save(data);
}

bool InterstitialCooldownRequirement::RequirementIsMet(const InterstitialProviderManagerData& data) const
{
    const std::optional<InterstitialConfiguration> config = configuration->GetActiveInterstitialConfig();
    // No active configuration means no ads. With a minimum of 120 seconds, 119 refuses and 120
    // passes; the minimum date of a new record passes easily.
    return config &&
           (clock->UtcNow() - data.lastInterstitialShown).TotalSeconds() >= config->minimumSecondsBetweenInterstitials;
}

bool IsUnderDailyInterstitialLimitRequirement::RequirementIsMet(const InterstitialProviderManagerData& data) const
{
    const std::optional<InterstitialConfiguration> config = configuration->GetActiveInterstitialConfig();
    if (!config || config->dailyLimit < 1)
        return false;
    // The day is compared here too, because the count may still be yesterday's when the game runs
    // past midnight.
    return !SameUtcDay(data.lastInterstitialShown, clock->UtcNow()) ||
           data.interstitialsShownToday < config->dailyLimit;
}

bool InterstitialNotPayingUserRequirement::RequirementIsMet(const InterstitialProviderManagerData&) const
{
    return !payingUser->IsPayingUser();
}

} // namespace fizzmere::ads

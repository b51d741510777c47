/*
 * Works out how long a placement must wait before its next video, from its settings and a small
 * stored record of the last date and a count. A completed video updates the record through the
 * store factory; later queries load it again and compare it with the current UTC time. No result
 * is cached in these classes, so the wait shrinks as the clock moves on.
 */
#include "ads/rules/RewardedVideoCoolDowns.h"

#include "ads/rules/AdConfiguration.h"
#include "ads/rules/AdProviders.h"
#include "ads/rules/AdsLog.h"
#include "core/math/Scalar.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/tools/VelmoraDateTime.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::ads {
namespace {

// Both strings are part of the storage location, so changing either leaves existing records
// unread. A placement named "shop" uses the key "WatchVideoCooldown_shop".
constexpr std::string_view StoreDomain = "RewardedVideoStore";
constexpr std::string_view StoreKeyPrefix = "WatchVideoCooldown_";

} // namespace

DateTime RewardedVideoStorage::GetDateForLastVideoShown() const
{
    const RewardedVideoPersistedData data = record->Load();
    if (data.lastPlayedDate.empty())
        return DateTime::MinValue();
    // Text that doesn't parse is treated like an empty record, so it causes no cool-down.
    return DateTime::TryParseExact(data.lastPlayedDate, AdsDateFormat).value_or(DateTime::MinValue());
}

int RewardedVideoStorage::GetTotalVideosShownToday() const
{
    return record->Load().totalPlayedToday;
}

void RewardedVideoStorage::SetDateForLastVideoShown(DateTime utc)
{
    // The old date must be read before Save replaces it. With 3 videos stored for today the count
    // becomes 4; with 3 stored for yesterday it becomes 1.
    const int countBefore = SameUtcDay(GetDateForLastVideoShown(), clock->UtcNow()) ? GetTotalVideosShownToday() : 0;
    record->Save({.lastPlayedDate = utc.ToString(AdsDateFormat), .totalPlayedToday = countBefore + 1});
}

Ref<RewardedVideoStorage> RewardedVideoStoreFactory::CreatePlayerPrefsSecuredString(const std::string& placement) const
{
    return New<RewardedVideoStorage>(
        runtime::SignedRecord<RewardedVideoPersistedData>(StoreDomain, std::string(StoreKeyPrefix) + placement),
        New<runtime::VelmoraDateTime>());
}

bool RewardedVideoCoolDowns::IsPlacementEnabled(const std::string& placement) const
{
    const auto settings = configuration->GetRewardedVideoPlacementConfig(placement);
    return settings && settings->isActive;
}

void RewardedVideoCoolDowns::VideoWasCompleted(const std::string& placement)
{
    stores->CreatePlayerPrefsSecuredString(placement)->SetDateForLastVideoShown(clock->UtcNow());
}

int RewardedVideoCoolDowns::SecondsLeft(const std::string& placement) const
{
    const auto settings = configuration->GetRewardedVideoPlacementConfig(placement);
    if (!settings)
        return 0;
    const Ref<RewardedVideoStorage> store = stores->CreatePlayerPrefsSecuredString(placement);
    const DateTime last = store->GetDateForLastVideoShown();
    const DateTime now = clock->UtcNow();
    // The count belongs to the day of the last video, so the limit matters only when that day is
    // today. With a cool-down of 300 seconds and a video 120 seconds ago, 180 remain. The minimum
    // date gives a huge elapsed time, which max turns into 0.
    if (!SameUtcDay(last, now) || store->GetTotalVideosShownToday() < settings->dailyLimit)
        return TruncateToInt(std::max(0.0, settings->coolDownInSeconds - (now - last).TotalSeconds()));
    // At 23:00:00 UTC with the limit reached, this gives 3600.
    return TruncateToInt((now.Date().AddDays(1) - now).TotalSeconds());
}

std::string RewardedVideoCoolDowns::GetTimeLeftString(const std::string& placement) const
{
    const int seconds = SecondsLeft(placement);
    return seconds > 0 ? FormatTimeLeft(seconds) : std::string();
}

std::string RewardedVideoCoolDowns::FormatTimeLeft(int seconds)
{
    // Hours aren't wrapped into days: 125 seconds give "02:05", 3725 give "01:02:05" and 90000
    // give "25:00:00".
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    if (hours < 1)
        return fmt::format("{:02}:{:02}", minutes, seconds % 60);
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds % 60);
}

int RewardedVideoAmountWatchedTodayRetriever::Retrieve(const AdGroupContext& context) const
{
    const Ref<RewardedVideoStorage> store = stores->CreatePlayerPrefsSecuredString(context);
    // The stored count isn't reset at midnight, so it is ignored once its date is no longer today.
    return SameUtcDay(store->GetDateForLastVideoShown(), clock->UtcNow()) ? store->GetTotalVideosShownToday() : 0;
}

} // namespace fizzmere::ads

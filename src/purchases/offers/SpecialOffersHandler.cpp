/*
 * Supplies the feature manager with what is particular to special offers: upgrades of stored
 * metadata, fresh state, merging of device and cloud state, and the expiry notification. Upgrades
 * work on raw JSON maps, one version per call, while the other methods use typed data. Fresh state
 * and the notification text look the instance's metadata up through the manager, which is held
 * weakly, and fall back to defaults when it cannot be had.
 */
#include "purchases/offers/SpecialOffersHandler.h"

#include "content/localization/L.h"
#include "core/Error.h"
#include "core/text/Format.h"
#include "liveops/features/IFeatureManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace fizzmere::purchases::offers {

namespace {

/// Copies `from` to `to` inside the nested map `section`, keeping `from`; nothing when either is absent.
void CopyKey(const Ref<JsonMap>& metaData, std::string_view section, std::string_view from, std::string to)
{
    const Ref<JsonMap> nested = metaData->GetMap(section);
    if (!nested)
        return;
    // Works on a copy because the caller's map is a shallow copy that still shares its nested maps
    // with the input. A later call for the same section copies the result of the earlier one, so
    // the new keys add up.
    const Ref<JsonMap> copy = nested->ShallowCopy();
    if (const Any* value = copy->Find(from))
        copy->Set(std::move(to), *value);
    metaData->Set(std::string(section), copy);
}

} // namespace

SpecialOffersHandler::SpecialOffersHandler(Ref<runtime::IConfigGetter<SpecialOffersConfig>> config,
                                           Ref<liveops::IFeatureManager> featureManager,
                                           Ref<player_state::IUserSettings> userSettings)
    : config(std::move(config)), featureManager(std::move(featureManager)), userSettings(std::move(userSettings))
{}

Ref<JsonMap> SpecialOffersHandler::UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion)
{
    // Upgrades go one version at a time: 7 to 8 is accepted and 7 to 9 throws, so getting from 7
    // to 10 takes three calls. Null metadata ends in the same error.
    if (toVersion == fromVersion + 1 && metaData)
    {
        switch (fromVersion)
        {
        // These steps return the very map that came in, not a copy, so the caller must not take
        // the result for a separate object.
        case 0:
        case 1:
        case 2:
        case 4:
        case 5:
        case 7:
        case 9: return metaData;
        // Gives null instead of an error, so the caller has to check the result before it goes on
        // to the next step.
        case 3: return nullptr;
        case 6:
        {
            const Ref<JsonMap> upgraded = metaData->ShallowCopy();
            CopyKey(upgraded, "Overview", "AnalyticsId", "analyticsId");
            CopyKey(upgraded, "Overview", "NotificationDisplayName", "notificationDisplayName");
            CopyKey(upgraded, "Overview", "TextureURL", "textureURL");
            CopyKey(upgraded, "Overview", "SideMapButtonTextureURL", "buttonTextureURL");
            CopyKey(upgraded, "Rewards", "AutomaticRewardLayout", "automaticRewardLayout");
            CopyKey(upgraded, "Rewards", "OfferEntryRewardConfig", "reward");
            return upgraded;
        }
        case 8:
        {
            const Ref<JsonMap> upgraded = metaData->ShallowCopy();
            const Ref<JsonMap> count = upgraded->GetMap("PurchaseCount");
            const Ref<JsonMap> newCount = count ? count->ShallowCopy() : New<JsonMap>();
            // Replaces an amount that is already there, for example 5 by 1, while the section's
            // other keys stay. A missing section is created.
            newCount->Set("Amount", 1);
            upgraded->Set("PurchaseCount", newCount);
            return upgraded;
        }
        default: break;
        }
    }
    throw Error(ErrorKind::NotSupported, fmt::format("The special offers cannot upgrade their metadata from version "
                                                     "{} to {}",
                                                     fromVersion, toVersion));
}

Ref<SpecialOfferInstanceCustomData>
SpecialOffersHandler::NewFeatureInstanceCustomData(const Ref<liveops::FeatureData>& feature)
{
    auto data = New<SpecialOfferInstanceCustomData>();
    const auto manager = featureManager.Lock();
    const auto metaData =
        feature && manager ? manager->GetFeatureInstanceMetaData<SpecialOfferMetaData>(feature) : nullptr;
    // An amount of 3 starts the instance with 3 purchases left. A missing feature, manager,
    // metadata or count, or an amount of 0 or less, leaves the default of the custom data.
    if (metaData && metaData->purchaseCount && metaData->purchaseCount->amount > 0)
        data->purchasesLeft = metaData->purchaseCount->amount;
    return data;
}

Ref<SpecialOfferCustomData> SpecialOffersHandler::NewFeatureTypeCustomData()
{
    return New<SpecialOfferCustomData>();
}

void SpecialOffersHandler::MergeFeatureInstanceStates(const Ref<SpecialOfferInstanceCustomData>& toMerge,
                                                      const Ref<SpecialOfferInstanceCustomData>& current,
                                                      const Ref<SpecialOfferInstanceCustomData>& cloud)
{
    // Takes the stricter value of the two sides, so that an older state cannot bring back a used
    // purchase or forget a showing: with 2 left on the device and 1 in the cloud, 1 remains.
    toMerge->didShowTimeStamp = std::max(current->didShowTimeStamp, cloud->didShowTimeStamp);
    toMerge->purchasesLeft = std::min(current->purchasesLeft, cloud->purchasesLeft);
}

void SpecialOffersHandler::MergeFeatureTypeState(const Ref<SpecialOfferCustomData>& toMerge,
                                                 const Ref<SpecialOfferCustomData>& current,
                                                 const Ref<SpecialOfferCustomData>& cloud)
{
    // Nothing else in toMerge is assigned, so a field added to the type's data needs its own rule
    // here to be merged.
    toMerge->globalCooldownTimestamp = std::max(current->globalCooldownTimestamp, cloud->globalCooldownTimestamp);
}

std::optional<liveops::FeatureNotificationSettings> SpecialOffersHandler::GetFeatureNotificationSettings() const
{
    const auto section = config->Get();
    return section ? section->featureNotificationSettings : std::nullopt;
}

std::string SpecialOffersHandler::GetNotificationText(TimeSpan timeLeft,
                                                      const Ref<liveops::ActivatedFeatureInstanceData>& instance)
{
    // Whole totals, so that a day and two hours does not read "2 hours", nor a day "0 minutes".
    const auto hours = static_cast<std::int64_t>(std::floor(timeLeft.TotalHours()));
    const auto minutes = static_cast<std::int64_t>(std::floor(timeLeft.TotalMinutes()));
    // With 26.5 hours left this gives 26 and the hours unit; 59.5 minutes fails the hour test and
    // gives 59 and the minutes unit, and less than a minute gives 0 minutes. Only the unit goes
    // through L::Get.
    const std::string duration =
        hours >= 1 ? fmt::format("{} {}", hours, L::Get("hours")) : fmt::format("{} {}", minutes, L::Get("minutes"));

    const auto feature = instance ? instance->GetFeatureData() : nullptr;
    const auto manager = featureManager.Lock();
    const auto metaData =
        feature && manager ? manager->GetFeatureInstanceMetaData<SpecialOfferMetaData>(feature) : nullptr;
    // Without metadata, an overview or a display name the sentence is still built, with nothing in
    // the name's place.
    const std::string name =
        metaData && metaData->overview ? metaData->overview->notificationDisplayName.value_or("") : "";
    return Format(L::Get("The {0} will expire in {1}!"), name, duration);
}

} // namespace fizzmere::purchases::offers

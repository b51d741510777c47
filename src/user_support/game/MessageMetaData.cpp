/*
 * Collects what support gets to know about a player's device, app, accounts, progress and
 * settings, and packs it into one flat table of texts. Simple facts first gather in a list of key
 * and text pairs, which then moves into the table; the settings and the game's own data follow as
 * nested JSON written out to a string. The provider reads the game's state on each call and caches
 * nothing, so the table shows the state at the time of the message. A fact that isn't known mostly
 * leaves its key out.
 */
#include "user_support/game/MessageMetaData.h"

#include "accounts/account/IAccount.h"
#include "content/localization/LanguageCode.h"
#include "core/json/JsonText.h"
#include "level/data/MainProgressionManager.h"
#include "platform/device/Device.h"
#include "player_state/settings/IUserSettings.h"
#include "purchases/store/PayingUser.h"
#include "runtime/install/InstallId.h"
#include "runtime/system_info/SystemInfoHelper.h"

namespace fizzmere::user_support {

ClientMessageMetaDataProvider::ClientMessageMetaDataProvider(Ref<player_state::IUserSettings> userSettings,
                                                             Ref<level::IMainProgression> mainProgression)
    : userSettings(std::move(userSettings)), mainProgression(std::move(mainProgression))
{}

void ClientMessageMetaDataProvider::AddUserSettings(Ref<JsonMap>& privateSettings, Ref<JsonMap>& publicSettings)
{
    // Both halves come from a single conversion, so they describe the settings at the same moment.
    const player_state::SettingsTables tables = userSettings->UserSettingsToHashTable();
    privateSettings = tables.privateSettings;
    publicSettings = tables.publicSettings;
}

void ClientMessageMetaDataProvider::AddCustomData(Ref<JsonMap>& customData)
{
    // Replaces the caller's map instead of adding to it. The lower bound of 0 keeps a negative
    // level number out of the message: -1 is sent as 0, while 57 stays 57.
    customData = JsonMap::Of(
        {{"FarthestCompletedLevelHumanNumber", std::max(0, mainProgression->GetFarthestCompletedLevelHumanNumber())}});
}

bool ClientMessageMetaDataProvider::UserIsPaying() const
{
    return userSettings->GetSettings<purchases::iap::PersistableState>()->isPayingUser;
}

MessageMetaData::MessageMetaData(Ref<IClientMessageMetaDataProvider> clientMessageMetaDataProvider,
                                 Ref<accounts::IAccount> account, Ref<runtime::IInstallId> installId)
    : clientMessageMetaDataProvider(std::move(clientMessageMetaDataProvider)),
      account(std::move(account)),
      installId(std::move(installId))
{}

Ref<JsonMap> MessageMetaData::CreateMetaData()
{
    Parameters parameters;
    CreatePlatformParameters(parameters);
    AddUserParameters(parameters);
    AddExternalAccountProperties(parameters);
    AddCloudProperties(parameters);

    // The pairs are moved out, which leaves empty texts behind in the list; it must not be read
    // after this loop.
    const auto table = New<JsonMap>();
    for (auto& [key, value] : parameters)
        table->Set(std::move(key), std::move(value));
    AddUserSettings(*table);
    AddCostumProperties(*table);
    return table;
}

void MessageMetaData::CreatePlatformParameters(Parameters& parameters)
{
    using runtime::SystemInfoHelper;
    // The model and the system description come from the device profile, the other values from the
    // system info helper.
    const platform::DeviceProfile& profile = platform::Device::Profile();
    // Joins the short version and the bundle version with a dash: "1.4" and "1203" become
    // "1.4-1203".
    parameters.emplace_back("Version",
                            SystemInfoHelper::BundleShortVersion() + "-" + SystemInfoHelper::BundleVersion());
    parameters.emplace_back("DeviceType", SystemInfoHelper::DeviceType());
    parameters.emplace_back("DeviceModel", profile.manufacturer + " " + profile.model);
    parameters.emplace_back("DeviceManufacturer", SystemInfoHelper::Manufacturer());
    parameters.emplace_back("DeviceOperatingSystem", profile.systemDescription);
    parameters.emplace_back("DeviceLanguage", content::SystemLanguageName());
    parameters.emplace_back("DeviceCountry", SystemInfoHelper::GetLocaleCountryCode());
}

void MessageMetaData::AddUserParameters(Parameters& parameters) const
{
    // Without an install id the key is left out altogether. The fallback to an empty text only
    // serves an id that reports itself set but returns no value.
    if (installId->IsSet())
        parameters.emplace_back("InstallID", installId->Get().value_or(""));
    // The table holds texts, so the flag travels as the word "True" or "False", not as a JSON
    // boolean.
    parameters.emplace_back("UserIsPaying", clientMessageMetaDataProvider->UserIsPaying() ? "True" : "False");
}

void MessageMetaData::AddExternalAccountProperties(Parameters& parameters) const
{
    const auto user = account->GetExternalUser();
    // Both conditions are needed: an external user who is still known but no longer logged in adds
    // none of the keys below.
    if (!user || !account->IsUserLoggedIn())
        return;
    parameters.emplace_back("DisplayName", user->displayName);
    parameters.emplace_back("ExternalAccountID", user->id);
    parameters.emplace_back("AccountType", user->accountType);
    // The address is optional on an account, so an empty one adds no key.
    if (!user->email.empty())
        parameters.emplace_back("Email", user->email);
}

void MessageMetaData::AddCloudProperties(Parameters& parameters) const
{
    // Device and user are checked apart from each other, so a device without a user still sends
    // its two ids, and the other way round.
    if (const auto device = account->GetCloudDevice())
    {
        parameters.emplace_back("VelmoraDeviceID", device->cloudId);
        parameters.emplace_back("PlayerId", device->playerId);
    }
    if (const auto user = account->GetCloudUser())
        parameters.emplace_back("VelmoraUserID", user->cloudId);
}

void MessageMetaData::AddUserSettings(JsonMap& table)
{
    Ref<JsonMap> privateSettings;
    Ref<JsonMap> publicSettings;
    clientMessageMetaDataProvider->AddUserSettings(privateSettings, publicSettings);
    AddUserSettingsToMetaDataTable(table, privateSettings, publicSettings);
}

void MessageMetaData::AddCostumProperties(JsonMap& table)
{
    // Starts as an empty map, so that a provider that adds nothing still yields an empty object in
    // the message.
    Ref<JsonMap> customData = New<JsonMap>();
    clientMessageMetaDataProvider->AddCustomData(customData);
    table.Set("customData", WriteJson(Any(customData)));
}

void MessageMetaData::AddUserSettingsToMetaDataTable(JsonMap& table, const Ref<JsonMap>& privateSettings,
                                                     const Ref<JsonMap>& publicSettings)
{
    // The two halves are wrapped in one object and written as a string, so a reader has to parse
    // the value of "userSettings" a second time to reach them.
    table.Set("userSettings",
              WriteJson(Any(JsonMap::Of({{"privateSettings", privateSettings}, {"publicSettings", publicSettings}}))));
}

} // namespace fizzmere::user_support

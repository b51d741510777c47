#pragma once

#include "core/json/JsonTree.h"
#include "user_support/core/MessageMetaData.h"

#include <string>

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::level {
class IMainProgression;
}

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::runtime {
class IInstallId;
}

namespace fizzmere::user_support {

/// The game's part of the facts that travel with every message to support.
class IClientMessageMetaDataProvider : public virtual Object
{
public:
    /// The local settings document, one table for each half.
    virtual void AddUserSettings(Ref<JsonMap>& privateSettings, Ref<JsonMap>& publicSettings) = 0;
    virtual void AddCustomData(Ref<JsonMap>& customData) = 0;
    virtual bool UserIsPaying() const = 0;
};

class ClientMessageMetaDataProvider : public IClientMessageMetaDataProvider
{
public:
    ClientMessageMetaDataProvider(Ref<player_state::IUserSettings> userSettings,
                                  Ref<level::IMainProgression> mainProgression);

    void AddUserSettings(Ref<JsonMap>& privateSettings, Ref<JsonMap>& publicSettings) override;

    /// "FarthestCompletedLevelHumanNumber", 0 before the first completed level.
    void AddCustomData(Ref<JsonMap>& customData) override;
    bool UserIsPaying() const override;

private:
    Ref<player_state::IUserSettings> userSettings;
    Ref<level::IMainProgression> mainProgression;
};

/// Device, app, account and backend facts, the whole local settings document and the game's own facts, all as
/// texts. The external account's access token never goes.
class MessageMetaData : public IMessageMetaData
{
public:
    MessageMetaData(Ref<IClientMessageMetaDataProvider> clientMessageMetaDataProvider, Ref<accounts::IAccount> account,
                    Ref<runtime::IInstallId> installId);

    Ref<JsonMap> CreateMetaData() override;

private:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static void CreatePlatformParameters(Parameters& parameters);
    void AddUserParameters(Parameters& parameters) const;
    void AddExternalAccountProperties(Parameters& parameters) const;
    void AddCloudProperties(Parameters& parameters) const;
    void AddUserSettings(JsonMap& table);
    void AddCostumProperties(JsonMap& table);
    static void AddUserSettingsToMetaDataTable(JsonMap& table, const Ref<JsonMap>& privateSettings,
                                               const Ref<JsonMap>& publicSettings);

    Ref<IClientMessageMetaDataProvider> clientMessageMetaDataProvider;
    Ref<accounts::IAccount> account;
    Ref<runtime::IInstallId> installId;
};

} // namespace fizzmere::user_support

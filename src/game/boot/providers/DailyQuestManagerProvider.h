#pragma once

#include "game/boot/providers/ProgressionProviders.h"
#include "meta/daily_quests/DailyQuestManager.h"

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::purchases {
class IShop;
}

namespace fizzmere::ui {
class UIViewManager;
}

namespace fizzmere::game {

/// The daily quest's way to the game: its saved parts, the configuration, the friends, the unlocked popup and the
/// reward's items. Reads the farthest level as the player-state provider does.
class DailyQuestManagerProvider : public PlayerStateProvider,
                                  public meta::DailyQuestManager::IDailyQuestManagerInterface
{
public:
    struct Dependencies
    {
        Ref<accounts::IAccount> account;
        Ref<player_state::IUserSettings> userSettings;
        Ref<runtime::IConfigGetter<meta::DailyQuestConfig>> config;
        Ref<map::IMapPopupManager> mapPopups;
        Ref<purchases::IShop> shop;
    };

    explicit DailyQuestManagerProvider(Dependencies dependencies);

    const Ref<accounts::IAccount>& Account() const { return with.account; }

    void RegisterUnlockPopup(const Ref<meta::DailyQuestManager>& manager) override;
    Routine ShowUnlockPopup() override;
    Ref<meta::DailyQuestManager::PersistableState> GetPersistableState() const override;
    std::optional<std::vector<accounts::CloudUser>> CachedFriends() const override;
    runtime::ConfigSection<meta::DailyQuestConfig> Config() const override;
    int CompletedQuestIndexForFriend(const accounts::CloudUser& friendUser) const override;
    std::optional<accounts::CloudUser> GetCloudUserForFacebookId(const std::string& externalId) const override;
    void SavePublicCompletedQuestIndex(int index) override;
    std::vector<meta::DailyQuestInfo> DayItems() const override;
    /// Does nothing: the settings reach the backend with the game's own synchronisation.
    void SyncUserSettings() override {}
    void SaveLocalSettings() override;
    int FarthestUnlockedLevelHumanNumber() const override
    {
        return PlayerStateProvider::FarthestUnlockedLevelHumanNumber();
    }
    void GiveRewards(const std::vector<player_state::ItemAmount>& rewards, const std::string& sourceCategory,
                     const std::string& location) override;

private:
    Dependencies with;
};

} // namespace fizzmere::game

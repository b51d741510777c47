/*
 * Gives the progression, the gates and the puzzle-game modules their data from the game's
 * managers. MainProgressionProvider keeps the two services that its builder receives, while the
 * other two classes look their sources up at each call. Changing a setting and saving it are
 * separate steps, so a caller that changes one must also call the save method.
 */
#include "game/boot/providers/ProgressionProviders.h"

#include "board/session/GameEventManager.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/boot/SystemBuilder.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/UserSettingsManager.h"
#include "purchases/store/PayingUser.h"
#include "purchases/vip/VipManager.h"
#include "runtime/configuration/ConfigurationRepository.h"

#include <algorithm>

namespace fizzmere::game {

using level::GateManager;
using level::MainProgressionManager;
using player_state::IUserSettings;
using player_state::UserSettingsManager;

namespace {

// Known only in this file; others reach it through the interface that the builder below publishes.
class MainProgressionProvider : public MainProgressionManager::IDataProvider
{
public:
    MainProgressionProvider(Ref<IUserSettings> userSettings, Ref<board::IGameEventManager> gameEvents)
        : userSettings(std::move(userSettings)), gameEvents(std::move(gameEvents))
    {}

    Ref<MainProgressionManager::PersistableState> GetPersistableState() const override
    {
        return userSettings->GetSettings<MainProgressionManager::PersistableState>();
    }

    void HandleDeveloperCheated() override { gameEvents->Emit(board::GameEventType::DeveloperCheated); }

    void SetPublicFarthestLevelId(int farthestLevelId) override
    {
        // Changes the settings in memory only; SaveUserSettings stores them. The id is written to
        // the index field without conversion.
        userSettings->GetSettings<MainProgressionManager::PublicState>()->latestUnlockedIndex = farthestLevelId;
    }

    void SaveUserSettings() override { userSettings->SaveLocalSettings(); }

    std::string GetPersistedKeyForLevelProxy(const level::LevelProxy& level) const override
    {
        // The level's index in decimal, so index 12 gives "12". Data stored under these keys is
        // lost to its level if the format or the level's index changes.
        return std::to_string(level.Index());
    }

private:
    Ref<IUserSettings> userSettings;
    Ref<board::IGameEventManager> gameEvents;
};

} // namespace

int PlayerStateProvider::FarthestUnlockedLevelIndex() const
{
    // A negative index becomes 0, so callers can use the result as an index: -1 gives 0, and 7
    // stays 7.
    return std::max(0, MainProgressionManager::Instance()->GetFarthestUnlockedLevelIndex());
}

int PlayerStateProvider::FarthestUnlockedLevelHumanNumber() const
{
    // Passed on as it is, without the lower limit that the index gets.
    return MainProgressionManager::Instance()->GetFarthestUnlockedLevelHumanNumber();
}

bool PlayerStateProvider::IsPayingUser() const
{
    return UserSettingsManager::Get<purchases::iap::PersistableState>()->isPayingUser;
}

bool PlayerStateProvider::IsVIP() const
{
    const Ref<purchases::VipManager> vip = purchases::VipManager::Instance();
    // Without a VIP manager the player counts as no VIP. The other members use their managers
    // untested, so those must exist by the time of the call.
    return vip && vip->UserIsVip();
}

int PlayerStateProvider::Lives() const
{
    return player_state::InventoryManager::Instance()->Lives();
}

Ref<level::LevelDatabase> GateManagerHelper::GetMainLevelDatabase() const
{
    // Taken from the progression manager, so that gates and progression work on the same database.
    return MainProgressionManager::Instance()->GetDatabase();
}

Ref<GateManager::PersistableState> GateManagerHelper::GetPersistableState() const
{
    return UserSettingsManager::Get<GateManager::PersistableState>();
}

runtime::ConfigSection<level::GateConfig> GateManagerHelper::GetConfig() const
{
    return foundation::ManagerRepository::Get<runtime::IConfigurationManager>()->GetConfig<level::GateConfig>();
}

void GateManagerHelper::SaveUsersettings()
{
    UserSettingsManager::Instance()->SaveLocalSettings();
}

foundation::SystemBuilder MainProgressionProviderSystemBuilder()
{
    // Nothing is made until the builder is run with both services.
    return [](Ref<IUserSettings> userSettings, Ref<board::IGameEventManager> gameEvents) {
        return foundation::Publish<MainProgressionManager::IDataProvider>(
            New<MainProgressionProvider>(userSettings, gameEvents));
    };
}

} // namespace fizzmere::game

#pragma once

#include "game/boot/RiroraVava.h"
#include "level/data/GateManager.h"

namespace fizzmere::game {

/// Reads its sources anew at every call, so it may be made before they exist.
class PlayerStateProvider : public IPlayerState
{
public:
    int FarthestUnlockedLevelIndex() const override;
    int FarthestUnlockedLevelHumanNumber() const override;
    bool IsPayingUser() const override;
    bool IsVIP() const override;
    int Lives() const override;
};

/// Reads its sources anew at every call, so it may be made before they exist.
class GateManagerHelper : public level::GateManager::IGateDataProvider
{
public:
    Ref<level::LevelDatabase> GetMainLevelDatabase() const override;
    Ref<level::GateManager::PersistableState> GetPersistableState() const override;
    runtime::ConfigSection<level::GateConfig> GetConfig() const override;
    void SaveUsersettings() override;
};

/// A section that the game carries but does not read.
struct ChallengeExpirationConfig
{
    int version = 0;
    std::string expirationDate;
};

/// Publishes the MainProgressionManager::IDataProvider, which keeps the progression in the user settings.
foundation::SystemBuilder MainProgressionProviderSystemBuilder();

} // namespace fizzmere::game

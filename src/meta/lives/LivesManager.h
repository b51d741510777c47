#pragma once

#include "map/popups/MapPopupManager.h"
#include "meta/lives/ILivesManager.h"
#include "meta/lives/LivesConfig.h"
#include "player_state/inventory/IInventoryService.h"
#include "runtime/configuration/ConfigGetter.h"

// The player's lives: taking them for lost levels, refilling them over time, and unlimited lives.

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::events {
struct TournamentConfig;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::level {
class IMainProgression;
}

namespace fizzmere::player_state {
class IRegenerationItemService;
class ITimeTracker;
class IUnlimitedItemsService;
} // namespace fizzmere::player_state

namespace fizzmere::purchases {
class IFizzmereGameItemConsumer;
class IShop;
} // namespace fizzmere::purchases

namespace fizzmere::meta {

class LivesManager : public ILivesManager, public map::IMapPopup
{
public:
    struct Services
    {
        Ref<accounts::IAccount> account;
        Ref<player_state::IInventoryService> inventory;
        Ref<runtime::IConfigGetter<LivesConfig>> livesConfig;
        Ref<runtime::IConfigGetter<events::TournamentConfig>> tournamentConfig;
        Ref<player_state::IRegenerationItemService> regeneration;
        Ref<player_state::IUnlimitedItemsService> unlimitedItems;
        Ref<player_state::ITimeTracker> timeTracker;
        Ref<level::IMainProgression> progression;
        Ref<purchases::IShop> shop;
        Ref<purchases::IFizzmereGameItemConsumer> gameItems;
    };

    explicit LivesManager(Services dependencies);

    int LifeRegenerationMaxCount() const override;
    bool IsOutOfLives() const override;
    void UseLifeIfNotUnlimited(const std::string& analyticsTag) override;
    int GetTimeLeftForInfiniteLives() const override;
    int GetRegenerationTimeLeft() const override;

    /// Advertises unlimited lives, from the configured level on.
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

    /// Grants "ExtraLives" and "UnlimitedLives", and ignores other items.
    void OnGameItemBought(const std::string& itemId);

    static void RegisterTypes(TypeModule& module);

private:
    int ConfiguredMaximum() const;
    void SetMaximum(int maximum);
    void OnLoggedIn();
    void FillAllLives(const player_state::AnalyticsTag& tag);
    void MoveLegacyTimer();

    /// The inventory's "UnlimitedLives" are seconds in transit: what arrives there goes on to the timer.
    void ConvertUnlimitedLives(const player_state::ItemChangeInfo& change);

    Services services;
};

foundation::SystemBuilder LivesSystemBuilder();

} // namespace fizzmere::meta

#pragma once

#include "game/boot/RiroraVava.h"

namespace fizzmere::meta {
class NotificationManager;
}

namespace fizzmere::player_state {
class IInventoryManager;
}

namespace fizzmere::runtime {
template <class T>
class IConfigGetter;
}

namespace fizzmere::ui {
class UIViewManager;
}

namespace fizzmere::game {

/// Returns before the switch has happened.
void FadeToMainMapView(ui::UIViewManager& viewManager);

/// What the providers of the events with a map of their own share: the services they reach the game through, the
/// configuration, the way back to the main map and the save. They keep no state of their own.
template <class Provider, class EventConfig>
class MapEventProvider : public Provider
{
public:
    /// The current configuration; defaults without one.
    EventConfig Config() const override
    {
        const auto config = configGetter->Get();
        return config ? *config : EventConfig{};
    }

    /// Returns before the switch has happened.
    void SwitchToMainMapView() override { FadeToMainMapView(*viewManager); }
    void Save() override { userSettings->SaveLocal(); }

protected:
    MapEventProvider(Ref<player_state::IInventoryManager> inventoryManager,
                     Ref<meta::NotificationManager> notificationManager, Ref<ui::UIViewManager> viewManager,
                     Ref<RiroraVava::IUserSettings> userSettings, Ref<runtime::IConfigGetter<EventConfig>> configGetter)
        : inventoryManager(std::move(inventoryManager)),
          notificationManager(std::move(notificationManager)),
          viewManager(std::move(viewManager)),
          userSettings(std::move(userSettings)),
          configGetter(std::move(configGetter))
    {}

    Ref<player_state::IInventoryManager> inventoryManager;
    Ref<meta::NotificationManager> notificationManager;
    Ref<ui::UIViewManager> viewManager;
    Ref<RiroraVava::IUserSettings> userSettings;
    Ref<runtime::IConfigGetter<EventConfig>> configGetter;
};

} // namespace fizzmere::game

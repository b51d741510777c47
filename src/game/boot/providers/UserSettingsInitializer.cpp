/*
 * Publishes a handler that fills the inventory of a settings manager with its default contents.
 * The builder only captures the configuration factory; the amounts are looked up when the handler
 * runs.
 */
#include "game/boot/providers/UserSettingsInitializer.h"

#include "events/tournament/TournamentConfig.h"
#include "foundation/boot/SystemBuilder.h"
#include "meta/lives/LivesConfig.h"
#include "player_state/inventory/InventoryItem.h"
#include "player_state/inventory/InventoryItemMetaData.h"
#include "player_state/inventory/InventoryState.h"
#include "player_state/settings/UserSettingsManager.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::game {

using namespace player_state;

namespace {

void ApplyDefaultUserSettings(const runtime::IConfigurationGetterFactory& configurations, UserSettingsManager& settings)
{
    const auto inventory = settings.GetSettings<InventoryState>();
    inventory->Set(InventoryItem::TournamentLife,
                   configurations.GetConfiguration<events::TournamentConfig>()->Get()->lifeRegenerationMaxCount);
    // The maximum for a player who is not logged in is used; the login state is not consulted
    // here.
    inventory->Set(InventoryItem::Life,
                   configurations.GetConfiguration<meta::LivesConfig>()->Get()->notLoggedInMaxlives);

    const auto definitions = InventoryItemsDefinitions::Load();
    // These come after the lives, so a definition that names one of the two life items replaces
    // the configured count, and an item listed twice ends with its last amount.
    for (const ItemAmount& item : definitions->startingItems)
        inventory->Set(item.itemId, item.amount);
}

} // namespace

foundation::SystemBuilder UserSettingsInitializationSystemBuilder()
{
    return [](Ref<runtime::IConfigurationGetterFactory> configurations) {
        return foundation::Publish<UserSettingsInitializationData>({
            .defaultSettingsHandler =
                [=](UserSettingsManager& settings) { ApplyDefaultUserSettings(*configurations, settings); },
        });
    };
}

} // namespace fizzmere::game

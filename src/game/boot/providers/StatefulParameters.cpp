/*
 * Supplies values that describe the player to two consumers. The stateful parameters go to the
 * analytics: each holds a reference to its source and asks it again at every GetValue, so none
 * keeps a copy that could go stale. The composer creates and registers them, giving both feature
 * parameters the same manager. The targeting provider instead builds a fresh JSON map on each
 * call, from the progression, settings, interstitial and attribution sources.
 */
#include "game/boot/providers/StatefulParameters.h"

#include "ads/rules/InterstitialContracts.h"
#include "analytics/attribution/MobileMeasurementPartners.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/features/FeatureManager.h"
#include "player_state/inventory/IInventoryService.h"
#include "player_state/inventory/InventoryItem.h"
#include "player_state/settings/IUserSettings.h"
#include "purchases/store/PayingUser.h"

#include <fmt/format.h>

namespace fizzmere::game {

Any AllActiveFeatureInstancesStatefulParameter::GetValue() const
{
    return featureManager->GetCommaSeperatedListOfActiveFeaturesIds();
}

// Has to name the type that GetValue puts into its Any, so the two must be changed together.
const Type& AllActiveFeatureInstancesStatefulParameter::GetValueType() const
{
    return TypeOf<std::string>();
}

std::string AllActiveFeatureInstancesStatefulParameter::ToString() const
{
    // Doubled braces are fmt's escape for a literal one, so the text reads "... { FeatureManager =
    // ... }".
    return fmt::format("AllActiveFeatureInstancesStatefulParameter {{ FeatureManager = {} }}",
                       featureManager->ToString());
}

Any AllActiveFeatureTypesStatefulParameter::GetValue() const
{
    return featureManager->GetCommaSeperatedListOfActiveFeatureTypes();
}

const Type& AllActiveFeatureTypesStatefulParameter::GetValueType() const
{
    return TypeOf<std::string>();
}

std::string AllActiveFeatureTypesStatefulParameter::ToString() const
{
    return fmt::format("AllActiveFeatureTypesStatefulParameter {{ FeatureManager = {} }}", featureManager->ToString());
}

Any UserLivesStatefulParameter::GetValue() const
{
    return inventoryService->GetAmount(player_state::InventoryItem::Life);
}

// Declares the lives as a number, unlike the two feature lists, which are text.
const Type& UserLivesStatefulParameter::GetValueType() const
{
    return TypeOf<int>();
}

std::string UserLivesStatefulParameter::ToString() const
{
    return fmt::format("UserLivesStatefulParameter {{ InventoryService = {} }}", inventoryService->ToString());
}

foundation::SystemBuilder StatefulParametersSystemComposer()
{
    return [](Ref<analytics::IAnalytics> analytics, Ref<liveops::IFeatureManager> featureManager,
              Ref<player_state::IInventoryService> inventoryService) {
        // Only the game's own manager lists its instances this way; another is a mistake of the boot.
        const auto manager = Cast<liveops::FeatureManager>(featureManager);
        analytics->Register(New<AllActiveFeatureInstancesStatefulParameter>(manager));
        analytics->Register(New<AllActiveFeatureTypesStatefulParameter>(manager));
        analytics->Register(New<UserLivesStatefulParameter>(inventoryService));
    };
}

Ref<JsonMap> PuzzleTargetingParametersProvider::GetAdditionalTargetingParameters() const
{
    const auto parameters = JsonMap::Of({
        {"levelId", mainProgression->GetFarthestUnlockedLevelHumanNumber()},
        {"isPayingUser", IsPayingUser()},
        {"totalInterstitialsShown", interstitials->TotalInterstitialsShown()},
    });
    const analytics::PersistableAttribution& received = attribution->GetAttribution();
    // One received field is enough to add the whole group. The network counts for this test but is
    // not written to the map itself.
    if (received.network || received.adgroup || received.campaign || received.creative || received.clickLabel)
    {
        // Turns a missing field into an explicit null, so the four keys appear together or not at
        // all. If only the campaign was received, "campaign" has its text and the other three are
        // null.
        const auto textOrNull = [](const std::optional<std::string>& text) { return text ? Any(*text) : Any(); };
        parameters->Set("adGroup", textOrNull(received.adgroup));
        parameters->Set("campaign", textOrNull(received.campaign));
        parameters->Set("creative", textOrNull(received.creative));
        parameters->Set("clickLabel", textOrNull(received.clickLabel));
    }
    return parameters;
}

// Read from the stored purchase state at each call. Being virtual, an override also changes the
// "isPayingUser" value in the targeting parameters.
bool PuzzleTargetingParametersProvider::IsPayingUser() const
{
    return userSettings->GetSettings<purchases::iap::PersistableState>()->isPayingUser;
}

} // namespace fizzmere::game

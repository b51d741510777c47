/*
 * Resets, compares and merges the player's saved bank, and registers the bank's config, saved
 * state and analytics events with the type system. The merge treats the last free opening as the
 * bank's age: it decides whose coins count, while capacity and flags are merged separately. A new
 * saved field has to be added to the reset, the comparison, the merge and the JSON list alike.
 */
#include "purchases/piggy_bank/PiggyBankData.h"

#include "core/types/TypeRegistry.h"
#include "runtime/configuration/ConfigGetter.h"

#include <algorithm>

namespace fizzmere::purchases::piggy_bank {

void PiggyBankPersistableState::Reset()
{
    // The values below 0 are markers: the manager reads a starting level of 0 or less as not
    // started, and a negative free opening level as none yet.
    startingLevel = -1;
    freeOpenLevel = -1;
    collectedCoins = 0;
    capacity = 0;
    tutorialShown = false;
    unlockVisualsHandled = false;
}

bool PiggyBankPersistableState::DataEqual(const PiggyBankPersistableState& other) const
{
    return startingLevel == other.startingLevel && freeOpenLevel == other.freeOpenLevel &&
           collectedCoins == other.collectedCoins && capacity == other.capacity &&
           tutorialShown == other.tutorialShown && unlockVisualsHandled == other.unlockVisualsHandled;
}

// The last common state is ignored, since the merge needs only the two current ones.
void PiggyBankPersistableState::MergeFromOther(const PiggyBankPersistableState& newest,
                                               const PiggyBankPersistableState*)
{
    MergeOtherIntoThis(newest);
}

void PiggyBankPersistableState::MergeOtherIntoThis(const PiggyBankPersistableState& other)
{
    // Both sides are filling the same bank, so the counts overlap and are not summed: 30 and 50
    // coins give 50.
    if (freeOpenLevel == other.freeOpenLevel)
    {
        startingLevel = std::max(startingLevel, other.startingLevel);
        collectedCoins = std::max(collectedCoins, other.collectedCoins);
    }
    else if (freeOpenLevel < other.freeOpenLevel)
    {
        // The other side has opened its bank since, so its count replaces ours even when smaller:
        // level 10 with 80 coins against level 20 with 5 gives level 20 with 5. In the opposite
        // case ours stay.
        startingLevel = other.startingLevel;
        freeOpenLevel = other.freeOpenLevel;
        collectedCoins = other.collectedCoins;
    }
    capacity = std::max(capacity, other.capacity);
    tutorialShown = tutorialShown || other.tutorialShown;
    unlockVisualsHandled = unlockVisualsHandled || other.unlockVisualsHandled;
}

void RegisterPiggyBankDataTypes(TypeModule& module)
{
    module.Add<PiggyBankConfig>("PiggyBankConfig")
        .Attributes(runtime::ConfigProviderAttribute{"PiggyBankConfig"})
        .Json("Enabled", &PiggyBankConfig::enabled)
        .Json("LevelRequired", &PiggyBankConfig::levelRequired)
        .Json("CoinsPerLevel", &PiggyBankConfig::coinsPerLevel)
        .Json("CoinsPerBooster", &PiggyBankConfig::coinsPerBooster)
        .Json("CoinsRequiredForPaidOpening", &PiggyBankConfig::coinsRequiredForPaidOpening)
        .Json("InitialCapacity", &PiggyBankConfig::initialCapacity)
        .Json("CapacityIncrease", &PiggyBankConfig::capacityIncrease)
        .Json("MaximumCapacity", &PiggyBankConfig::maximumCapacity)
        .Json("InitialInterval", &PiggyBankConfig::initialInterval)
        .Json("Interval", &PiggyBankConfig::interval)
        .Json("OfferItems", &PiggyBankConfig::offerItems);
    // The short keys are the saved format; renaming one cuts off the values already stored under
    // it.
    module.Add<PiggyBankPersistableState>("VelmoraModules.PiggyBank.PiggyBankPersistableState")
        .Implements<player_state::IPersistableState>()
        .Attributes(player_state::SettingsProviderAttribute{"pb", false})
        .Json("sl", &PiggyBankPersistableState::startingLevel)
        .Json("nf", &PiggyBankPersistableState::freeOpenLevel)
        .Json("cc", &PiggyBankPersistableState::collectedCoins)
        .Json("ca", &PiggyBankPersistableState::capacity)
        .Json("ts", &PiggyBankPersistableState::tutorialShown)
        .Json("lu", &PiggyBankPersistableState::unlockVisualsHandled);
    // Holds the two fields for both events below, which add only their own event names.
    module.Add<PiggyBankBasicEvent>("VelmoraModules.PiggyBank.PiggyBankBasicEvent")
        .Base<analytics::BasicEvent>()
        .Field("Content", &PiggyBankBasicEvent::Content)
        .Field("Capacity", &PiggyBankBasicEvent::Capacity);
    module.Add<PiggyBankContentClaimedEvent>("VelmoraModules.PiggyBank.PiggyBankContentClaimedEvent")
        .Base<PiggyBankBasicEvent>()
        .Attributes(analytics::EventAttribute{"piggyBankContentClaimed"});
    module.Add<PiggyBankContentPurchasedEvent>("VelmoraModules.PiggyBank.PiggyBankContentPurchasedEvent")
        .Base<PiggyBankBasicEvent>()
        .Attributes(analytics::EventAttribute{"piggyBankContentPurchased"});
}

} // namespace fizzmere::purchases::piggy_bank

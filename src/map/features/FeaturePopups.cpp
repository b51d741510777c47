/*
 * Decides when the treasure hunt and one life challenge popups may appear, and names their types
 * for the type registry. A popup's constructor puts it in the map popup manager; in a later run
 * the base class's TryShowPopup checks the state of the instance and asks ShouldShowPopup here for
 * the feature's own conditions. Those answers come from the feature's config, the player's
 * progress on the main map and the saved instance data, so nothing is cached between runs.
 */
#include "map/features/FeaturePopups.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "events/treasure_hunt/TreasureHuntManager.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/data/MainProgressionManager.h"
#include "map/features/MapFeatureSideButton.h"
#include "map/features/TreasureHuntTypeCustomData.h"

namespace fizzmere::map {

namespace {

/// The number of the farthest unlocked level of the main map.
int FarthestUnlockedHumanNumber()
{
    // Looked up afresh on each call, so a level unlocked since the last run counts at once.
    return foundation::ManagerRepository::Get<level::IMainProgression>()->GetFarthestUnlockedLevelProxy().HumanNumber();
}

// A template because the two features' configs are separate types that share just the two fields
// read here.
template <class Config>
bool MayStart(const Config& config)
{
    // The required level itself is enough: with levelRequired 20, a farthest level of 19 gives
    // false and 20 gives true. A disabled feature is turned down before the progression is looked
    // up.
    return config.featureEnabled && FarthestUnlockedHumanNumber() >= config.levelRequired;
}

/// The end popups are asked only once the instance is known to end and the player to have taken part.
template <class Manager>
bool EndedUnclaimed(const Manager& manager)
{
    // Null without an activated instance, which makes the answer false. For the end popup, false
    // does not mean that nothing happens: the base then deactivates the instance silently.
    const auto data = manager.MapFeatureCustomData();
    return manager.Config().featureEnabled && data && !data->rewardClaimed;
}

} // namespace

// The manager is copied into the base, not moved, because featureHandler is set from the same
// argument afterwards.
TreasureHuntStartPopup::TreasureHuntStartPopup(Ref<liveops::FeatureManager> featureManager,
                                               Ref<events::TreasureHuntManager> manager)
    : MapFeatureStartPopup(std::move(featureManager), manager), featureHandler(manager)
{
    // Has to stay in this final constructor: the popup manager tells popups apart by their dynamic
    // type, which inside a base constructor would still be the base.
    RegisterWithPopupManager();
}

bool TreasureHuntStartPopup::ShouldShowPopup()
{
    // The weak handle is tested first, so a destroyed feature manager object yields false instead
    // of a null access.
    return featureHandler && MayStart(featureHandler->Config());
}

TreasureHuntSessionStartPopup::TreasureHuntSessionStartPopup(Ref<liveops::FeatureManager> featureManager,
                                                             Ref<events::TreasureHuntManager> manager)
    : MapFeatureSessionStartPopup(std::move(featureManager), manager), featureHandler(manager)
{
    RegisterWithPopupManager();
}

bool TreasureHuntSessionStartPopup::ShouldShowPopup()
{
    // No level check here, since the base asks this for an instance that was activated earlier,
    // and the level was a condition of the start.
    return featureHandler && featureHandler->Config().featureEnabled;
}

TreasureHuntEndPopup::TreasureHuntEndPopup(Ref<liveops::FeatureManager> featureManager,
                                           Ref<events::TreasureHuntManager> manager)
    : MapFeatureEndPopup(std::move(featureManager), manager), featureHandler(manager)
{
    RegisterWithPopupManager();
}

bool TreasureHuntEndPopup::ShouldShowPopup()
{
    // EndedUnclaimed takes a reference; the temporary Ref from Lock keeps the manager alive until
    // the call returns.
    return featureHandler && EndedUnclaimed(*featureHandler.Lock());
}

OneLifeChallengeStartPopup::OneLifeChallengeStartPopup(Ref<liveops::FeatureManager> featureManager,
                                                       Ref<events::OneLifeChallengeManager> manager)
    : MapFeatureStartPopup(std::move(featureManager), manager), featureHandler(manager)
{
    RegisterWithPopupManager();
}

bool OneLifeChallengeStartPopup::ShouldShowPopup()
{
    return featureHandler && MayStart(featureHandler->Config());
}

OneLifeChallengeSessionStartPopup::OneLifeChallengeSessionStartPopup(Ref<liveops::FeatureManager> featureManager,
                                                                     Ref<events::OneLifeChallengeManager> manager)
    : MapFeatureSessionStartPopup(std::move(featureManager), manager), featureHandler(manager)
{
    RegisterWithPopupManager();
}

bool OneLifeChallengeSessionStartPopup::ShouldShowPopup()
{
    return featureHandler && featureHandler->Config().featureEnabled;
}

OneLifeChallengeEndPopup::OneLifeChallengeEndPopup(Ref<liveops::FeatureManager> featureManager,
                                                   Ref<events::OneLifeChallengeManager> manager)
    : MapFeatureEndPopup(std::move(featureManager), manager), featureHandler(manager)
{
    RegisterWithPopupManager();
}

bool OneLifeChallengeEndPopup::ShouldShowPopup()
{
    return featureHandler && EndedUnclaimed(*featureHandler.Lock());
}

// Registers types, not popup objects; the objects register themselves when they are constructed.
void RegisterFeatureTypes(TypeModule& module)
{
    // These four get their registered names from their own Describe functions, so none is given
    // here.
    module
        .Add<MapFeatureInstanceCustomData, TreasureHuntTypeCustomData, TreasureHuntLevelGroup, MapFeatureSideButton>();
    // The popup manager looks up a popup's config entry by this name. Changing the string without
    // the config makes the lookup throw, unless an identifier attribute on the class matches an
    // entry.
    module.Add<TreasureHuntStartPopup>("TreasureHuntStartPopup");
    module.Add<TreasureHuntSessionStartPopup>("TreasureHuntSessionStartPopup");
    module.Add<TreasureHuntEndPopup>("TreasureHuntEndPopup");
    module.Add<OneLifeChallengeStartPopup>("OneLifeChallengeStartPopup");
    module.Add<OneLifeChallengeSessionStartPopup>("OneLifeChallengeSessionStartPopup");
    module.Add<OneLifeChallengeEndPopup>("OneLifeChallengeEndPopup");
}

} // namespace fizzmere::map

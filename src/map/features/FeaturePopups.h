/*
 * Declares the start, session start and end popups of the two map features. The base classes own
 * the flow of showing, activating and ending; these classes add the feature's own condition and a
 * typed handle to its manager. They need both managers at construction, and the map popup manager
 * must exist by then, because the constructors register with it.
 */
#pragma once

#include "map/features/MapFeaturePopups.h"

namespace fizzmere::events {
// Forward declarations suffice for the handles here; the source file includes the full types,
// which it needs to convert a manager to the base's handler type.
class OneLifeChallengeManager;
class TreasureHuntManager;
} // namespace fizzmere::events

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::map {

// The popups of the game's two map features. Their class names are their "PopupConfig" keys.

class TreasureHuntStartPopup final : public MapFeatureStartPopup
{
public:
    TreasureHuntStartPopup(Ref<liveops::FeatureManager> featureManager, Ref<events::TreasureHuntManager> manager);

private:
    // Private although it overrides a protected function: the base calls it through the virtual,
    // and nobody else has to.
    bool ShouldShowPopup() override;
    // The base keeps its own private handle as a MapFeatureHandler; this one keeps the concrete
    // type, whose Config is needed. Being weak, it does not prolong the manager's life.
    Weak<events::TreasureHuntManager> featureHandler;
};

class TreasureHuntSessionStartPopup final : public MapFeatureSessionStartPopup
{
public:
    TreasureHuntSessionStartPopup(Ref<liveops::FeatureManager> featureManager,
                                  Ref<events::TreasureHuntManager> manager);

private:
    bool ShouldShowPopup() override;
    Weak<events::TreasureHuntManager> featureHandler;
};

// When its condition is false, the expired instance is still ended, just without a view.
class TreasureHuntEndPopup final : public MapFeatureEndPopup
{
public:
    TreasureHuntEndPopup(Ref<liveops::FeatureManager> featureManager, Ref<events::TreasureHuntManager> manager);

private:
    bool ShouldShowPopup() override;
    Weak<events::TreasureHuntManager> featureHandler;
};

class OneLifeChallengeStartPopup final : public MapFeatureStartPopup
{
public:
    OneLifeChallengeStartPopup(Ref<liveops::FeatureManager> featureManager,
                               Ref<events::OneLifeChallengeManager> manager);

private:
    bool ShouldShowPopup() override;
    Weak<events::OneLifeChallengeManager> featureHandler;
};

class OneLifeChallengeSessionStartPopup final : public MapFeatureSessionStartPopup
{
public:
    OneLifeChallengeSessionStartPopup(Ref<liveops::FeatureManager> featureManager,
                                      Ref<events::OneLifeChallengeManager> manager);

private:
    bool ShouldShowPopup() override;
    Weak<events::OneLifeChallengeManager> featureHandler;
};

class OneLifeChallengeEndPopup final : public MapFeatureEndPopup
{
public:
    OneLifeChallengeEndPopup(Ref<liveops::FeatureManager> featureManager, Ref<events::OneLifeChallengeManager> manager);

private:
    bool ShouldShowPopup() override;
    Weak<events::OneLifeChallengeManager> featureHandler;
};

/// The types of the map features folder.
void RegisterFeatureTypes(TypeModule& module);

} // namespace fizzmere::map

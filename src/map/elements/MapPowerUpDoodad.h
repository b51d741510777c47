#pragma once

#include "core/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "map/elements/GameFeaturesManager.h"

#include <string>
#include <vector>

namespace fizzmere {
class Fiber;
class SkeletonPlayer;
} // namespace fizzmere
namespace fizzmere::ui {
class UILabel;
class UITextureQuad;
} // namespace fizzmere::ui

namespace fizzmere::map {

/// A character on the map that stands for a booster or a feature, and does a trick when it is tapped. While locked it
/// is a slab that tells how to unlock it; at present every doodad unlocks as it starts.
class MapPowerUpDoodad : public Component
{
public:
    /// The bubble stays within this distance of the map's middle, so that it fits a narrow screen.
    static constexpr float MAX_MAP_X_VALUE = 160;

    enum class UnlockType
    {
        Booster,
        Feature,
    };

    enum class AnimateInFromDirection
    {
        None,
        Left,
        Right,
    };

    MapPowerUpDoodad();

    static void Describe(TypeBuilder<MapPowerUpDoodad>& type);

    /// It never locks again: false does nothing.
    void ToggleUnlockedStatus(bool isUnlocked, bool playUnlockAnimation);

private:
    void OnStarted() override;
    void OnDestroyed() override;
    void OnClicked();

    void WriteBubbleTexts() const;
    void ShowAsUnlocked(bool isUnlocked);
    void PlayRandomAnimation() const;
    void RandomizeHover() const;
    Routine ShowBubble();
    Routine AnimateUnlocking();
    Routine BringInCharacter();

    UnlockType unlockType = UnlockType::Booster;
    FeatureType featureType = FeatureType::None;
    std::string idleAnimation = "idle";
    bool playIdleAnimation = true;
    bool playRandomAnimation = true;
    AnimateInFromDirection flyInFrom = AnimateInFromDirection::None;

    Weak<ui::UITextureQuad> questionMarkSlab;
    Weak<SceneObject> speechBubble;
    Weak<ui::UILabel> titleLable;
    Weak<ui::UILabel> bodyLabel;
    Weak<ui::UILabel> levelRequirementLabel;
    Weak<SkeletonPlayer> character;
    Weak<SceneObject> characterPivot;
    std::vector<Weak<SceneObject>> objectsToReveal;
    Weak<SceneObject> objectPivot;

    bool canInteractWithDoodads = false;

    /// Runs the bubble or the unlocking.
    Ref<Fiber> fiber;
};

} // namespace fizzmere::map

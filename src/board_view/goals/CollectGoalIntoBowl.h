#pragma once

#include "board_view/goals/CollectGoalAnimator.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>

namespace fizzmere {
class Bone;
class Skeleton;
class Slot;
} // namespace fizzmere

namespace fizzmere::board_view {

class SoundReference;

/// The pieces pile up in a bowl that is part of the character's skeleton, and are eaten when the goals are met.
class CollectGoalIntoBowl : public ScalingCollectGoalAnimator
{
public:
    struct PieceIdToSlotName
    {
        std::string id;

        /// The attachment that stands for the piece in a place of the bowl.
        std::string spineImageId;
    };

    /// Hides the rest of the character from now on.
    void ActivateShowBowlOnly();

    static void Describe(TypeBuilder<CollectGoalIntoBowl>& type);

    /// Empty for a bowl that stays full.
    std::string eatAnimation;

private:
    /// Shared by the bowl animators of one character.
    struct Contents
    {
        std::vector<std::string> items;
        bool isGoalComplete = false;
    };

    struct Place
    {
        Weak<Bone> bone;
        Weak<Slot> slot;
        Pose2 pose;
    };

    void Initialized() override;
    void Destroyed() override;
    Vector3 GetTargetPosition(const Flight& flight) override;
    void CollectEnded(const Flight& flight, bool isLast) override;
    void FixBowlPose();
    void ShowContents() const;
    void HideAllButTheBowl() const;
    Skeleton& GetSkeleton() const;

    // The places, in filling order.
    std::vector<std::string> bowlBoneNames;
    std::vector<std::string> bowlSlotNames;
    std::vector<PieceIdToSlotName> pieceIdToSlotNames;

    // What draws the bowl itself.
    std::vector<std::string> bowlImageSlots;
    std::vector<std::string> bowlImageAttachments;

    /// Its first keys say where the places are, whatever else the character plays. It may be empty.
    std::string bonePoseAnimation;
    Weak<SoundReference> eatSound;
    float eatSoundDelay = 0;
    Weak<SoundReference> pieceIntoBowlSound;

    std::vector<Place> places;
    std::shared_ptr<Contents> contents;
};

} // namespace fizzmere::board_view

/*
 * Ties each running flight to a rat object for as long as the piece is being collected, and gives
 * each arriving piece a coroutine for the hug and the walk to the exit.
 */
#pragma once

#include "board_view/goals/WalkingCreatureAnimator.h"

#include <map>

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::board_view {

class SoundReference;

/// Every piece flies as a rat, gets a hug from the character, and runs off.
class CollectGoalRats : public WalkingCreatureAnimator
{
public:
    static void Describe(TypeBuilder<CollectGoalRats>& type);

private:
    void Initialized() override;
    void Destroyed() override;
    void CollectStarted(const Flight& flight) override;
    void CollectMoved(const Flight& flight, float t) override;
    void CollectEnded(const Flight& flight, bool isLast) override;
    void Arrive(const Flight& flight) override;
    Routine Rat(Weak<SceneObject> rat);

    Weak<SceneObject> collectedRatPrefab;
    Weak<SkeletonPlayer> huggingRat;
    std::string ratSavedAnim;
    Weak<ui::UIElement> ratDropArea;
    float huggingDuration = 0;
    Weak<SoundReference> hugRatSound;

    // Keyed by address, so a Flight must not move between CollectStarted and CollectEnded. The
    // pointer only serves for lookup and is not followed.
    std::map<const Flight*, Weak<SceneObject>> flyingRats;
};

} // namespace fizzmere::board_view

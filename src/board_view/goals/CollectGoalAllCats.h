#pragma once

#include "board/rules/components/Colorable.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace fizzmere {
class ClipPlayer;
class Fiber;
class SkeletonPlayer;
} // namespace fizzmere

namespace fizzmere::board {
class CollectGoal;
}

namespace fizzmere::board_view {

class CollectGoalCharacter;
class CollectGoalCharacterDatabase;

/// A small figure that pops out of a box when one of its pieces lands.
class CollectGoalBoxCharacter : public Component
{
public:
    void Initialize(const CollectGoalCharacterDatabase& database);

    /// By colour or, for a piece without one, by the goals of the character that it stands for.
    bool CollectEntityMatch(const board::Entity& entity) const;

    /// Does nothing while it is still popping up.
    void Ping(const AnimationCurve& curve);

    static void Describe(TypeBuilder<CollectGoalBoxCharacter>& type);

private:
    void Update() override;

    Weak<SkeletonPlayer> spine;
    Weak<SceneObject> animationPivot;
    Weak<SceneObject> hiddenLocation;
    Weak<SceneObject> shownLocation;
    std::string pingAnimation;
    board::ColorType color = board::ColorType::Red;
    Ref<CollectGoalCharacter> goalCharacterType;

    std::vector<std::string> collectedIds;
    Ref<Fiber> animFiber;
};

/// One character that stands for the cats of every colour, which hide in its box.
class CollectGoalAllCats : public Component
{
public:
    static void Describe(TypeBuilder<CollectGoalAllCats>& type);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnGoalCollected(board::Entity& piece, board::CollectGoal& goal);

    Weak<CollectGoalCharacter> character;
    std::vector<Weak<CollectGoalBoxCharacter>> boxCharacters;
    AnimationCurve pingCurve;
    Weak<ClipPlayer> hitAnimation;
};

} // namespace fizzmere::board_view

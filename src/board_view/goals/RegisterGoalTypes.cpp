/*
 * Describes the goal types to a TypeModule under registered names. Types with a Describe of their
 * own, such as WalkingCreatureAnimator, are only listed, and supply their name, base and fields
 * there. The plain data structs and CollectGoalCustomIcon are spelled out here field by field.
 */
#include "board_view/goals/RegisterGoalTypes.h"

#include "board_view/audio/SoundReference.h"
#include "board_view/goals/CollectGoalAllCats.h"
#include "board_view/goals/CollectGoalBubbles.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "board_view/goals/CollectGoalCreator.h"
#include "board_view/goals/CollectGoalHitCharacter.h"
#include "board_view/goals/CollectGoalIcon.h"
#include "board_view/goals/CollectGoalIntoBowl.h"
#include "board_view/goals/CollectGoalKittens.h"
#include "board_view/goals/CollectGoalPreview.h"
#include "board_view/goals/CollectGoalRats.h"
#include "board_view/goals/GoalPiece.h"
#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::board_view {

void RegisterGoalTypes(TypeModule& module)
{
    using Database = CollectGoalCharacterDatabase;
    module.Add<Database>("CollectGoalCharacterDatabase").Field("characters", &Database::characters);
    // Nested types are registered under "Outer.Inner" names, each by an Add of its own, since
    // describing the outer type's fields does not describe the struct inside it.
    module.Add<Database::Character>("CollectGoalCharacterDatabase.Character")
        .Field("name", &Database::Character::name)
        .Field("order", &Database::Character::order)
        .Field("characterPrefab", &Database::Character::characterPrefab)
        .Field("collectGoals", &Database::Character::collectGoals)
        .Field("defaultCollectAnimator", &Database::Character::defaultCollectAnimator)
        .Field("containedCharacters", &Database::Character::containedCharacters);
    // The registered field names need not match the members: "EntityType" stands for entityType
    // here, while the fields above use the member's spelling. The string is separate from the
    // member pointer, so renaming a member leaves the registered name as it was.
    module.Add<Database::CharacterCollectGoal>("CollectGoalCharacterDatabase.CharacterCollectGoal")
        .Field("EntityType", &Database::CharacterCollectGoal::entityType)
        .Field("CollectAnimation", &Database::CharacterCollectGoal::collectAnimation);

    module.Add<CollectGoalCreator, CollectGoalCharacter, CollectGoalAllCats, CollectGoalBoxCharacter>();
    module.Add<CollectGoalIcon, CollectGoalIconArea, CollectGoalPreview, CollectGoalPreviewIcon>();
    // CollectGoalCustomIcon has no Describe in its class, so its base has to be given here as well
    // as its field.
    module.Add<CollectGoalCustomIcon>("CollectGoalCustomIcon")
        .Base<Component>()
        .Field("customIconPrefab", &CollectGoalCustomIcon::customIconPrefab);

    module.Add<CollectGoalAnimator, ScalingCollectGoalAnimator, CollectGoalBubbles, CollectGoalIntoBowl>();
    module.Add<CollectGoalHitCharacter, CollectGoalLayerCake>();
    module.Add<WalkingCreatureAnimator, KittenAnimator, CollectGoalKittens, CollectGoalKittenBox, CollectGoalRats>();
    module.Add<CollectGoalHitCharacter::HitAnimation>("CollectGoalHitCharacter.HitAnimation")
        .Field("animation", &CollectGoalHitCharacter::HitAnimation::animation)
        .Field("sound", &CollectGoalHitCharacter::HitAnimation::sound);
    // The registered name and the C++ type are tied together only by this call, so a new member of
    // the struct stays unknown to the registry until it gets a Field line here.
    module.Add<CollectGoalIntoBowl::PieceIdToSlotName>("CollectGoalIntoBowl.PieceIdToSlotName")
        .Field("id", &CollectGoalIntoBowl::PieceIdToSlotName::id)
        .Field("spineImageId", &CollectGoalIntoBowl::PieceIdToSlotName::spineImageId);
}

} // namespace fizzmere::board_view

/*
 * Hides its scene object on creation, then shows it and plays the piggy's animation on activation,
 * either directly or after asking the bank's manager.
 */
#include "purchases/piggy_bank/PiggyBankCollector.h"

#include "board_view/animation/SpineExtensions.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/boot/ManagerRepository.h"
#include "purchases/piggy_bank/PiggyBankManager.h"

namespace fizzmere::purchases::piggy_bank {

using foundation::ManagerRepository;

void PiggyBankCollector::OnCreated()
{
    Owner()->SetActive(false);
}

void PiggyBankCollector::Activate()
{
    // Comes before the check, so the object appears even if the piggy is gone; only the animation
    // is skipped.
    Owner()->SetActive(true);
    if (piggy && piggy->IsValid())
        board_view::SpineExtensions::PlayAnimation(*piggy, 0, animationName, false, true);
}

void PiggyBankCollector::TriggerAnimationIfFeatureIsActive()
{
    // Has is tested first because the manager may not be registered; Get is then not reached.
    if (ManagerRepository::Has<PiggyBankManager>() && ManagerRepository::Get<PiggyBankManager>()->IsActive())
        Activate();
}

void PiggyBankCollector::Describe(TypeBuilder<PiggyBankCollector>& type)
{
    type.Name("PiggyBankCollector")
        .Base<Component>()
        .Field("piggy", &PiggyBankCollector::piggy)
        .Field("animationName", &PiggyBankCollector::animationName);
}

} // namespace fizzmere::purchases::piggy_bank

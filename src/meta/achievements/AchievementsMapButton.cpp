/*
 * Polls the achievements manager for its unclaimed count and shows that count as a badge, and
 * opens the achievements view on a click. Nothing here listens for completions or claims, so the
 * badge changes at the next UpdateOncePerSecond.
 */
#include "meta/achievements/AchievementsMapButton.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/boot/ManagerRepository.h"
#include "meta/achievements/AchievementsView.h"
#include "meta/achievements/IAchievementsManager.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {

void AchievementsMapButton::Describe(TypeBuilder<AchievementsMapButton>& type)
{
    type.Name("AchievementsMapButton")
        .Base<map::SideMapButton>()
        .Field("badge", &AchievementsMapButton::badge)
        .Field("badgeNumber", &AchievementsMapButton::badgeNumber);
}

void AchievementsMapButton::Setup()
{
    Clicked.Subscribe(this, &AchievementsMapButton::ShowAchievements);
}

void AchievementsMapButton::UpdateOncePerSecond()
{
    const int unclaimed = foundation::ManagerRepository::Get<IAchievementsManager>()->GetTotalUnclaimedAchievements();
    badge->SetActive(unclaimed > 0);
    // At zero the badge is already hidden, so the old number may stay in the label until a new
    // count replaces it.
    if (unclaimed > 0)
        badgeNumber->SetText(std::to_string(unclaimed));
}

void AchievementsMapButton::ShowAchievements()
{
    ui::UIViewManager::Instance()->ShowView<AchievementsView>();
}

} // namespace fizzmere::meta

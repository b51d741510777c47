#include "meta/achievements/AchievementsMapButton.h"

#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "meta/achievements/AchievementsView.h"
#include "meta/achievements/IAchievementsManager.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {

void AchievementsMapButton::Describe(TypeBuilder<AchievementsMapButton>& type)
{
    type.Name("AchievementsMapButton")
        .Base<Component>()
        .Field("badge", &AchievementsMapButton::badge)
        .Field("badgeNumber", &AchievementsMapButton::badgeNumber)
        .Method("Clicked", &AchievementsMapButton::Clicked);
}

void AchievementsMapButton::OnStarted()
{
    fiber = New<Fiber>();
    fiber->Start(Tick());
}

void AchievementsMapButton::OnDestroyed()
{
    if (fiber)
        fiber->Terminate();
}

Routine AchievementsMapButton::Tick()
{
    while (true)
    {
        UpdateOncePerSecond();
        co_yield FiberHelper::Wait(1);
    }
}

void AchievementsMapButton::UpdateOncePerSecond()
{
    const int unclaimed = foundation::ManagerRepository::Get<IAchievementsManager>()->GetTotalUnclaimedAchievements();
    badge->SetActive(unclaimed > 0);
    if (unclaimed > 0)
        badgeNumber->SetText(std::to_string(unclaimed));
}

void AchievementsMapButton::Clicked()
{
    ui::UIViewManager::Instance()->ShowView<AchievementsView>();
}

} // namespace fizzmere::meta

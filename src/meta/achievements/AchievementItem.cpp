/*
 * Fills one achievement row from the manager's current state and plays the change from claimable
 * to claimed. Initialize reads the reward, progress and claim, and sets texts, bar and visible
 * parts from them. A click only raises OnClaimClick with the row; claiming is left to the
 * subscriber, and AnimateRewards then leads to the tick.
 */
#include "meta/achievements/AchievementItem.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "meta/achievements/AchievementAsset.h"
#include "popups/rewards/RewardGrid.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/modifiers/UIFillModifier.h"

namespace fizzmere::meta {

using ThresholdType = AchievementAsset::ThresholdType;

namespace {

constexpr float StampDuration = 0.3f;
constexpr float StampStartScale = 0.7f;

} // namespace

// ClaimClicked is registered as a method so that it can be reached by name; nothing in this class
// calls it directly.
void AchievementItem::Describe(TypeBuilder<AchievementItem>& type)
{
    type.Name("AchievementItem")
        .Base<Component>()
        .Field("title", &AchievementItem::title)
        .Field("description", &AchievementItem::description)
        .Field("progress", &AchievementItem::progress)
        .Field("amountLabel", &AchievementItem::amountLabel)
        .Field("CheckMark", &AchievementItem::CheckMark)
        .Field("RewardPivot", &AchievementItem::RewardPivot)
        .Field("ClaimButton", &AchievementItem::ClaimButton)
        .Field("StampEffect", &AchievementItem::StampEffect)
        .Field("rewardGrid", &AchievementItem::rewardGrid)
        .Field("progressBar", &AchievementItem::progressBar)
        .Field("stampCurve", &AchievementItem::stampCurve)
        .Method("ClaimClicked", &AchievementItem::ClaimClicked);
}

void AchievementItem::OnEnabled()
{
    // The effect stays hidden until AnimCheckMark switches it on, so a row that was claimed
    // earlier shows its tick without the stamp.
    if (StampEffect)
        StampEffect->SetActive(false);
}

void AchievementItem::OnDestroyed()
{
    // The stamp's routine uses this row's members, so it must not run on after the row is gone.
    if (checkMarkFiber)
        checkMarkFiber->Terminate();
}

void AchievementItem::Initialize(Ref<AchievementAsset> shown)
{
    achievement = std::move(shown);
    const auto achievements = foundation::ManagerRepository::Get<IAchievementsManager>();
    reward = achievements->GetRewardForAchievement(*achievement);
    // An achievement without a configured reward comes back with an empty list, on which front()
    // would be invalid.
    if (!reward.rewards.empty())
    {
        rewardGrid->Initialize(reward.rewards, true);
        // The label shows the first reward's amount only, while the grid receives them all.
        amountLabel->SetText(L::FormatNumber(reward.rewards.front().amount));
    }

    title->SetText(achievement->FormattedTitle());
    description->SetText(achievement->FormattedDescription());

    const bool completed = achievements->IsAchievementCompleted(*achievement);
    const bool claimed = achievements->IsAchievementClaimed(*achievement);
    const int done = achievements->GetAchievementProgress(*achievement);
    const int threshold = achievement->objectiveThreshold;
    if (completed)
    {
        progress->SetText(L::Get("Completed"));
        progressBar->SetFillAmount(1);
    }
    else if (achievement->thresholdType == ThresholdType::ValueInSingleEventExact)
    {
        // An exact target is met or not, so the row counts to 1 and a near miss such as 39 of 40
        // does not look like progress.
        const int met = done >= threshold ? 1 : 0;
        progress->SetText(std::to_string(met) + "/1");
        progressBar->SetFillAmount(static_cast<float>(met));
    }
    else
    {
        progress->SetText(L::FormatNumber(done) + "/" + L::FormatNumber(threshold));
        // The casts keep the fraction: 3 of 4 fills 0.75, where whole numbers would give 0. The
        // threshold test avoids dividing by zero.
        progressBar->SetFillAmount(
            threshold > 0 ? std::min(static_cast<float>(done) / static_cast<float>(threshold), 1.0f) : 1.0f);
    }

    // Open shows the reward alone, claimable shows the reward and the button, and claimed shows
    // the tick alone.
    RewardPivot->SetActive(!(completed && claimed));
    CheckMark->SetActive(claimed);
    ClaimButton->SetActive(completed && !claimed);
}

Routine AchievementItem::AnimateRewards()
{
    // Button and tick are hidden before the flight, so the row cannot be claimed again meanwhile
    // and the tick appears only after the reward has landed.
    CheckMark->SetActive(false);
    ClaimButton->SetActive(false);
    co_yield rewardGrid->Animate(false, false);
    ShowCheckMark();
}

void AchievementItem::ShowCheckMark()
{
    if (!checkMarkFiber)
        checkMarkFiber = New<Fiber>();
    // The stamp runs in the row's own fiber, so AnimateRewards ends without waiting for it.
    checkMarkFiber->Start(AnimCheckMark());
}

Routine AchievementItem::AnimCheckMark()
{
    CheckMark->SetActive(true);
    StampEffect->SetActive(true);
    RewardPivot->SetActive(false);
    ClaimButton->SetActive(false);
    co_yield FiberAnimation::ScaleTransform(CheckMark, Vector3(StampStartScale), Vector3(1), stampCurve, StampDuration);
}

} // namespace fizzmere::meta

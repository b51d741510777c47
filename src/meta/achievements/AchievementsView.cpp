/*
 * Lists the achievements as rows and pays out the reward of a row whose claim button is clicked.
 * Each time the view is about to appear, UpdateTable rebuilds the rows in the order of
 * SortedForDisplay, and LateUpdate then fades those at the list's edges. A click reaches
 * ClaimClicked, which runs ClaimReward on claimFiber: it gives the items, marks the achievement
 * claimed, syncs the settings and lets the row animate. The manager holds progress and claims; the
 * view keeps only weak references to its rows.
 */
#include "meta/achievements/AchievementsView.h"

#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "meta/achievements/AchievementAsset.h"
#include "meta/achievements/AchievementItem.h"
#include "meta/bonus_drops/BonusDropUI.h"
#include "player_state/settings/IUserSettings.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/core/Shop.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIListPanel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIWidget.h"

#include <algorithm>

namespace fizzmere::meta {

using foundation::ManagerRepository;
using ThresholdType = AchievementAsset::ThresholdType;

namespace {

Ref<IAchievementsManager> Achievements()
{
    return ManagerRepository::Get<IAchievementsManager>();
}

float CompletionFraction(const IAchievementsManager& achievements, const AchievementAsset& achievement)
{
    const int threshold = achievement.objectiveThreshold;
    // Progress of 3 with a threshold of 4 gives 0.75. A threshold below 1 gives 0, which avoids a
    // division by zero.
    const float fraction = threshold < 1 ? 0.0f
                                         : static_cast<float>(achievements.GetAchievementProgress(achievement)) /
                                               static_cast<float>(threshold);
    if (achievement.thresholdType == ThresholdType::ValueInSingleEventExact)
        return fraction >= static_cast<float>(threshold) ? 1.0f : 0.0f;
    return fraction;
}

} // namespace

void AchievementsView::Describe(TypeBuilder<AchievementsView>& type)
{
    type.Name("AchievementsView")
        .Base<UIView>()
        .Field("itemTemplate", &AchievementsView::itemTemplate)
        .Field("itemList", &AchievementsView::itemList)
        .Field("bonusDropUI", &AchievementsView::bonusDropUI)
        .Method("ButtonExitClicked", &AchievementsView::ButtonExitClicked);
}

// Splits the achievements into three groups and joins them at the end. The claimable and the
// claimed ones keep the manager's order; only the open ones are sorted.
std::vector<Ref<AchievementAsset>> AchievementsView::SortedForDisplay()
{
    const auto achievements = Achievements();
    std::vector<Ref<AchievementAsset>> claimable, open, claimed;
    for (const Ref<AchievementAsset>& achievement : achievements->GetAllAchievements())
    {
        if (!achievements->IsAchievementCompleted(*achievement))
            open.push_back(achievement);
        else if (achievements->IsAchievementClaimed(*achievement))
            claimed.push_back(achievement);
        else
            claimable.push_back(achievement);
    }
    // A stable sort leaves open achievements of equal fraction in the manager's order, so rows
    // without progress do not change places between two openings.
    std::stable_sort(open.begin(), open.end(), [&](const auto& a, const auto& b) {
        return CompletionFraction(*achievements, *a) > CompletionFraction(*achievements, *b);
    });
    claimable.insert(claimable.end(), open.begin(), open.end());
    claimable.insert(claimable.end(), claimed.begin(), claimed.end());
    return claimable;
}

void AchievementsView::ViewLoad(const ui::ViewParameters&)
{
    // The fibers are made once and kept if the view loads again.
    if (!animCoinsFiber)
        animCoinsFiber = New<Fiber>();
    if (!claimFiber)
        claimFiber = New<Fiber>();
    bonusDropUI->UpdateUI();
}

void AchievementsView::ViewWillAppear()
{
    // Obtained here and released in ViewDidDisappear, so the overlay stays until the view is gone.
    // The two calls must remain a pair.
    ObtainOverlay<popups::CurrencyOverlay>();
    UpdateTable();
}

void AchievementsView::ViewWillDisappear()
{
    // A running claim is not stopped here; claimFiber is terminated in OnDestroyed.
    animCoinsFiber->Terminate();
}

void AchievementsView::ViewDidDisappear()
{
    ReleaseOverlay<popups::CurrencyOverlay>();
}

void AchievementsView::OnDestroyed()
{
    // Both fibers are made in ViewLoad, so they are null if the view is destroyed without having
    // been loaded.
    if (claimFiber)
        claimFiber->Terminate();
    if (animCoinsFiber)
        animCoinsFiber->Terminate();
}

void AchievementsView::LateUpdate()
{
    // The list clips nothing, so a row fades out as it scrolls past the list's edges rather than run over the frame.
    const SceneObject& list = *itemList->Owner();
    const float halfList = ui::GetElementSize(list).y / 2;
    for (const Weak<AchievementItem>& row : rows)
    {
        // The references are weak, so a row may have been destroyed since UpdateTable stored it.
        if (!row)
            continue;
        // The row's position is brought into the list's own space, where the list reaches from
        // -halfList to halfList.
        const float y = list.InverseTransformPoint(row->Owner()->Position()).y;
        const float halfRow = ui::GetElementSize(*row->Owner()).y / 2;
        // The height of the row that lies within the list; it is negative for a row wholly beyond
        // an edge, which the clamp below turns into alpha 0.
        const float inside = std::min(y + halfRow, halfList) - std::max(y - halfRow, -halfList);
        // Gone before it reaches what lies around the list.
        constexpr float GoneBelow = 0.8f;
        // With a list 600 high and a row 100 high centred at y 260, the row spans 210 to 310 and
        // 90 of it is inside. That is 0.9 of the row, so alpha is (0.9 - 0.8) / 0.2 = 0.5.
        const float alpha = std::clamp((inside / (2 * halfRow) - GoneBelow) / (1 - GoneBelow), 0.0f, 1.0f);
        // This sets the alpha of every widget in the row, so an alpha that other code gives one of
        // them is replaced at the next LateUpdate. Widgets that already have the value are left
        // alone.
        for (const Weak<ui::UIWidget>& widget : row->Owner()->GetComponentsInChildren<ui::UIWidget>())
            if (widget->Alpha() != alpha)
                widget->SetAlpha(alpha);
    }
}

// Called from ViewWillAppear alone, so a row claimed while the view is open keeps its place until
// the view next appears.
void AchievementsView::UpdateTable()
{
    rows.clear();
    itemList->BeginAdding();
    for (const Ref<AchievementAsset>& achievement : SortedForDisplay())
    {
        const Weak<AchievementItem> row = Instantiate(itemTemplate);
        // Set explicitly, so that the row shows even if the template itself is kept inactive.
        row->Owner()->SetActive(true);
        itemList->AddToContent(ui::GetElement(*row));
        row->OnClaimClick.Subscribe(this, &AchievementsView::ClaimClicked);
        rows.push_back(row);
        row->Initialize(achievement);
    }
    itemList->EndAdding();
    // Past the top, which the list's limits turn into its first row.
    itemList->SetScroll(-(itemList->TotalContentSize() + Vector2(0, 180)));
}

void AchievementsView::ClaimClicked(AchievementItem& row)
{
    // The routine gets a weak reference because it runs on over several frames, in which the row
    // may be destroyed.
    claimFiber->Start(ClaimReward(Weak<AchievementItem>(&row)));
}

Routine AchievementsView::ClaimReward(Weak<AchievementItem> row)
{
    ui::UICamera::DisableInput();
    // Input is given back through the fiber's exit action rather than by a last line, so that it
    // does not depend on the routine reaching its end.
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};

    const Ref<AchievementAsset> achievement = row->Achievement();
    const auto shop = ManagerRepository::Get<purchases::IShop>();
    const purchases::Context context{
        .sourceCategory = "AchievementClaimed", .sourceDetails = achievement->Id(), .location = "Achievements"};
    // No yield stands between giving the items and marking the claim, so the fiber cannot be left
    // halfway with only one of them done. The sync comes after both and so covers both, and the
    // animation comes last because nothing depends on it.
    for (const player_state::ItemAmount& item : row->Reward().rewards)
        shop->Give(purchases::InventoryGameItemConsumer::AmountOf(item.itemId, item.amount), context);

    Achievements()->ClaimAchievement(*achievement);
    ManagerRepository::Get<player_state::IUserSettings>()->SyncUserSettings();
    co_yield row->AnimateRewards();
}

} // namespace fizzmere::meta

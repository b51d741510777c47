/*
 * Runs the VIP dialogs: one announces the programme, one sells it and one pays its rewards. A
 * purchase goes through the shop and then opens the paying view. There UpdateUIFromState picks the
 * claim or the wait state and starts it on logicFiber, while the stanchion and calendar move on
 * animFiber. The routines do not switch state themselves: they set needUpdateUI, and the next
 * Update refreshes from VipManager. VipManager must exist before the selling or the paying view
 * loads.
 */
#include "purchases/vip/VipProgramViews.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/shop/ShopManager.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/widgets/Buttons.h"
#include "popups/widgets/DialogFrame.h"
#include "purchases/core/Shop.h"
#include "purchases/core/ShopItemConverter.h"
#include "purchases/shop/ShopItemIdentifier.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/vip/VipBox.h"
#include "purchases/vip/VipManager.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/views/ViewParts.h"

namespace fizzmere::purchases {

using foundation::ManagerRepository;

namespace {

constexpr std::string_view BonusTag = "VipBonus";

using ui::SetActive;

void SetText(const Weak<ui::UILabel>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

AnimationCurve EaseInOut()
{
    return AnimationCurve::EaseInOut(0, 0, 1, 1);
}

} // namespace

void VipProgramUnlockedView::Describe(TypeBuilder<VipProgramUnlockedView>& type)
{
    type.Name("VipProgramUnlockedView").Base<UIView>().Method("Dismiss", &VipProgramUnlockedView::Dismiss);
}

void VipProgramNotSubscriberView::Describe(TypeBuilder<VipProgramNotSubscriberView>& type)
{
    type.Name("VipProgramNotSubscriberView")
        .Base<UIView>()
        .Field("pivot_locked", &VipProgramNotSubscriberView::pivot_locked)
        .Field("pivot_unlocked", &VipProgramNotSubscriberView::pivot_unlocked)
        .Field("lockedDescriptionPart2", &VipProgramNotSubscriberView::lockedDescriptionPart2)
        .Field("bonusDescriptionLocked", &VipProgramNotSubscriberView::bonusDescriptionLocked)
        .Field("bonusDescriptionUnlocked", &VipProgramNotSubscriberView::bonusDescriptionUnlocked)
        .Field("daysDescriptionPart1", &VipProgramNotSubscriberView::daysDescriptionPart1)
        .Field("buyButton", &VipProgramNotSubscriberView::buyButton)
        .Method("ButtonCloseClicked", &VipProgramNotSubscriberView::ButtonCloseClicked)
        .Method("ButtonBuyClicked", &VipProgramNotSubscriberView::ButtonBuyClicked);
}

void VipProgramNotSubscriberView::ViewLoad(const ui::ViewParameters&)
{
    processingPurchase = false;
    // A pooled view has filled its labels before: their formats are those of the template.
    if (authoredTexts.empty())
        for (const Weak<ui::UILabel>& label :
             {lockedDescriptionPart2, bonusDescriptionLocked, bonusDescriptionUnlocked})
            if (label)
                authoredTexts.emplace_back(label, label->Text());
    // Looks the label up among the saved formats, translates the format and fills in the value; a
    // label that was not set when the formats were saved is passed over.
    const auto formatted = [&](const Weak<ui::UILabel>& label, const std::string& value) {
        for (const auto& [authored, text] : authoredTexts)
            if (authored == label)
                SetText(label, Format(L::Get(text), value));
    };

    const Ref<VipManager> vip = VipManager::Instance();
    const bool unlocked = vip->IsVipProgramUnlocked();
    SetActive(pivot_locked, !unlocked);
    SetActive(pivot_unlocked, unlocked);
    const std::string days = std::to_string(VipManager::TotalSubscriptionDays);
    formatted(bonusDescriptionLocked, days);
    formatted(bonusDescriptionUnlocked, days);
    SetText(daysDescriptionPart1, days);
    if (unlocked && buyButton)
    {
        const auto item = ManagerRepository::Get<player_state::IShopManager>()->GetShopItem(ShopItemIdentifier::Vip);
        const auto products =
            ManagerRepository::Has<iap::IProducts>() ? ManagerRepository::Get<iap::IProducts>() : nullptr;
        buyButton->SetTitle(item ? item->FormattedPricePreferIAP(products) : "-");
    }
    if (!unlocked)
        formatted(lockedDescriptionPart2, std::to_string(vip->LevelRequiredForVip()));
}

void VipProgramNotSubscriberView::ButtonBuyClicked()
{
    // Each tap starts a routine of its own; Purchase itself turns away those that come while one
    // runs.
    FiberCtrl::Pool().Run(Purchase());
}

void VipProgramNotSubscriberView::DismissView(const std::string& buttonName)
{
    // A closing view is left alone, so that a late call neither closes it twice nor opens the
    // subscriber view a second time.
    if (processingPurchase || IsClosing())
        return;
    Close(0);
    if (buttonName == "buy")
        ui::UIViewManager::Instance()->ShowView<VipProgramSubscriberView>();
}

Routine VipProgramNotSubscriberView::Purchase()
{
    if (processingPurchase)
        co_return;
    processingPurchase = true;
    // Registered after the check above, so that a rejected tap does not clear the flag of the
    // purchase that is running. It covers the early ways out, such as a missing item or a failed
    // purchase.
    co_yield Fiber::OnExit{[this] { processingPurchase = false; }};

    // Without the shop item there is nothing to sell.
    const auto item = ManagerRepository::Get<player_state::IShopManager>()->GetShopItem(ShopItemIdentifier::Vip);
    if (!item)
        co_return;
    const auto result = New<IShop::Outcome>();
    co_yield ManagerRepository::Get<IShop>()->Purchase(ShopItemConverter::ToPurchase(*item), item->type, result);
    // Cleared before the end of the routine because DismissView below does nothing while it is
    // set.
    processingPurchase = false;
    if (!result->value.success)
        co_return;
    co_yield FiberHelper::Wait(SecondsBeforeSubscriberView);
    DismissView("buy");
}

void VipProgramSubscriberView::Describe(TypeBuilder<VipProgramSubscriberView>& type)
{
    type.Name("VipProgramSubscriberView")
        .Base<UIView>()
        .Field("waitTimer", &VipProgramSubscriberView::waitTimer)
        .Field("pivot_claim", &VipProgramSubscriberView::pivot_claim)
        .Field("pivot_wait", &VipProgramSubscriberView::pivot_wait)
        .Field("pivot_sync", &VipProgramSubscriberView::pivot_sync)
        .Field("daysDescriptionPart1", &VipProgramSubscriberView::daysDescriptionPart1)
        .Field("stanchion", &VipProgramSubscriberView::stanchion)
        .Field("calender", &VipProgramSubscriberView::calender)
        .Field("dialog", &VipProgramSubscriberView::dialog)
        .Field("box", &VipProgramSubscriberView::box)
        .Field("rewardGrid", &VipProgramSubscriberView::rewardGrid)
        .Method("ButtonCloseClicked", &VipProgramSubscriberView::ButtonCloseClicked)
        .Method("ButtonClaimClicked", &VipProgramSubscriberView::ButtonClaimClicked);
}

void VipProgramSubscriberView::ViewLoad(const ui::ViewParameters&)
{
    // Measured once and kept: a reused view could still have a scale from the middle of an
    // animation, which would then become its full size. This has to precede UpdateUIFromState,
    // whose stanchion animation reads the value.
    if (stanchion && !stanchionScale)
        stanchionScale = stanchion->LocalScale();
    if (calender && !calendarScale)
        calendarScale = calender->LocalScale();
    needUpdateUI = false;
    if (rewardGrid)
        rewardGrid->Reset();
    UpdateUIFromState();
    if (box)
        box->Initialize();
}

void VipProgramSubscriberView::ViewWillDisappear()
{
    StopFibers();
}

void VipProgramSubscriberView::OnDestroyed()
{
    StopFibers();
}

void VipProgramSubscriberView::StopFibers()
{
    logicFiber->Terminate();
    animFiber->Terminate();
}

void VipProgramSubscriberView::Update()
{
    if (!needUpdateUI)
        return;
    // Cleared before the refresh, so that a request made while it runs is kept for the next
    // Update.
    needUpdateUI = false;
    UpdateUIFromState();
}

void VipProgramSubscriberView::UpdateUIFromState()
{
    const Ref<VipManager> vip = VipManager::Instance();
    // This is also how the view ends after the last claim, which resets the programme: the refresh
    // that follows finds no VIP.
    if (!vip->UserIsVip())
    {
        DismissView("vip program ends");
        return;
    }
    SetText(daysDescriptionPart1, std::to_string(vip->GetDaysLeft()));
    // A refresh shows the calendar as it is; only a claim animates it.
    animFiber->Terminate();
    if (vip->IsBonusPending())
        logicFiber->Start(RewardStateCr());
    else
    {
        logicFiber->Start(WaitStateCr());
        animFiber->Start(AnimStanchionAppear());
    }
}

Routine VipProgramSubscriberView::RewardStateCr()
{
    SetActive(pivot_sync, false);
    SetActive(pivot_claim, true);
    if (dialog)
        dialog->SetHasCloseButton(false);
    SetActive(pivot_wait, false);
    // Nothing is left to wait for; the state stays until a claim asks for a refresh. The yield is
    // also what makes this function a coroutine.
    co_yield NextFrame;
}

Routine VipProgramSubscriberView::WaitStateCr()
{
    SetActive(pivot_sync, false);
    SetActive(pivot_claim, false);
    if (dialog)
        dialog->SetHasCloseButton(true);
    SetActive(pivot_wait, true);
    const Ref<VipManager> vip = VipManager::Instance();
    // Polled about twice a second, so the countdown lags by little. Once the next local midnight
    // has come the loop ends, and the refresh puts the claim state in its place.
    while (!vip->IsBonusPending())
    {
        SetText(waitTimer, vip->GetSecondsLeftUntilNextBonusStr());
        co_yield FiberHelper::Wait(0.5f);
    }
    needUpdateUI = true;
}

Routine VipProgramSubscriberView::AnimStanchionAppear()
{
    if (!stanchion)
        co_return;
    const Vector3 full = stanchionScale.value_or(Vector3(1));
    // Restores the stanchion if the animation is stopped while it is hidden or small. It captures
    // a weak handle and a copy of the scale instead of the view, so it does not depend on the view
    // still being there.
    co_yield Fiber::OnExit{[object = stanchion, full] {
        if (object)
        {
            object->SetActive(true);
            object->SetLocalScale(full);
        }
    }};
    stanchion->SetActive(false);
    co_yield FiberHelper::Wait(0.5f);
    stanchion->SetActive(true);
    co_yield FiberAnimation::ScaleTransform(stanchion, full * 0.75f, full, EaseInOut(), 1);
}

void VipProgramSubscriberView::ButtonClaimClicked()
{
    // Run on the pool and not on logicFiber, so that neither a refresh nor StopFibers cuts the
    // claim short.
    FiberCtrl::Pool().Run(ClaimReward());
}

Routine VipProgramSubscriberView::ClaimReward()
{
    ui::UICamera::DisableInput();
    // Undoes the line above on every way out; without it a claim stopped midway would leave the
    // player's input off.
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};

    const Ref<VipManager> vip = VipManager::Instance();
    // Taken before ConsumePendingBonus, after which PendingBonus no longer reports these rewards.
    // The same list is granted and then shown.
    const std::vector<player_state::ItemAmount> merged = player_state::ItemAmount::GetMergedItems(vip->PendingBonus());
    // Granted and consumed in one step, so that no stop in between pays twice or not at all. Nothing due (empty lists
    // in the configuration) still uses up the claim, or the view would hold the player in its claim state.
    const auto inventory = player_state::InventoryManager::Instance();
    for (const player_state::ItemAmount& reward : merged)
        inventory->Add(reward.itemId, reward.amount, std::string(BonusTag), "", "");
    vip->ConsumePendingBonus();
    if (!merged.empty())
        co_yield AnimateBonus(merged);
    // Asked for only after the animation, since the refresh ends animFiber and may close the view.
    needUpdateUI = true;
}

// The rewards come by value because a coroutine can outlive its caller's variables and needs a
// list of its own.
Routine VipProgramSubscriberView::AnimateBonus(std::vector<player_state::ItemAmount> rewards)
{
    if (rewardGrid)
    {
        rewardGrid->Reset();
        rewardGrid->Initialize(rewards, true);
    }
    if (box)
        co_yield box->Open();
    co_yield FiberHelper::Wait(0.2f);
    if (rewardGrid)
        co_yield rewardGrid->Animate(false, true);
    SetText(daysDescriptionPart1, std::to_string(VipManager::Instance()->GetDaysLeft()));
    // Started on its own fiber, so the calendar moves while the box closes.
    animFiber->Start(AnimateCalendar());
    if (box)
        co_yield box->Close();
}

Routine VipProgramSubscriberView::AnimateCalendar()
{
    if (!calender)
        co_return;
    const Vector3 full = calendarScale.value_or(Vector3(1));
    // Leaves the calendar at full size even when a refresh stops the animation partway.
    co_yield Fiber::OnExit{[object = calender, full] {
        if (object)
            object->SetLocalScale(full);
    }};
    co_yield FiberAnimation::ScaleTransform(calender, full * 0.7f, full, EaseInOut(), 0);
}

} // namespace fizzmere::purchases

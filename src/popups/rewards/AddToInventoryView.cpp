/*
 * Plays the arrival of rewards in the inventory, one Delivery at a time. AnimateItem chooses the
 * route: coins and lives fly into their overlay if there is one, and everything else goes to a
 * panel that slides in from the top or the bottom. The panel is the first listed target that knows
 * the item, or else the default one, and it stays out between neighbouring rewards that share it.
 * The counters run from the delivery's start amount and not from the inventory, so the inventory
 * listeners are to be paused around the animations and resumed afterwards.
 */
#include "popups/rewards/AddToInventoryView.h"

#include "board/boosters/BoosterBar.h"
#include "board/boosters/BoosterManagerBase.h"
#include "core/math/Scalar.h"
#include "core/types/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/RewardItem.h"
#include "popups/widgets/CommonCurves.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/LivesOverlay.h"
#include "popups/widgets/UISetup.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/sprites/UISprite.h"

#include <algorithm>

namespace fizzmere::popups {

using namespace ui;
using player_state::InventoryItem;

namespace {

constexpr float flightDuration = 0.5f;
// Caps the pieces, not the count: 250 coins fly as 10 pieces while the label still gains 250.
constexpr int maxPiecesIntoOverlay = 10;
constexpr std::size_t boostersInARow = 6;

std::string IconOf(const std::string& item)
{
    return player_state::InventoryManager::Instance()->GetMetaData(item)->iconSpriteName;
}

void Show(const Weak<UILabel>& label, int amount)
{
    if (label)
        label->SetText(std::to_string(amount));
}

Routine Count(Weak<UILabel> label, int from, int gain, float duration)
{
    // From 100 with a gain of 50, the label reads 125 at half time. The sum is done in double,
    // since a float cannot hold every large amount exactly, and the clamp keeps the count from
    // overshooting.
    return FiberAnimation::Animate(duration,
                                   [=](float t) { Show(label, RoundToInt(from + double{Clamp01(t)} * gain)); });
}

Routine AnimateLabel(Weak<UILabel> label, int from, int gain)
{
    // A change of one has no steps to count through, so it is shown at once.
    if (std::abs(gain) > 1)
        co_yield Count(label, from, gain, 0.4f);
    Show(label, from + gain);
}

void PlayArrivalSound()
{
    UISetup::Instance()->itemPutIntoInventory.Play();
}

/// Without a label, one piece flies and nothing counts.
Routine FlyIntoOverlay(AddToInventoryView::Delivery delivery, Weak<CoinsAnimator> animator, Weak<UILabel> label,
                       std::string spriteName)
{
    delivery.source->SetActive(false);
    const int pieces = label ? std::min(delivery.reward.amount, maxPiecesIntoOverlay) : 1;
    animator->GiveCoins(delivery.source->Position(), pieces, flightDuration, spriteName);
    // Nothing waits for the pieces themselves. Count takes as long as their flight and so times
    // the sound, even without a label, when it shows nothing.
    co_yield Count(label, delivery.startAmount, delivery.reward.amount, flightDuration);
    PlayArrivalSound();
    co_yield FiberHelper::Wait(0.3f);
    // Written once more, so that the label ends on the full total whatever was put there during
    // the pause.
    Show(label, delivery.startAmount + delivery.reward.amount);
}

} // namespace

Ref<IRewardTarget> AddToInventoryView::InventoryRewardTarget::Target() const
{
    // Inactive objects are included because ViewWillAppear switches the panels off, and they are
    // still asked for their targets after that. Callers use the result untested, so each panel
    // needs a reward target in its hierarchy.
    return panel->Owner()->GetComponentInChildren<IRewardTarget>(Inactive::Include).Lock();
}

Weak<RewardItem> AddToInventoryView::RewardItemTemplate()
{
    // Reads the field from the loaded resource itself; no view is opened for it.
    return Resources::Load<SceneObject>("Views/AddToInventoryView")
        ->GetComponent<AddToInventoryView>()
        ->rewardItemTemplate;
}

void AddToInventoryView::ViewLoad(const ViewParameters&)
{
    defaultTarget.Target()->Initialize();
    for (const InventoryRewardTarget& target : rewardTargets)
    {
        target.Target()->Initialize();
        FitBoosterBar(target);
    }
    dimmedBackground->Owner()->SetActive(false);
}

void AddToInventoryView::FitBoosterBar(const InventoryRewardTarget& target) const
{
    if (target.screenLocation != ScreenLocation::Bottom || !Is<board::BoosterBar>(target.Target()))
        return;
    // Seven unlocked boosters on a portrait screen get the double row. Six, or any number on a
    // landscape screen, get the single one.
    const bool isCrowded = board::BoosterManagerBase::Instance()->GetUnlockedBoosters().size() > boostersInARow;
    target.panel->SetSizeAndDoLayout(isCrowded && Screen::Size().y > Screen::Size().x ? doubleRowBoosterBarSize
                                                                                      : singleRowBoosterBarSize);
}

void AddToInventoryView::ViewWillAppear()
{
    // All panels start hidden; AnimateIntoPanel shows the one it needs and hides it again.
    defaultTarget.panel->Owner()->SetActive(false);
    for (const InventoryRewardTarget& target : rewardTargets)
        target.panel->Owner()->SetActive(false);
}

void AddToInventoryView::StartDimming(float duration, float sourceAlpha, float destAlpha)
{
    dimmedBackgroundFiber->Start(FiberAnimation::Animate(duration, [=, background = dimmedBackground](float t) {
        background->SetAlpha(LerpUnclamped(sourceAlpha, destAlpha, t));
        // The object is switched off once it is practically transparent, so dimming to 0 also
        // removes the background, and dimming from 0 brings it back after the first steps.
        background->Owner()->SetActive(background->Alpha() > 0.0001f);
    }));
}

void AddToInventoryView::PauseInventoryListeners()
{
    // Needs a matching ResumeInventoryListeners, which undoes the steps in reverse order.
    // Otherwise the coin counter and the listed targets stop following the inventory.
    CoinsButton::PauseRefreshingCoins(true);
    for (const InventoryRewardTarget& target : rewardTargets)
        target.Target()->DisableInventoryListeners();
}

void AddToInventoryView::ResumeInventoryListeners()
{
    for (const InventoryRewardTarget& target : rewardTargets)
        target.Target()->ReEnableInventoryListeners();
    CoinsButton::PauseRefreshingCoins(false);
}

const AddToInventoryView::InventoryRewardTarget* AddToInventoryView::TryGetRewardTarget(const std::string& item) const
{
    const std::size_t index = TargetOrder(item);
    // TargetOrder answers with the list's size when no target knows the item, which becomes null
    // here. The pointer leads into rewardTargets itself, so AnimateIntoPanel can tell by address
    // whether two rewards share a panel.
    return item.empty() || index == rewardTargets.size() ? nullptr : &rewardTargets[index];
}

const AddToInventoryView::InventoryRewardTarget& AddToInventoryView::TargetOf(const std::string& item) const
{
    const InventoryRewardTarget* listed = TryGetRewardTarget(item);
    return listed ? *listed : defaultTarget;
}

std::size_t AddToInventoryView::TargetOrder(const std::string& item) const
{
    // If several targets know the item, the first in the list wins, so the order of rewardTargets
    // matters.
    const auto shows = [&](const InventoryRewardTarget& target) {
        return static_cast<bool>(target.Target()->TryGetTransformTarget(item));
    };
    return static_cast<std::size_t>(std::ranges::find_if(rewardTargets, shows) - rewardTargets.begin());
}

void AddToInventoryView::InitializeViewsWithPreviousAmounts(const std::string& item, int startAmount)
{
    // Overlays are only looked up here, not obtained: one that is not on screen has no amount to
    // correct. The panel's label is set in any case.
    const Weak<UIViewManager>& views = UIViewManager::Instance();
    if (const auto coins = views->FindOverlay<CurrencyOverlay>(); coins && item == InventoryItem::Coin.value)
        coins->ForceChangeDisplayedCoinAmount(startAmount);
    if (const auto lives = views->FindOverlay<LivesOverlay>(); lives && item == InventoryItem::Life.value)
        lives->ForceChangeDisplayedLifeAmount(startAmount);
    Show(TargetOf(item).Target()->TryGetAmountLabel(item), startAmount);
}

Routine AddToInventoryView::AnimateItem(Delivery delivery)
{
    // An overlay that is obtained here stays above this view until it closes.
    const InventoryItem item = delivery.reward.itemId;
    // If no overlay can be had, coins fall through to a panel like any other item. The same goes
    // for lives below.
    if (item == InventoryItem::Coin && ObtainOverlay<CurrencyOverlay>())
        return AnimateCoins(std::move(delivery));
    if ((item == InventoryItem::Life || item == InventoryItem::UnlimitedLives) && ObtainOverlay<LivesOverlay>())
        return AnimateLives(std::move(delivery));
    return AnimateIntoPanel(std::move(delivery));
}

Routine AddToInventoryView::AnimateCoins(Delivery delivery)
{
    // The counter may be newer than the pause of the listeners.
    CoinsButton::PauseRefreshingCoins(true);
    // AnimateItem has just obtained this overlay, so it is used without a test. AnimateLives
    // relies on the same.
    const auto overlay = UIViewManager::Instance()->FindOverlay<CurrencyOverlay>();
    return FlyIntoOverlay(std::move(delivery), overlay->coinAnimator, overlay->coinButton->coins, "");
}

Routine AddToInventoryView::AnimateLives(Delivery delivery)
{
    const auto overlay = UIViewManager::Instance()->FindOverlay<LivesOverlay>();
    if (delivery.reward.itemId == InventoryItem::Life.value)
    {
        co_yield FlyIntoOverlay(delivery, overlay->heartAnimator, overlay->lifeBar->lifeCounterLabel, "");
        co_return;
    }

    // The amount of unlimited lives is seconds, which have no place in the counter.
    co_yield FlyIntoOverlay(delivery, overlay->heartAnimator, nullptr, IconOf(delivery.reward.itemId));
    // Waits for the flight, so that the bar changes when the piece has landed.
    overlay->lifeBar->ShowUnlimited(true);
}

Routine AddToInventoryView::AnimateIntoPanel(Delivery delivery)
{
    const std::string item = delivery.reward.itemId;
    const InventoryRewardTarget& target = TargetOf(item);
    // The target has to supply both a label and a landing place for the item: the badge that pops
    // and the flights are built from them.
    const Weak<UILabel> label = target.Target()->TryGetAmountLabel(item);
    const Weak<SceneObject> landing = target.Target()->TryGetTransformTarget(item);
    target.panel->Owner()->SetActive(true);
    Show(label, delivery.startAmount);
    // The default panel serves many items and takes on the icon of each. Listed targets keep their
    // own.
    if (const auto icon = landing->GetComponent<UISprite>(); icon && &target == &defaultTarget)
        icon->SetSpriteName(IconOf(item));

    // The default target is never a neighbour's, so it slides for each reward.
    if (TryGetRewardTarget(delivery.previousItem) != &target)
    {
        // For rewards A, A, B with a listed target each, the panel of A slides in before the first
        // A and out after the second, and then the panel of B slides in.
        co_yield Slide(target, true);
        co_yield FiberHelper::Wait(0.2f);
    }

    delivery.source->SetActive(false);
    const Weak<SceneObject> badge = label->Owner()->Parent();
    // The badge's present scale is read here, before the animation starts it from 0, and is what
    // it returns to. Pop and count begin 0.1 seconds after the first copy sets off, so they
    // overlap the flights.
    co_yield FiberHelper::RunParallel(
        SpawnAndMove(delivery, landing->Position() + Vector3(0, 0, -10)),
        FiberHelper::RunDelayed(
            0.1f, FiberAnimation::ScaleTransform(badge, Vector3(0), badge->LocalScale(), itemHitCurve, 0.9f)),
        FiberHelper::RunDelayed(0.1f, AnimateLabel(label, delivery.startAmount, delivery.reward.amount)));

    if (TryGetRewardTarget(delivery.nextItem) != &target)
    {
        co_yield FiberHelper::Wait(0.2f);
        co_yield Slide(target, false);
        // Only after the slide, or the panel would vanish while still in view.
        target.panel->Owner()->SetActive(false);
    }
}

Routine AddToInventoryView::Slide(InventoryRewardTarget target, bool in)
{
    const float side = target.screenLocation == ScreenLocation::Top ? 0.5f : -0.5f;
    // Positions are measured from the view's centre. In a view 1000 high, a top panel of 200 waits
    // at 600, just past the edge at 500, and rests at 400, flush with it. A bottom panel mirrors
    // this at -600 and -400.
    const Vector3 outside(0, side * (GetElementSize().y + target.panel->Size().y), 0);
    const Vector3 inside(0, side * (GetElementSize().y - target.panel->Size().y), 0);
    return FiberAnimation::MoveLocalTransform(target.panel->Owner(), in ? outside : inside, in ? inside : outside,
                                              CommonCurves::Instance()->easeInOut, slidingDuration);
}

Routine AddToInventoryView::SpawnAndMove(Delivery delivery, Vector3 destination)
{
    const int copies = delivery.reward.amount;
    std::vector<Routine> flights;
    // Departures are spread over a quarter of a second, however many copies there are: four leave
    // at 0, 0.0625, 0.125 and 0.1875 seconds. Unlike in the overlays, the number of copies is not
    // capped.
    for (int index = 0; index < copies; ++index)
        flights.push_back(SpawnAndMoveSingle(
            delivery, destination, flightDuration * 0.5f * static_cast<float>(index) / static_cast<float>(copies)));
    co_yield FiberHelper::RunParallel(std::move(flights));
    // Once for the whole group, after the last copy has landed.
    PlayArrivalSound();
}

Routine AddToInventoryView::SpawnAndMoveSingle(Delivery delivery, Vector3 destination, float delay)
{
    if (delay > 0)
        co_yield FiberHelper::Wait(delay);

    // Created after the delay, so that no copy sits on the screen waiting for its turn.
    const Weak<UISprite> sprite = Instantiate(flyingItemTemplate, Owner());
    const Weak<SceneObject> copy = sprite->Owner();
    sprite->SetSpriteName(IconOf(delivery.reward.itemId));
    copy->SetActive(true);
    copy->SetLayerRecursively(Owner()->Layer());
    // Registered before the flight, so that the copy is removed even if the routine is stopped on
    // the way. It may already have gone together with the view, hence the test.
    co_yield Fiber::OnExit{[copy] {
        if (copy)
            copy->Destroy();
    }};

    const Weak<UIElement> element = ui::GetElement(*copy);
    // The source is inactive by now, but still gives the position and scale to start from. The
    // full size is captured before the first step, which sets the element close to zero; it then
    // grows back to that size on the way.
    co_yield FiberHelper::RunParallel(
        FiberAnimation::MoveTransform(copy, delivery.source->Position(), destination, flyCurve, flightDuration),
        FiberAnimation::ScaleTransform(copy, delivery.source->WorldScale(), Vector3(1), {}, flightDuration),
        FiberAnimation::Animate(flightDuration,
                                [element, size = element->Size()](float t) { element->SetSize(size * Clamp01(t)); }));
}

void AddToInventoryView::RegisterTypes(TypeModule& module)
{
    module.Add<DefaultRewardTarget>("DefaultRewardTarget")
        .Base<Component>()
        .Field("target", &DefaultRewardTarget::target)
        .Field("amount", &DefaultRewardTarget::amount);
    module.Add<ScreenLocation>("AddToInventoryView.ScreenLocation").Names({"Top", "Bottom"});
    module.Add<InventoryRewardTarget>("AddToInventoryView.InventoryRewardTarget")
        .Field("panel", &InventoryRewardTarget::panel)
        .Field("screenLocation", &InventoryRewardTarget::screenLocation);
    module.Add<AddToInventoryView>("AddToInventoryView")
        .Base<UIView>()
        .Field("flyingItemTemplate", &AddToInventoryView::flyingItemTemplate)
        .Field("flyCurve", &AddToInventoryView::flyCurve)
        .Field("itemHitCurve", &AddToInventoryView::itemHitCurve)
        .Field("dimmedBackground", &AddToInventoryView::dimmedBackground)
        .Field("defaultTarget", &AddToInventoryView::defaultTarget)
        .Field("rewardTargets", &AddToInventoryView::rewardTargets)
        .Field("slidingDuration", &AddToInventoryView::slidingDuration)
        .Field("rewardItemTemplate", &AddToInventoryView::rewardItemTemplate)
        .Field("singleRowBoosterBarSize", &AddToInventoryView::singleRowBoosterBarSize)
        .Field("doubleRowBoosterBarSize", &AddToInventoryView::doubleRowBoosterBarSize);
}

} // namespace fizzmere::popups

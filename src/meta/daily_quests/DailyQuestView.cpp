/*
 * Runs the screen of the daily quest path: it sets up the nodes, checks in with the manager while
 * visible and plays the animations for rewards and missed days. The view hands itself to the
 * manager at check-in, and challenge states come in through OnStateUpdated, which redraws the
 * buttons, nodes and avatar. While a reward is being shown, states are held back and just the
 * latest is applied afterwards, so the screen does not jump ahead of the animation. Disappearing
 * checks out and ends both of the view's fibers.
 */
#include "meta/daily_quests/DailyQuestView.h"

#include "content/instantiator/Instantiator.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/analytics/Analytics.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/DailyQuestFlow.h"
#include "map/MainMapView.h"
#include "map/avatars/MapAvatar.h"
#include "map/avatars/MapAvatarDataRetrievers.h"
#include "meta/daily_quests/DailyQuestNode.h"
#include "meta/daily_quests/DailyQuestNoticeViews.h"
#include "meta/daily_quests/DailyQuestPath.h"
#include "popups/widgets/ButtonPurchase.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/DialogFrame.h"
#include "purchases/shop/ShopViewController.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::meta {

using level::Analytics;
using level::MasterContext;
using purchases::ShopItemIdentifier;
using ui::UIViewManager;

namespace {

constexpr float AvatarMoveSeconds = 0.4f;
constexpr float ChestFocusSeconds = 0.5f;
constexpr float MissedPopupDelay = 0.5f;
constexpr float CrossOutInterval = 0.3f;

// Looked up anew at each use and possibly empty, so every caller tests it first.
Ref<DailyQuestManager> Manager()
{
    return DailyQuestManager::Instance();
}

} // namespace

void DailyQuestView::Describe(TypeBuilder<DailyQuestView>& type)
{
    type.Name("DailyQuestView")
        .Base<UIView>()
        .Field("path", &DailyQuestView::path)
        .Field("playPivot", &DailyQuestView::playPivot)
        .Field("claimPivot", &DailyQuestView::claimPivot)
        .Field("waitPivot", &DailyQuestView::waitPivot)
        .Field("timeLeft", &DailyQuestView::timeLeft)
        .Field("DialogFrame", &DailyQuestView::DialogFrame)
        .Field("skipWaitingPriceLabel", &DailyQuestView::skipWaitingPriceLabel)
        .Field("skipPlayingPriceLabel", &DailyQuestView::skipPlayingPriceLabel)
        .Field("avatar", &DailyQuestView::avatar)
        .Field("claimRewardBackFill", &DailyQuestView::claimRewardBackFill)
        .Field("focusedChestPivot", &DailyQuestView::focusedChestPivot)
        .Field("daysLeft", &DailyQuestView::daysLeft)
        .Method("CloseClicked", &DailyQuestView::CloseClicked)
        .Method("PlayClicked", &DailyQuestView::PlayClicked)
        .Method("ClaimClicked", &DailyQuestView::ClaimClicked)
        .Method("SkipWaitClicked", &DailyQuestView::SkipWaitClicked)
        .Method("SkipPlayClicked", &DailyQuestView::SkipPlayClicked);
}

void DailyQuestView::ViewLoad(const ui::ViewParameters&)
{
    const Any first = Parameter(0);
    // The parameter is optional; without a bool in first place the member keeps the value it had.
    if (const auto* wish = first.TryGet<bool>())
        showLevelStartViewOnClose = *wish;
    // Nodes come before the mesh because places beyond the last quest are switched off here, and a
    // path that ignores inactive nodes must see that when it first gathers its points.
    BuildNodes();
    if (path)
        path->UpdateMesh();
    if (avatar)
    {
        const auto retriever = New<map::MapAvatarDataRetriever>();
        avatar->Initialize(retriever, retriever->GetCachedMe(), retriever->GetCloudDeviceId());
        avatar->UpdatePortrait();
    }
}

void DailyQuestView::BuildNodes()
{
    nodes.clear();
    if (!path)
        return;
    const auto manager = Manager();
    const int questCount = manager ? manager->MaxDailyQuests() : 0;
    // Node places switched off in the template are no quests' places.
    const auto instantiators = path->Owner()->GetComponentsInChildren<content::InstantiatorBase>();
    int chestCounter = 0;
    for (std::size_t index = 0; index < instantiators.size(); ++index)
    {
        const Weak<DailyQuestNode> node = instantiators[index]->GetInstance<DailyQuestNode>();
        // Added before any check, even when empty or surplus, so that a position in `nodes` stays
        // equal to the quest index. Ten places and seven quests give ten entries, the last three
        // switched off.
        nodes.push_back(node);
        if (static_cast<int>(index) >= questCount)
        {
            instantiators[index]->Owner()->SetActive(false);
            continue;
        }
        if (!node)
            continue;
        // Dropping an earlier subscription keeps a rebuild from handling a click twice, which
        // would open the reward and close it again at once.
        node->RewardClicked.UnsubscribeAll(this);
        node->RewardClicked.Subscribe(this, &DailyQuestView::NodeClicked);
        node->Initialize(static_cast<int>(index), chestCounter);
    }
}

void DailyQuestView::ViewWillAppear()
{
    Analytics::ChangeContexts(&MasterContext::DailyQuest);
    if (!currencyOverlay)
        currencyOverlay = ObtainOverlay<popups::CurrencyOverlay>();
    startupFiber->Start(Startup());
}

Routine DailyQuestView::Startup()
{
    if (const auto manager = Manager())
        co_yield manager->Checkin(Ref<DailyQuestView>(this));
}

void DailyQuestView::ViewWillDisappear()
{
    if (const auto manager = Manager())
        manager->Checkout();
    // Left running, the timer would go on polling the manager for a screen that is no longer
    // visible.
    cooldownFiber->Terminate();
    startupFiber->Terminate();
    // The exchange releases the overlay just once, and only if it was obtained; the next
    // appearance then obtains it again.
    if (std::exchange(currencyOverlay, {}))
        ReleaseOverlay<popups::CurrencyOverlay>();
}

void DailyQuestView::ViewGotFocus()
{
    if (currencyOverlay)
        currencyOverlay->OnCoinButtonClicked = purchases::ShopViewController::Open;
}

void DailyQuestView::ViewLostFocus()
{
    if (currencyOverlay)
        currencyOverlay->OnCoinButtonClicked = nullptr;
}

void DailyQuestView::CloseClicked()
{
    Analytics::ChangeContexts(&MasterContext::Main);
    Close(-1);
    // Taking the wish out of the member keeps a second click from starting the routine twice. It
    // runs on the shared pool because it has to go on after this view has closed, and it uses none
    // of the view's members.
    if (std::exchange(showLevelStartViewOnClose, false))
        FiberCtrl::Pool().Run(OpenNextLevelOnceGone());
}

Routine DailyQuestView::OpenNextLevelOnceGone()
{
    const auto views = UIViewManager::Instance();
    if (!views->FindView<map::MainMapView>())
        co_return;
    const Weak<UIView> top = views->GetTopLayerView();
    // Waits until the view that was on top at the start is no longer there. The weak reference
    // also ends the wait if that view is destroyed.
    while (top && top == views->GetTopLayerView())
        co_yield NextFrame;
    // The map is looked up again because it may have gone during the wait.
    const auto map = views->FindView<map::MainMapView>();
    const level::LevelProxy next =
        foundation::ManagerRepository::Get<level::IMainProgression>()->GetFarthestUnlockedLevelProxy();
    if (map && next.IsValid())
        map->TryOpenLevel(next);
}

void DailyQuestView::PlayClicked()
{
    const auto manager = Manager();
    if (!manager)
        return;
    level::LevelProxy level = manager->CurrentQuestLevel();
    if (!level.IsValid())
        return;
    level::Flow::Start(New<level::DailyQuestFlow>(std::move(level), showLevelStartViewOnClose));
}

void DailyQuestView::ClaimClicked()
{
    const auto manager = Manager();
    // Blocks a second claim while one is under way. The flag is cleared by the claim's callback,
    // by a claim that did not start, or when OnConsumeReward ends.
    if (isConsuming || !manager)
        return;
    // Set first: the claim's end may clear it before the call returns.
    isConsuming = true;
    // The callback may come after the view is gone, so it holds the view weakly.
    const bool started = manager->ManualConsumePendingReward([view = Weak<DailyQuestView>(this)] {
        if (view)
            view->isConsuming = false;
    });
    if (!started)
        isConsuming = false;
}

void DailyQuestView::NodeClicked(const Weak<DailyQuestNode>& clicked)
{
    for (const Weak<DailyQuestNode>& node : nodes)
        if (node)
            node->SetShowingReward(clicked && node == clicked && !node->ShowingReward());
}

void DailyQuestView::OnStateUpdated(const DailyQuestChallengeState& state)
{
    // Applying the state at once would put the avatar on the next node before MoveAvatar has
    // walked it there. A later state replaces one already held.
    if (showingReward)
        stateAfterReward = state;
    else
        UpdateUIState(state);
}

void DailyQuestView::UpdateUIState(const DailyQuestChallengeState& state)
{
    // Two or more days take the plural; one and zero both take the singular.
    if (daysLeft)
        daysLeft->SetText(Format(L::Get(state.daysLeftInChallenge > 1 ? "{0} days left" : "{0} day left"),
                                 state.daysLeftInChallenge));
    // While a reward is pending the frame has no close button, which leaves claiming as the way
    // on.
    if (DialogFrame)
        DialogFrame->SetHasCloseButton(!state.hasPendingReward);

    // Exactly one of the three button groups is shown. A pending reward wins over a wait, and a
    // wait wins over play, so a state with both reward and wait shows the claim button.
    const bool play = !state.hasPendingReward && !state.hasQuestCooldown;
    const bool wait = state.hasQuestCooldown && !state.hasPendingReward;
    if (playPivot)
        playPivot->SetActive(play);
    if (claimPivot)
        claimPivot->SetActive(state.hasPendingReward);
    if (waitPivot)
        waitPivot->SetActive(wait);

    // Any earlier timer is ended first, so that two never write the label. It also starts behind a
    // pending reward. A state without a wait need not stop it, as the timer ends itself at its
    // next check.
    if (state.hasQuestCooldown)
    {
        cooldownFiber->Terminate();
        cooldownFiber->Start(UpdateCooldownTimer());
    }
    // The callback captures neither view nor manager, so it can still run after this view has
    // gone.
    if (play && skipPlayingPriceLabel)
        skipPlayingPriceLabel->SetByShopItemIdentifier(ShopItemIdentifier::SkipPlayDailyQuest, [] {
            if (const auto manager = Manager())
                manager->SkipCurrentQuest();
        });
    if (wait && skipWaitingPriceLabel)
        skipWaitingPriceLabel->SetByShopItemIdentifier(ShopItemIdentifier::SkipWaitDailyQuest, [] {
            if (const auto manager = Manager())
                manager->SkipCooldown();
        });

    // Nodes come from the template and states from the manager, so the two lists may differ in
    // length and the shorter one sets the limit.
    for (std::size_t index = 0; index < nodes.size() && index < state.questStates.size(); ++index)
        if (nodes[index])
            nodes[index]->UpdateUI(state.questStates[index]);
    if (avatar)
        avatar->Owner()->SetPosition(GetAvatarNodeLocation(state.currentQuestIndex));
    if (claimRewardBackFill)
        claimRewardBackFill->SetAlpha(0);
}

Routine DailyQuestView::UpdateCooldownTimer()
{
    while (true)
    {
        const auto manager = Manager();
        if (!manager)
            co_return;
        // Once the wait is over, the timer asks the manager for the current state and ends. As it
        // looks once a second, this can come up to about a second late.
        if (!manager->HasQuestCooldown())
        {
            manager->RequestCurrentState();
            co_return;
        }
        if (timeLeft)
            timeLeft->SetText(manager->GetSecondsLeftInCooldownStr());
        co_yield FiberHelper::Wait(1);
    }
}

Vector3 DailyQuestView::GetAvatarNodeLocation(int day) const
{
    const Vector3 current = avatar ? avatar->Owner()->Position() : Vector3{};
    if (nodes.empty())
        return current;
    // An index off the path falls back to the first node: with 24 nodes, day 24 gives node 0. A
    // place without a node leaves the avatar where it stands.
    const Weak<DailyQuestNode>& node =
        day >= 0 && day < static_cast<int>(nodes.size()) ? nodes[static_cast<std::size_t>(day)] : nodes.front();
    if (!node)
        return current;
    const Vector3 location = node->GetAvatarLocation();
    // The avatar's own z is kept, so moving along the path does not change its depth.
    return {location.x, location.y, current.z};
}

Routine DailyQuestView::MoveAvatar(int source, int destination)
{
    if (!avatar)
        co_return;
    co_yield FiberAnimation::MoveTransform(avatar->Owner(), GetAvatarNodeLocation(source),
                                           GetAvatarNodeLocation(destination), AnimationCurve::EaseInOut(0, 0, 1, 1),
                                           AvatarMoveSeconds);
}

Routine DailyQuestView::OnConsumeReward(int questIndex, DailyQuestInfo, bool, DailyQuestManager::ClaimAction claim)
{
    ui::UICamera::DisableInput();
    showingReward = true;
    // Registered right after input is switched off, so that input comes back even if the routine
    // is ended midway. The view is held weakly because it may be gone by then, and input must
    // return all the same.
    co_yield Fiber::OnExit{[view = Weak<DailyQuestView>(this)] {
        ui::UICamera::EnableInput();
        if (view)
        {
            view->isConsuming = false;
            view->showingReward = false;
        }
    }};
    if (claimPivot)
        claimPivot->SetActive(false);
    // A quest beyond the path gives an empty node, which AnimateReward still pays out.
    const bool onPath = questIndex >= 0 && questIndex < static_cast<int>(nodes.size());
    const Weak<DailyQuestNode> node = onPath ? nodes[static_cast<std::size_t>(questIndex)] : nullptr;
    co_yield AnimateReward(node, questIndex, claim);
    co_yield MoveAvatar(questIndex, questIndex + 1);
    // Cleared before the held state is applied, so states that arrive from now on go straight to
    // the screen. The exchange empties the held state, so it cannot be applied again after a later
    // reward.
    showingReward = false;
    if (const std::optional<DailyQuestChallengeState> state = std::exchange(stateAfterReward, std::nullopt))
        UpdateUIState(*state);
}

Routine DailyQuestView::AnimateReward(Weak<DailyQuestNode> node, int, DailyQuestManager::ClaimAction claim)
{
    NodeClicked(nullptr);
    if (!node)
    {
        // A quest without a node still pays; it has nothing to show.
        claim("DailyReward", "");
        co_return;
    }
    // Booster nodes open a chest and the others show a list. Each of these routes calls `claim`
    // once, as does the one without a node, so a new route must do so too.
    if (node->Type() == DailyQuestNode::NodeType::Boosters)
        co_yield AnimateChestReward(node, claim);
    else
        co_yield AnimateListedReward(node, claim);
    co_yield NextFrame;
}

Routine DailyQuestView::AnimateChestReward(Weak<DailyQuestNode> node, DailyQuestManager::ClaimAction claim)
{
    if (node)
        co_yield node->AnimateChestIntoFocus(focusedChestPivot, ChestFocusSeconds);
    co_yield FiberHelper::Wait(0.3f);
    // The node is tested again after each wait, since it may be destroyed in between.
    if (node)
        node->OpenBox();
    co_yield FiberHelper::Wait(0.2f);
    // Claimed outside the node tests, so the reward is paid even if the node has gone; just the
    // title is then empty. This comes half a second after the chest has reached its focus: 0.3
    // before opening and 0.2 after.
    claim("DailyQuest", node ? node->Title() : std::string());
    if (node)
        co_yield node->AnimateRewards();
    if (node)
        co_yield node->AnimateChestBackInPlace(ChestFocusSeconds);
}

Routine DailyQuestView::AnimateListedReward(Weak<DailyQuestNode> node, DailyQuestManager::ClaimAction claim)
{
    if (node)
        node->SetShowingReward(true);
    co_yield NextFrame;
    // The list stays open for a second before the claim, and closes only after the rewards have
    // flown.
    co_yield FiberHelper::Wait(1);
    claim("DailyReward", node ? node->Title() : std::string());
    if (node)
        co_yield node->AnimateRewards();
    if (node)
        node->SetShowingReward(false);
    co_yield NextFrame;
    co_yield FiberHelper::Wait(0.5f);
}

Routine DailyQuestView::OnShowHeadStartView()
{
    // Waiting for the close holds the caller back until the player has dismissed the greeting.
    co_yield UIViewManager::Instance()->ShowView<DailyQuestWelcomeView>()->WaitForClose();
}

Routine DailyQuestView::OnChallengeExpired()
{
    co_return;
}

Routine DailyQuestView::OnMissedQuests(int missed, int furthestAvailableQuestIndex)
{
    co_yield FiberHelper::Wait(MissedPopupDelay);
    // The crosses are drawn after the notice is closed, so that it does not cover them.
    co_yield UIViewManager::Instance()->ShowView<DailyQuestInfoDaysView>({Any(missed)})->WaitForClose();
    // Counts down from the furthest index: with 6 and three missed, it crosses out 6, 5 and 4.
    // Zero missed crosses out none.
    for (int index = furthestAvailableQuestIndex; index > furthestAvailableQuestIndex - missed; --index)
    {
        // Indexes off the path and empty places are passed over without the pause between crosses.
        if (index < 0 || index >= static_cast<int>(nodes.size()) || !nodes[static_cast<std::size_t>(index)])
            continue;
        nodes[static_cast<std::size_t>(index)]->CrossOut();
        co_yield FiberHelper::Wait(CrossOutInterval);
    }
}

Routine DailyQuestView::OnFriendProgression(std::vector<DailyQuestManager::FriendProgressionState>)
{
    co_yield NextFrame;
}

} // namespace fizzmere::meta

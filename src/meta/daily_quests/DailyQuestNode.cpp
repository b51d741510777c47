/*
 * Drives one quest's node on the daily quest path, its reward looks and its reward bubble.
 * Initialize reads the quest from the manager and picks the kind of look from the rewards.
 * UpdateUI then copies the matching look into currentPivot, and all later steps, from the chest
 * animations to the cross, act on that copy, so UpdateUI has to run before them. Bubble and cross
 * animations each run on a fiber of their own, which is terminated when the component is
 * destroyed.
 */
#include "meta/daily_quests/DailyQuestNode.h"

#include "board_view/animation/SpineExtensions.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "map/avatars/UserImageWidget.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/widgets/CommonCurves.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "purchases/shop/TicketMetaData.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

#include <algorithm>

namespace fizzmere::meta {

using player_state::BoosterMetaData;
using player_state::InventoryManager;
using player_state::ItemAmount;

namespace {

constexpr Vector3 AvatarOffset{-35, -40, 0};
constexpr float CrossStartScale = 0.7f;

// Matches by kind rather than by item id: a reward counts when the inventory holds metadata of
// type T for it. Without an inventory the answer is false for every kind, which makes the node a
// coin node.
template <class T>
bool AnyRewardHas(const DailyQuestInfo& info)
{
    const auto inventory = InventoryManager::Instance();
    return inventory && std::ranges::any_of(info.rewards, [&](const ItemAmount& reward) {
               return static_cast<bool>(inventory->GetMetaData<T>(reward.itemId));
           });
}

bool AnyRewardIs(const DailyQuestInfo& info, std::string_view item)
{
    return std::ranges::any_of(info.rewards, [&](const ItemAmount& reward) { return reward.itemId == item; });
}

// Uses the grid unchecked, so callers test it first.
void LayOut(const Weak<popups::RewardGrid>& grid, const DailyQuestInfo& info)
{
    grid->Reset();
    grid->Initialize(info.rewards, true);
}

Routine MoveAndScale(Weak<SceneObject> look, Vector3 fromPosition, Vector3 toPosition, Vector3 fromScale,
                     Vector3 toScale, float duration)
{
    // Both animations share one curve and one duration, so position and scale arrive together and
    // the routine ends once.
    co_yield FiberHelper::RunParallel(
        FiberAnimation::MoveTransform(look, fromPosition, toPosition, popups::CommonCurves::EaseInOut(), duration),
        FiberAnimation::ScaleTransform(look, fromScale, toScale, popups::CommonCurves::EaseInOut(), duration));
}

} // namespace

void DailyQuestNode::RegisterTypes(TypeModule& module)
{
    // The look is a plain record without a Describe of its own, so its fields are listed here; a
    // new serialized field has to be added to this list. The types below describe themselves.
    module.Add<DailyQuestActivePivot>("DailyQuestActivePivot")
        .Field("pivot", &DailyQuestActivePivot::pivot)
        .Field("completed", &DailyQuestActivePivot::completed)
        .Field("locked", &DailyQuestActivePivot::locked)
        .Field("crossPivot", &DailyQuestActivePivot::crossPivot)
        .Field("lockedSprite", &DailyQuestActivePivot::lockedSprite)
        .Field("greyOutUnavailable", &DailyQuestActivePivot::greyOutUnavailable)
        .Field("chest", &DailyQuestActivePivot::chest)
        .Field("rewardGrid", &DailyQuestActivePivot::rewardGrid);
    module.Add<DailyQuestCurves, DailyQuestRewardBubble, DailyQuestNode, DailyQuestRewardRow, DailyQuestFriendAvatar>();
}

void DailyQuestCurves::Describe(TypeBuilder<DailyQuestCurves>& type)
{
    type.Name("DailyQuestCurves")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Settings]/Resources/DailyQuests/DailyQuestCurves.asset"})
        .Field("rewardPopInCurve", &DailyQuestCurves::rewardPopInCurve)
        .Field("rewardHideCurve", &DailyQuestCurves::rewardHideCurve);
}

void DailyQuestActivePivot::Initialize(const DailyQuestInfo& info) const
{
    if (!rewardGrid)
        return;
    LayOut(rewardGrid, info);
    ShowRewards(false);
}

void DailyQuestActivePivot::ShowRewards(bool show) const
{
    if (rewardGrid)
        rewardGrid->Owner()->SetActive(show);
}

void DailyQuestActivePivot::SetCompleted(bool isCompleted) const
{
    if (completed)
        completed->SetActive(isCompleted);
    // Completed and locked objects are opposites: exactly one is shown when both are set.
    if (locked)
        locked->SetActive(!isCompleted);
    if (chest && chest->IsValid())
        board_view::SpineExtensions::PlayAnimation(*chest, 0, isCompleted ? "open empty" : "closed cycle", true, true);
}

// The cross and the grey tint go together, and passing true undoes both, so a node can be reused
// after a missed quest.
void DailyQuestActivePivot::SetAvailable(bool available) const
{
    if (crossPivot)
        crossPivot->SetActive(!available);
    if (lockedSprite)
        lockedSprite->SetColor(available ? Color::White() : greyOutUnavailable);
}

void DailyQuestActivePivot::SetChestSkinFromNumberOfBoosters(int boosters) const
{
    if (!chest || !chest->IsValid())
        return;
    // The number passed in is the count of chest nodes before this one, not an amount of boosters.
    // 0 gives "chest_1", 4 gives "chest_05", and 7 is clamped to 4 and gives "chest_05" as well.
    const int index = std::clamp(boosters, 0, static_cast<int>(ChestSkins.size()) - 1);
    chest->GetSkeleton().SetSkin(ChestSkins[static_cast<std::size_t>(index)]);
}

void DailyQuestActivePivot::SetTicketSpriteFromDayItem(const DailyQuestInfo& info) const
{
    if (!lockedSprite)
        return;
    // The order of the tests is the ranking: silver and gold together show gold. Bronze is also
    // the fallback when neither of the other two ids is among the rewards.
    const char* ticket = AnyRewardIs(info, "TicketGold")     ? "TicketGold"
                         : AnyRewardIs(info, "TicketSilver") ? "TicketSilver"
                                                             : "TicketBronze";
    const auto inventory = InventoryManager::Instance();
    // Without metadata the sprite keeps the name it had.
    if (const auto metaData = inventory ? inventory->GetMetaData<purchases::TicketMetaData>(ticket) : nullptr)
        lockedSprite->SetSpriteName(metaData->iconSpriteName);
}

void DailyQuestRewardBubble::Describe(TypeBuilder<DailyQuestRewardBubble>& type)
{
    type.Name("DailyQuestRewardBubble").Base<Component>().Field("rewardGrid", &DailyQuestRewardBubble::rewardGrid);
}

void DailyQuestRewardBubble::Initialize(const DailyQuestInfo& info)
{
    if (rewardGrid)
        LayOut(rewardGrid, info);
    // The fiber is stopped first, or a running pop-in would go on scaling the bubble after it is
    // hidden. The state is then set directly, because SetVisible would animate the change or
    // ignore it.
    visibleFiber->Terminate();
    visible = false;
    Owner()->SetActive(false);
    // The pop-in starts from the current scale, so zero here lets the first one grow from nothing.
    Owner()->SetLocalScale(Vector3{0});
}

void DailyQuestRewardBubble::SetVisible(bool value)
{
    if (value == visible)
        return;
    // Changes before the animation has run, so Visible tells where the bubble is heading, not what
    // is on screen.
    visible = value;
    visibleFiber->Start(AnimateVisible(value));
}

Routine DailyQuestRewardBubble::AnimateVisible(bool show)
{
    // Activated before growing and deactivated only after shrinking, so both animations can be
    // seen.
    if (show)
        Owner()->SetActive(true);
    const auto& curves = DailyQuestCurves::Instance();
    const AnimationCurve curve =
        curves ? (show ? curves->rewardPopInCurve : curves->rewardHideCurve) : AnimationCurve{};
    // Starts from the scale the bubble has now: one at 0.4 grows or shrinks on from 0.4 without a
    // jump. The time comes from the curve itself, so editing the curve asset also changes the
    // duration.
    co_yield FiberAnimation::ScaleTransform(Owner(), Owner()->LocalScale(), show ? Vector3{1} : Vector3{0}, curve,
                                            curve.Duration());
    if (!show)
        Owner()->SetActive(false);
}

void DailyQuestNode::Describe(TypeBuilder<DailyQuestNode>& type)
{
    type.Name("DailyQuestNode")
        .Base<Component>()
        .Field("coinPivot", &DailyQuestNode::coinPivot)
        .Field("boosterPivot", &DailyQuestNode::boosterPivot)
        .Field("ticketPivot", &DailyQuestNode::ticketPivot)
        .Field("curveDailyQuestCrossAppear", &DailyQuestNode::curveDailyQuestCrossAppear)
        .Field("rewardBubble", &DailyQuestNode::rewardBubble)
        .Method("OnClick", &DailyQuestNode::OnClick);
}

// Tickets are tested before boosters, so a quest that gives coins, a booster and a ticket becomes
// a ticket node. Coins is what remains, also for an empty reward list.
DailyQuestNode::NodeType DailyQuestNode::DetermineNodeTypeFromRewards(const DailyQuestInfo& info)
{
    if (AnyRewardHas<purchases::TicketMetaData>(info))
        return NodeType::Tickets;
    if (AnyRewardHas<BoosterMetaData>(info))
        return NodeType::Boosters;
    return NodeType::Coins;
}

// Nodes must be initialized in path order with one shared counter. For a chest, a coin node and a
// chest, starting from 0, chestNumber becomes 0, 1 and 1 and the counter ends at 2, so the chests
// wear the first and second skins.
void DailyQuestNode::Initialize(int index, int& chestCounter)
{
    dayIndex = index;
    const auto manager = DailyQuestManager::Instance();
    // An unknown quest gives an empty record, and with it a coin node without rewards.
    dayItem = manager ? manager->GetQuestInfo(index).value_or(DailyQuestInfo{}) : DailyQuestInfo{};
    if (rewardBubble)
        rewardBubble->Initialize(dayItem);
    // Only the booster look has its own grid filled here.
    boosterPivot.Initialize(dayItem);
    chestNumber = chestCounter;
    nodeType = DetermineNodeTypeFromRewards(dayItem);
    if (nodeType == NodeType::Boosters)
        ++chestCounter;
}

void DailyQuestNode::UpdateUI(DailyQuestManager::QuestState state)
{
    const auto manager = DailyQuestManager::Instance();
    // A path may hold more nodes than there are configured quests; the surplus ones hide
    // themselves and keep no current look.
    if (!manager || dayIndex >= manager->MaxDailyQuests())
    {
        Owner()->SetActive(false);
        return;
    }
    switch (nodeType)
    {
    case NodeType::Boosters:
        // Copies the record, but its weak references still point to the same widgets, so changes
        // through the copy show on screen.
        currentPivot = boosterPivot;
        currentPivot.SetChestSkinFromNumberOfBoosters(chestNumber);
        break;
    case NodeType::Tickets:
        currentPivot = ticketPivot;
        currentPivot.SetTicketSpriteFromDayItem(dayItem);
        break;
    case NodeType::Coins: currentPivot = coinPivot; break;
    }
    // Compares the objects, not the records, so looks that share one pivot object leave it active.
    for (const DailyQuestActivePivot* look : {&coinPivot, &boosterPivot, &ticketPivot})
        if (look->pivot)
            look->pivot->SetActive(look->pivot == currentPivot.pivot);
    isCompleted = state == DailyQuestManager::QuestState::Completed;
    currentPivot.SetCompleted(isCompleted);
    // Only a missed quest is crossed out; Unknown and Incomplete both look locked but available.
    currentPivot.SetAvailable(state != DailyQuestManager::QuestState::Missed);
}

Vector3 DailyQuestNode::GetAvatarLocation() const
{
    return Owner()->Position() + AvatarOffset;
}

bool DailyQuestNode::ShowingReward() const
{
    return rewardBubble && rewardBubble->Visible();
}

void DailyQuestNode::SetShowingReward(bool show)
{
    if (rewardBubble)
        rewardBubble->SetVisible(show);
}

void DailyQuestNode::OnClick()
{
    if (!isCompleted)
        RewardClicked.Raise(Weak<DailyQuestNode>(this));
}

Routine DailyQuestNode::AnimateChestIntoFocus(Weak<SceneObject> target, float duration)
{
    SetShowingReward(false);
    const Weak<SceneObject> look = currentPivot.pivot;
    if (!look || !target)
        co_return;
    // Remembered for AnimateChestBackInPlace, which has to come after this routine. They are read
    // before the move starts, since the look's own transform is what changes.
    orgPosition = look->Position();
    orgScale = look->LocalScale();
    co_yield MoveAndScale(look, orgPosition, target->Position(), orgScale, target->LocalScale(), duration);
}

// Changes the look only; isCompleted, which decides whether a click is raised, waits for the next
// UpdateUI.
void DailyQuestNode::OpenBox()
{
    currentPivot.SetCompleted(true);
    currentPivot.ShowRewards(true);
}

Routine DailyQuestNode::AnimateChestBackInPlace(float duration)
{
    SetShowingReward(false);
    // The rewards are hidden before the look travels, so they don't fly back with it.
    currentPivot.ShowRewards(false);
    const Weak<SceneObject> look = currentPivot.pivot;
    if (!look)
        co_return;
    co_yield MoveAndScale(look, look->Position(), orgPosition, look->LocalScale(), orgScale, duration);
}

void DailyQuestNode::CrossOut()
{
    crossFiber->Start(CrossOutRoutine());
}

// The cross is shown first and shrinks or grows from 0.7 to full size along its curve.
// SetAvailable comes last, so the sprite turns grey only once the cross is in place; without a
// cross object the grey is applied at once.
Routine DailyQuestNode::CrossOutRoutine()
{
    if (const Weak<SceneObject> cross = currentPivot.crossPivot)
    {
        cross->SetActive(true);
        co_yield FiberAnimation::ScaleTransform(cross, Vector3{CrossStartScale}, Vector3{1}, curveDailyQuestCrossAppear,
                                                curveDailyQuestCrossAppear.Duration());
    }
    currentPivot.SetAvailable(false);
}

// Prefers the look's own grid and falls back to the bubble's; with neither, the routine ends at
// once.
Routine DailyQuestNode::AnimateRewards()
{
    if (currentPivot.rewardGrid)
        co_yield currentPivot.rewardGrid->Animate(true, true);
    else if (rewardBubble && rewardBubble->rewardGrid)
        co_yield rewardBubble->rewardGrid->Animate(false, false);
}

void DailyQuestRewardRow::Describe(TypeBuilder<DailyQuestRewardRow>& type)
{
    type.Name("DailyQuestRewardRow")
        .Base<Component>()
        .Field("label", &DailyQuestRewardRow::label)
        .Field("icon", &DailyQuestRewardRow::icon);
}

void DailyQuestFriendAvatar::Describe(TypeBuilder<DailyQuestFriendAvatar>& type)
{
    type.Name("DailyQuestFriendAvatar").Base<Component>().Field("portrait", &DailyQuestFriendAvatar::portrait);
}

} // namespace fizzmere::meta

#pragma once

#include "core/math/Color.h"
#include "core/math/Vector.h"
#include "core/object/Event.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "foundation/fibers/Fiber.h"
#include "meta/daily_quests/DailyQuestManager.h"
#include "runtime/assets/SingletonAsset.h"

#include <array>
#include <string_view>

// A quest's node on the daily quest's path, and the looks of its reward.

namespace fizzmere {
class SkeletonPlayer;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::map {
class UserImageWidget;
} // namespace fizzmere::map

namespace fizzmere::popups {
class CurrencyOverlay;
class RewardGrid;
} // namespace fizzmere::popups

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::meta {

/// The curves of the reward bubbles, one asset for the game.
class DailyQuestCurves : public runtime::SingletonAsset<DailyQuestCurves>
{
public:
    static void Describe(TypeBuilder<DailyQuestCurves>& type);

    AnimationCurve rewardPopInCurve;
    AnimationCurve rewardHideCurve;
};

/// One look of a quest node: coins, a booster chest or a ticket. A record inside the node.
struct DailyQuestActivePivot
{
    /// In order of the chests along a path; every chest from the fifth on wears the last.
    static constexpr std::array<std::string_view, 5> ChestSkins{"chest_1", "chest_2", "chest_3", "chest_4", "chest_05"};

    /// Lays the rewards out in the look's own grid, if it has one, and hides it.
    void Initialize(const DailyQuestInfo& info) const;
    void ShowRewards(bool show) const;
    void SetCompleted(bool completed) const;
    void SetAvailable(bool available) const;
    void SetChestSkinFromNumberOfBoosters(int boosters) const;
    /// The best ticket among the rewards: gold, else silver, else bronze.
    void SetTicketSpriteFromDayItem(const DailyQuestInfo& info) const;

    Weak<SceneObject> pivot;
    Weak<SceneObject> completed;
    Weak<SceneObject> locked;
    Weak<SceneObject> crossPivot;
    Weak<ui::UISprite> lockedSprite;
    Color greyOutUnavailable{0.5f, 0.5f, 0.5f, 1};
    Weak<SkeletonPlayer> chest;
    Weak<popups::RewardGrid> rewardGrid;
};

/// The bubble above a node that lists its rewards. It pops in and out along the curves of DailyQuestCurves.
class DailyQuestRewardBubble : public Component
{
public:
    /// Lays out the rewards and hides the bubble at once.
    void Initialize(const DailyQuestInfo& info);
    bool Visible() const { return visible; }
    /// Animates only a change.
    void SetVisible(bool value);

    static void Describe(TypeBuilder<DailyQuestRewardBubble>& type);

    Weak<popups::RewardGrid> rewardGrid;

private:
    void OnDestroyed() override { visibleFiber->Terminate(); }
    Routine AnimateVisible(bool show);

    bool visible = false;
    Ref<Fiber> visibleFiber = New<Fiber>();
};

/// One quest on the path. It keeps no challenge state: the view tells it its quest's state.
class DailyQuestNode : public Component
{
public:
    /// Describes the node's widgets and their records.
    static void RegisterTypes(TypeModule& module);

    enum class NodeType
    {
        Coins = 0,
        Boosters = 1,
        Tickets = 2,
    };

    /// Raised by a click unless the quest is completed.
    Event<const Weak<DailyQuestNode>&> RewardClicked;

    static NodeType DetermineNodeTypeFromRewards(const DailyQuestInfo& info);

    /// `chestCounter` counts the chest nodes so far, and goes up when this is one.
    void Initialize(int dayIndex, int& chestCounter);
    void UpdateUI(DailyQuestManager::QuestState state);

    /// Where the player's avatar stands at this quest.
    Vector3 GetAvatarLocation() const;
    bool ShowingReward() const;
    void SetShowingReward(bool show);
    const std::string& Title() const { return dayItem.title; }
    int DayIndex() const { return dayIndex; }
    NodeType Type() const { return nodeType; }
    const Weak<DailyQuestRewardBubble>& RewardBubble() const { return rewardBubble; }
    const DailyQuestActivePivot& CurrentPivot() const { return currentPivot; }

    void OnClick();
    Routine AnimateChestIntoFocus(Weak<SceneObject> target, float duration);
    void OpenBox();
    Routine AnimateChestBackInPlace(float duration);
    void CrossOut();
    Routine AnimateRewards();

    static void Describe(TypeBuilder<DailyQuestNode>& type);

    DailyQuestActivePivot coinPivot;
    DailyQuestActivePivot boosterPivot;
    DailyQuestActivePivot ticketPivot;
    AnimationCurve curveDailyQuestCrossAppear;
    Weak<DailyQuestRewardBubble> rewardBubble;

private:
    void OnDestroyed() override { crossFiber->Terminate(); }
    Routine CrossOutRoutine();

    Ref<Fiber> crossFiber = New<Fiber>();
    DailyQuestActivePivot currentPivot;
    int dayIndex = 0;
    DailyQuestInfo dayItem;
    bool isCompleted = false;
    Vector3 orgPosition{};
    Vector3 orgScale{1};
    int chestNumber = 0;
    NodeType nodeType = NodeType::Coins;
};

/// One reward as an amount beside the item's icon.
class DailyQuestRewardRow : public Component
{
public:
    static void Describe(TypeBuilder<DailyQuestRewardRow>& type);

    Weak<ui::UILabel> label;
    Weak<ui::UISprite> icon;
};

/// A friend's portrait on the path, as a template lays it out. The daily quest shows no friends' progress: it moves
/// no avatar and loads no portrait into one.
class DailyQuestFriendAvatar : public Component
{
public:
    static void Describe(TypeBuilder<DailyQuestFriendAvatar>& type);

    Weak<map::UserImageWidget> portrait;
};

} // namespace fizzmere::meta

/*
 * Answers the daily quest manager from the user settings, the configuration, the account and the
 * shop handed in at construction. The settings and the configuration are required; the other parts
 * may be absent, and then the friends are unknown, no popup is registered, and giving rewards
 * throws. Progress is held in two settings objects: the manager's persistable state and a public
 * state, which is also the one read for friends. Changing the public state and saving the settings
 * are separate calls.
 */
#include "game/boot/providers/DailyQuestManagerProvider.h"

#include "accounts/account/IAccount.h"
#include "accounts/user/CloudUser.h"
#include "core/Error.h"
#include "game/boot/providers/GameItemIds.h"
#include "meta/daily_quests/DailyQuestNoticeViews.h"
#include "player_state/settings/IUserSettings.h"
#include "purchases/core/Purchase.h"
#include "purchases/core/Shop.h"
#include "ui/views/UIViewManager.h"
#include "ui/views/UIViewState.h"

namespace fizzmere::game {

using meta::DailyQuestManager;

DailyQuestManagerProvider::DailyQuestManagerProvider(Dependencies dependencies) : with(std::move(dependencies))
{
    // Config and the settings methods dereference these two without a test of their own, so a
    // missing one has to stop the construction.
    if (!with.userSettings)
        throw Error(ErrorKind::ArgumentNull, "userSettings");
    if (!with.config)
        throw Error(ErrorKind::ArgumentNull, "config");
}

void DailyQuestManagerProvider::RegisterUnlockPopup(const Ref<DailyQuestManager>& manager)
{
    if (with.mapPopups)
        with.mapPopups->RegisterPopupObject(manager);
}

Routine DailyQuestManagerProvider::ShowUnlockPopup()
{
    co_yield ui::UIViewManager::Instance()->ShowView<meta::DailyQuestUnlockedView>()->WaitForClose();
}

Ref<DailyQuestManager::PersistableState> DailyQuestManagerProvider::GetPersistableState() const
{
    return with.userSettings->GetSettings<DailyQuestManager::PersistableState>();
}

std::optional<std::vector<accounts::CloudUser>> DailyQuestManagerProvider::CachedFriends() const
{
    // No account gives nullopt, which a caller can tell apart from an account whose friends list
    // is empty.
    if (!with.account)
        return std::nullopt;
    return with.account->GetFriendsUsers();
}

runtime::ConfigSection<meta::DailyQuestConfig> DailyQuestManagerProvider::Config() const
{
    return with.config->Get();
}

int DailyQuestManagerProvider::CompletedQuestIndexForFriend(const accounts::CloudUser& friendUser) const
{
    const auto state = with.userSettings->GetFriendSettings<DailyQuestManager::PublicState>(friendUser);
    // A friend without a public state counts as having completed 0 quests.
    return state ? state->completedQuestNumber : 0;
}

std::optional<accounts::CloudUser>
DailyQuestManagerProvider::GetCloudUserForFacebookId(const std::string& externalId) const
{
    // The first friend with a matching id wins. A missing account and an unknown id both end in
    // nullopt.
    if (const std::optional<std::vector<accounts::CloudUser>> friends = CachedFriends())
        for (const accounts::CloudUser& user : *friends)
            if (user.externalId == externalId)
                return user;
    return std::nullopt;
}

void DailyQuestManagerProvider::SavePublicCompletedQuestIndex(int index)
{
    // Changes the settings object in place and does not call SaveLocalSettings, which is left to
    // the caller.
    with.userSettings->GetSettings<DailyQuestManager::PublicState>()->completedQuestNumber = index;
}

std::vector<meta::DailyQuestInfo> DailyQuestManagerProvider::DayItems() const
{
    const auto config = Config();
    return config ? config->quests : std::vector<meta::DailyQuestInfo>();
}

void DailyQuestManagerProvider::SaveLocalSettings()
{
    with.userSettings->SaveLocalSettings();
}

void DailyQuestManagerProvider::GiveRewards(const std::vector<player_state::ItemAmount>& rewards,
                                            const std::string& sourceCategory, const std::string& location)
{
    // The shop is optional at construction, so it is tested here, before any reward is converted
    // or given.
    if (!with.shop)
        throw Error(ErrorKind::InvalidOperation, "The daily quest's rewards need the shop");
    std::vector<purchases::GameItemAmount> items;
    items.reserve(rewards.size());
    // Each inventory name is put into the inventory domain with its amount unchanged, and the
    // whole list then goes to the shop in one Give call.
    for (const player_state::ItemAmount& reward : rewards)
        items.push_back({FizzmereGameItemIds::InventoryGameItemId(reward.itemId), reward.amount});
    with.shop->Give(items, purchases::Context{.sourceCategory = sourceCategory, .location = location});
}

} // namespace fizzmere::game

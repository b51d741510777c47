/*
 * Connects the level dash to the rest of the game through three providers. The data provider turns
 * game events into LevelCompleted, reads progression and configuration on demand, and pays prizes
 * into the inventory. The view provider shows the reward views and fills leaderboard rows from the
 * dash manager it finds at that moment. The avatar provider filters the manager's other entries
 * once, at construction, and then serves them by index from 0 up to its count.
 */
#include "game/boot/providers/LevelDashProviders.h"

#include "accounts/account/IAccount.h"
#include "board/session/GameEventManager.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/text/Numbers.h"
#include "events/level_dash/LevelDashViews.h"
#include "foundation/boot/ManagerRepository.h"
#include "game/boot/RiroraVava.h"
#include "level/data/LevelDatabaseCollection.h"
#include "level/data/MainLevelDatabase.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/LevelDashRewardView.h"
#include "ui/views/UIViewManager.h"

#include <algorithm>

namespace fizzmere::game {

using events::LevelDashConfig;
using events::LevelDashEntry;
using foundation::ManagerRepository;

LevelDashDataProvider::LevelDashDataProvider(Ref<board::IGameEventManager> gameEvents,
                                             Ref<level::IMainProgression> progression,
                                             Ref<runtime::IConfigGetter<LevelDashConfig>> configGetter,
                                             Ref<player_state::IInventoryManager> inventory)
    : gameEvents(std::move(gameEvents)),
      progression(std::move(progression)),
      configGetter(std::move(configGetter)),
      inventory(std::move(inventory))
{
    // For the whole run.
    this->gameEvents->OnGameEvent.Subscribe(this, &LevelDashDataProvider::OnGameEvent);
}

void LevelDashDataProvider::OnGameEvent(const board::GameEvent& event)
{
    // Other game events are dropped, so LevelCompleted is raised only for a main level's first
    // completion.
    if (event.type == board::GameEventType::MainLevelCompletedFirstTime)
        LevelCompleted.Raise();
}

int LevelDashDataProvider::FarthestCompletedLevelHumanNumber() const
{
    return progression->GetFarthestCompletedLevelHumanNumber();
}

int LevelDashDataProvider::FarthestUnlockedLevelHumanNumber() const
{
    return progression->GetFarthestUnlockedLevelHumanNumber();
}

int LevelDashDataProvider::MaxAvailableLevelHumanNumber() const
{
    return progression->MaxAvailableLevelHumanNumber();
}

runtime::ConfigSection<LevelDashConfig> LevelDashDataProvider::Config() const
{
    return configGetter->Get();
}

void LevelDashDataProvider::ClaimReward(const std::optional<LevelDashConfig::Reward>& reward)
{
    // An absent reward is a valid argument and adds nothing.
    if (!reward)
        return;
    for (const player_state::ItemAmount& item : reward->items)
        inventory->Add(item.itemId, item.amount, std::string("LevelDash"));
}

std::string LevelDashDataProvider::GetTextForNotification(TimeSpan timeLeft,
                                                          const Ref<liveops::ActivatedFeatureInstanceData>&)
{
    // The hours keep their fraction here: 90 minutes gives TotalHours of 1.5, not 1.
    return Format(L::Get("There are only {0} hours left of the Level Dash!"), ShortestText(timeLeft.TotalHours()));
}

LevelDashViewProvider::LevelDashViewProvider(Ref<accounts::IAccount> account,
                                             Ref<map::IUserImagesUpdater> userImagesUpdater)
    : account(std::move(account)), userImagesUpdater(std::move(userImagesUpdater))
{}

Routine LevelDashViewProvider::ShowRewardView(LevelDashConfig::Reward reward)
{
    co_yield ui::UIViewManager::Instance()->ShowView<popups::LevelDashRewardView>({Any(reward)})->WaitForClose();
}

Routine LevelDashViewProvider::ShowRewardViewForPreviousLevelDash(int rank, LevelDashConfig::Reward)
{
    const Ref<IDialogViewProvider> dialogs = RiroraVava::DialogViews();
    // The second button name is nullopt, so the box offers only "Ok". The rank goes into the text
    // after the localisation lookup.
    const Ref<Object> box = dialogs->ShowMessageBox(
        L::Get("Congratulation"), Format(L::Get("You took a {0} place at previous Level Dash and won a prize"), rank),
        L::Get("Ok"), std::nullopt);
    co_yield dialogs->WaitForClosingView(box);
}

void LevelDashViewProvider::InitializeLeaderboardItem(const LevelDashEntry& entry, const Weak<SceneObject>& row)
{
    const Weak<events::LevelDashLeaderboardItem> item = row->GetComponent<events::LevelDashLeaderboardItem>();
    const Ref<events::LevelDashManager> manager = events::LevelDashManager::Find();
    // A row without the item component, or a dash manager that cannot be found, leaves the row as
    // it was.
    if (!item || !manager)
        return;
    const std::string deviceId = manager->GetDeviceId();
    const std::string userId = manager->GetUserId();
    std::optional<accounts::CloudUser> user = manager->GetCloudUser(entry.userId);
    // The user is a local copy, so clearing the account type affects what this row receives and
    // not the manager's data.
    if (user)
        user->accountType.clear();
    const auto state = manager->CustomInstanceData();
    // The row is given the entry's maxLevel measured from this start level: maxLevel 57 with a
    // start of 50 gives 7. Without instance data the start counts as 0, and the full 57 is passed.
    const int startLevel = state ? state->startLevel : 0;
    item->Init(account, userImagesUpdater, manager->GetRank(entry.deviceId, entry.userId), entry, user,
               entry.IsOwnedByDeviceOrUser(deviceId, userId), manager->GetRewardsCount(), entry.maxLevel - startLevel);
}

MainMapLevelDashAvatarsInfoProvider::MainMapLevelDashAvatarsInfoProvider(Ref<events::LevelDashManager> givenManager)
    : manager(std::move(givenManager))
{
    // Without a manager the list stays empty, so the count is 0 and the getters return early for
    // index 0 and above.
    if (!manager)
        return;
    const std::vector<accounts::CloudUser> friends = ManagerRepository::Get<accounts::IAccount>()->GetFriendsUsers();
    // An entry counts as a friend when its user id equals a friend's cloud id. The rest are moved
    // out of the returned list, which is right only while GetAllOtherEntries returns a list of its
    // own.
    for (LevelDashEntry& entry : manager->GetAllOtherEntries())
        if (std::ranges::find(friends, entry.userId, &accounts::CloudUser::cloudId) == friends.end())
            entriesWithoutFriends.push_back(std::move(entry));
}

int MainMapLevelDashAvatarsInfoProvider::GetDotIndexForAvatar(int index) const
{
    // -1 means there is no dot for this avatar, either because the index is past the end or
    // because the main level database is absent.
    if (index >= GetAvatarsCount())
        return -1;
    const auto database =
        ManagerRepository::Get<level::ILevelDatabaseCollection>()->GetLevelDatabase<level::MainLevelDatabase>(
            map::MapIdentifier::Main);
    if (!database)
        return -1;
    const LevelDashEntry& entry = entriesWithoutFriends[static_cast<std::size_t>(index)];
    // maxLevel counts from 1 and GetLevel from 0, so an entry at level 25 is looked up with 24.
    // The result is then converted to the dot index.
    return database->NonGateIndexToDotIndex(database->GetLevel(entry.maxLevel - 1));
}

std::optional<accounts::CloudUser> MainMapLevelDashAvatarsInfoProvider::GetCloudUser(int index) const
{
    if (index >= GetAvatarsCount())
        return std::nullopt;
    // The manager needs no test: an index below the count means the list has entries, and those
    // exist only when a manager was given.
    return manager->GetCloudUser(entriesWithoutFriends[static_cast<std::size_t>(index)].userId);
}

std::string MainMapLevelDashAvatarsInfoProvider::GetDeviceId(int index) const
{
    if (index >= GetAvatarsCount())
        return {};
    return entriesWithoutFriends[static_cast<std::size_t>(index)].deviceId;
}

} // namespace fizzmere::game
